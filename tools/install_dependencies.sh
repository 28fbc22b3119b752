#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the host tests need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
    juce-modules-source cmake ninja-build g++ pkg-config     # the plug-in
    fonts-inter                                               # the editor's embedded font
    libgtest-dev libbenchmark-dev                             # tests and benchmarks
    xvfb xauth                                                # anything that needs an X display
    xdotool imagemagick                                       # the editor-window tests: mouse, keys and screenshots
    openbox                                                   # a window manager: for the window tests that type and open dialogs, and Ardour's GUI
    x11-xserver-utils                                         # xrefresh: the editor-window tests' whole redraw of the window
    libxtst-dev                                               # the host and unit tests that press the X server's pointer and keys themselves (XTest)
    ardour                                                    # the second real host
    x11-utils                                                 # Ardour's GUI with its editor window (ardour_open_close_editor.sh): xwininfo, xprop
    libxres-dev                                               # the X error tests: which resources the plug-in holds on the X server (X-Resource)
    clang-22 libclang-rt-22-dev llvm-22                       # the fuzzers and sanitizer builds (libFuzzer, sanitizer runtimes, symbolizer)
    python3
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

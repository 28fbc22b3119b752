#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the Release VST3, installs it into ~/.vst3
# and runs it on audio through our own small host: it prints what a host sees of the
# plug-in and renders a test signal through it to build/morvek-render.wav.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_dependencies.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target KestruneMorvek_VST3 morvek-host

bundle="build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3"
installed="$HOME/.vst3/Kestrune Morvek.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -r "$bundle" "$installed"
echo "Installed $installed"

build/tools/morvek-host "$installed" build/morvek-render.wav

#!/usr/bin/env bash
# A screenshot of the built plug-in's editor as a host shows it, for the README: the window
# tool on a private X server at the chosen size (1 "Small", 2 "Medium", 3 "Large"), a few
# stages turned up and audio playing, so the knob arcs and meters show.
#
#   tools/screenshot_editor.sh [out.png, default docs/editor-medium.png] [size id, default 2] [build folder, default build]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/editor-medium.png}")
size=${2:-2}
build=$(realpath -m "${3:-$root/build}")

tool="$build/tools/morvek-editor-window"
bundle="$build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3"
[ -x "$tool" ] || { echo "build the tool first: ninja -C $build morvek-editor-window KestruneMorvek_VST3" >&2; exit 1; }

# a home of its own, so the editor's settings file is ours and the user's stays untouched
home=$(mktemp -d)
xvfb_log=$(mktemp)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$home" "$xvfb_log"' EXIT
mkdir -p "$home/.config/Kestrune/Kestrune Morvek"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<settings><gui size="%s" enable_animation="0"/></settings>\n' "$size" \
    > "$home/.config/Kestrune/Kestrune Morvek/plugin.settings"

# the server writes the number of the free display it took into the log
Xvfb -displayfd 4 -screen 0 1400x1000x24 -nolisten tcp 4>"$xvfb_log" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$xvfb_log" ] && break; sleep 0.1; done
display=":$(head -n1 "$xvfb_log")"

mkdir -p "$(dirname "$out")"
{
    echo "audio 0.35"
    for setting in "0.55 Punch" "0.4 Boost" "0.35 Body" "0.6 Heat" "0.3 Sizzle" "0.7 Width" "0.45 Clip" "0.85 Magnitude" \
                   "0.6 Input" "0.1 Boost - Frequency"; do
        echo "set $setting"
    done
    echo "open"
    # a loaded machine can take seconds to decode the pictures and draw the window first
    sleep 5
    echo "shot $out.full.png"
    sleep 2
    echo "quit"
} | DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share "$tool" "$bundle" >/dev/null

# a window not drawn yet is one flat colour: no picture rather than a wrong one
if [ "$(convert "$out.full.png" -format '%[fx:standard_deviation > 0.01]' info:)" != 1 ]; then
    rm -f "$out.full.png"
    echo "the window was not drawn in time: run again on a less busy machine" >&2
    exit 1
fi

# a smaller file for the repository: a palette of 256 colours is plenty for the dark window
convert "$out.full.png" -strip -colors 256 -define png:compression-level=9 "$out"
rm -f "$out.full.png"
echo "$out"

#!/usr/bin/env bash
# Draws the product editor's reference pictures again (tests/references/editor-*.png), after a
# deliberate change to the art, the layout or anything else the window shows: builds the unit
# tests, lets the picture check draw the editor at its fixed state at the three sizes and its
# warning box, keeps what it drew as the new references and runs the check once more against
# them.
#
#   tools/make_editor_pictures.sh [build folder, default build]
#
# The references belong to the Release build with GCC; the check allows for the small
# differences another compiler makes. MORVEK_BUILD_JOBS caps the build's parallel jobs.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
references="$here/tests/references"
filter='EditorPictures/*:EditorAlertPicture.*'

if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "${MORVEK_BUILD_JOBS:-3}" --target morvek-tests

# a display for JUCE unless there is one
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    display=(xvfb-run -a)
fi

drawn="$(mktemp -d /tmp/morvek-editor-pictures-XXXXXX)"
trap 'rm -rf "$drawn"' EXIT

# against the old references the check fails where the pictures changed: that is the point
MORVEK_EDITOR_PICTURES="$drawn" "${display[@]}" "$build/tests/morvek-tests" --gtest_filter="$filter" >"$drawn/first-run.log" 2>&1 || true

pictures=(small medium large alert)

for picture in "${pictures[@]}"; do
    if [ ! -s "$drawn/editor-$picture.png" ]; then
        cat "$drawn/first-run.log" >&2
        echo "make_editor_pictures: the check drew no $picture picture" >&2
        exit 1
    fi
done

mkdir -p "$references"
for picture in "${pictures[@]}"; do
    cp "$drawn/editor-$picture.png" "$references/editor-$picture.png"
    echo "$references/editor-$picture.png: $(stat -c %s "$references/editor-$picture.png") bytes"
done

"${display[@]}" "$build/tests/morvek-tests" --gtest_filter="$filter" >"$drawn/check.log" 2>&1 || {
    cat "$drawn/check.log" >&2
    echo "make_editor_pictures: the check fails against the pictures it just drew" >&2
    exit 1
}
echo "the picture check passes against the new references; look at them before committing"

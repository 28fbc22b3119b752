#!/usr/bin/env bash
# Draws every picture of the editor again with our generator and writes them into
# resources/images (the committed copies the module embeds). Run after changing the generator,
# look at the contact sheet (tools/contact_sheet.sh), then commit the pictures with it.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${MORVEK_BUILD_DIR:-build}"
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target morvek-art
"$build/resources/morvek-art" write resources/images "$@"

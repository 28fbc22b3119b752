#!/usr/bin/env bash
# Writes one PNG showing every picture of the editor at 1:1: the canvas put together at the
# layout's positions, every filmstrip at several frames, and every single picture.
#   tools/contact_sheet.sh [output.png] [images folder]
# Defaults: build/contact-sheet.png from resources/images (the pictures the module embeds).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${MORVEK_BUILD_DIR:-build}"
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target morvek-contact-sheet
"$build/tools/morvek-contact-sheet" "${2:-resources/images}" "${1:-$build/contact-sheet.png}"

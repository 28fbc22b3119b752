#!/usr/bin/env bash
# Makes the reference renders the sound test compares with, from the code of a git ref:
# builds that ref (Release) in a temporary worktree, with this tree's render tool and render
# table copied in, and writes tests/references/chain-renders.bin.
#
#   tools/make_reference_renders.sh [git ref, default ad6caab] [worktree folder]
#
# The ref is the code whose sound the product keeps; change it only on purpose.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
ref="${1:-ad6caab}"
worktree="${2:-$(mktemp -d /tmp/morvek-reference-XXXXXX)}"
output="$here/tests/references/chain-renders.bin"

cleanup() { git -C "$here" worktree remove --force "$worktree" 2>/dev/null || rm -rf "$worktree"; }
trap cleanup EXIT

rmdir "$worktree" 2>/dev/null || true
git -C "$here" worktree add --detach "$worktree" "$ref" >/dev/null

# the tool and the table as this tree has them, built against the ref's code
mkdir -p "$worktree/tests/support"
cp "$here/tools/morvek_reference_render.cpp" "$worktree/tools/"
cp "$here/tests/support/ChainRenders.h" "$here/tests/support/PrivateHome.h" "$worktree/tests/support/"
if ! grep -q morvek-reference-render "$worktree/tools/CMakeLists.txt"; then
    sed -n '/^# Writes the renders the sound test/,$p' "$here/tools/CMakeLists.txt" >> "$worktree/tools/CMakeLists.txt"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$worktree" -B "$worktree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
      -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_BENCHMARKS=OFF >/dev/null
nice ninja -C "$worktree/build" morvek-reference-render

mkdir -p "$(dirname "$output")"
"$worktree/build/tools/morvek-reference-render" "$output"
echo "references of $(git -C "$here" rev-parse --short "$ref") in $output ($(stat -c %s "$output") bytes)"

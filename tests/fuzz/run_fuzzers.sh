#!/bin/sh
# Builds the fuzz targets with clang in a build folder of their own and runs each one for a
# fixed time. Inputs that crash land in <build>/crashes/<target>/; copy them into
# tests/fuzz/regressions/ once fixed, where a unit test replays them.
#
#   tests/fuzz/run_fuzzers.sh [seconds per target, default 60]

set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${MORVEK_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}

# full paths: CMake keeps them so, and a bare name would look like a change of compiler
cc=$(command -v "${MORVEK_FUZZ_CC:-clang-22}")
cxx=$(command -v "${MORVEK_FUZZ_CXX:-clang++-22}")

# ccache only where it is installed: a fresh machine has none
launcher=$(command -v ccache || true)

# line tables name each function and line of a crash, at about two thirds of the compile time
# of full debug information
debug_flags="-O2 -gline-tables-only -DNDEBUG"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$debug_flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$debug_flags" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
    -DMORVEK_BUILD_FUZZERS=ON -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_BENCHMARKS=OFF >/dev/null

ninja -C "$build" morvek-fuzz-state-block morvek-fuzz-preset-file morvek-fuzz-xml-text

status=0

for target in state-block preset-file xml-text; do
    corpus="$build/corpus/$target"
    crashes="$build/crashes/$target"
    mkdir -p "$corpus" "$crashes"

    echo "== $target: $seconds s"
    "$build/tests/fuzz/morvek-fuzz-$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -artifact_prefix="$crashes/" -print_final_stats=1 \
        "$corpus" "$here/seeds/$target" "$here/regressions" || status=1
done

exit $status

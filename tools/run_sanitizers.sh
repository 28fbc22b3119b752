#!/usr/bin/env bash
# Builds the project twice more with clang, each in a build folder of its own, and runs:
#   - the unit and host tests under AddressSanitizer and UndefinedBehaviorSanitizer;
#   - the thread stress test (automation, audio and state/preset threads at once) under
#     ThreadSanitizer;
#   - the audio path under RealtimeSanitizer: processBlock with every stage on while every
#     parameter moves, after a run that must be stopped for allocating, to show the check is live.
# Any report fails the run.
#
#   tools/run_sanitizers.sh [stress seconds, default 10]
#
# MORVEK_ASAN_BUILD_DIR, MORVEK_TSAN_BUILD_DIR and MORVEK_RTSAN_BUILD_DIR move the build folders;
# MORVEK_BUILD_JOBS caps ninja's parallel jobs on a shared machine.

set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
asan_build=${MORVEK_ASAN_BUILD_DIR:-$root/build-asan}
tsan_build=${MORVEK_TSAN_BUILD_DIR:-$root/build-tsan}
rtsan_build=${MORVEK_RTSAN_BUILD_DIR:-$root/build-rtsan}
seconds=${1:-10}

# full paths: CMake keeps them so, and a bare name would look like a change of compiler
cc=$(command -v "${MORVEK_SANITIZER_CC:-clang-22}")
cxx=$(command -v "${MORVEK_SANITIZER_CXX:-clang++-22}")

# reports name functions and lines through the llvm-symbolizer beside the compiler
PATH="$(dirname "$(readlink -f "$(command -v "$cxx")")"):$PATH"
export PATH

# ccache only where it is installed: a fresh machine has none
launcher=$(command -v ccache || true)

jobs=()
[ -z "${MORVEK_BUILD_JOBS:-}" ] || jobs=(-j "$MORVEK_BUILD_JOBS")

# Line tables are all a report needs to name each function, file and line (inlined ones too),
# and compile in about two thirds of the time of full debug information.
debug_flags="-O2 -gline-tables-only -DNDEBUG"

configure() {
    local build=$1
    shift
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$debug_flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$debug_flags" \
        -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
        -DMORVEK_BUILD_BENCHMARKS=OFF "$@" >/dev/null
}

# a display for the tests that want one, unless there is one already
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    display=(xvfb-run -a)
fi

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: unit and host tests"
# the runtime takes about a second to start and to check for leaks in each process: four
# processes per test executable instead of one per test
configure "$asan_build" -DMORVEK_SANITIZE=address,undefined -DMORVEK_BUILD_TESTS=ON -DMORVEK_TEST_SHARDS=4
ninja "${jobs[@]}" -C "$asan_build" morvek-tests morvek-host-tests

# the host tests load the VST3 of the same tree; it finds the runtime in the test executable
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The window tests that a Release run repeats at each size or on each kind of desktop run here
# once (at "Large", under a window manager): the code they reach is the same, and on two cores
# every repeat costs minutes under the sanitizers.
window_repeats='*Window*/*/Small:*Window*/*/Medium:*Window*/*/Bare'
(cd "$asan_build" && GTEST_FILTER="-$window_repeats" "${display[@]}" "$root/tools/run_ctest.sh" -E ardour)

echo "== ThreadSanitizer: thread stress test, $seconds s"
configure "$tsan_build" -DMORVEK_SANITIZE=thread -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_STRESS=ON
ninja "${jobs[@]}" -C "$tsan_build" morvek-stress

TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
    "$tsan_build/tests/stress/morvek-stress" "$seconds"

echo "== RealtimeSanitizer: the audio path with every parameter moving"
configure "$rtsan_build" -DMORVEK_SANITIZE=realtime -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_REALTIME_CHECK=ON
ninja "${jobs[@]}" -C "$rtsan_build" morvek-realtime

export RTSAN_OPTIONS=${RTSAN_OPTIONS:-halt_on_error=1}

# a check that cannot fail proves nothing: an allocation on the audio path must be reported
if "$rtsan_build/tests/realtime/morvek-realtime" --allocate >"$rtsan_build/allocate.log" 2>&1 \
    || ! grep -q "RealtimeSanitizer" "$rtsan_build/allocate.log"; then
    cat "$rtsan_build/allocate.log"
    echo "RealtimeSanitizer did not stop an allocation on the audio path" >&2
    exit 1
fi

"$rtsan_build/tests/realtime/morvek-realtime" 1

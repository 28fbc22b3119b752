#!/usr/bin/env bash
# Runs every test: the fuzzers over the state and preset readers for a fixed time, the
# sanitizer builds (AddressSanitizer and UndefinedBehaviorSanitizer over the unit and host
# tests, ThreadSanitizer over the thread stress test, RealtimeSanitizer over the audio path),
# then the unit tests, host tests through the built VST3 and the Ardour host test.
# Installs what a fresh Debian 12 machine lacks first; needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_dependencies.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build

tests/fuzz/run_fuzzers.sh 60
tools/run_sanitizers.sh 10

cd build
xvfb-run -a ../tools/run_ctest.sh

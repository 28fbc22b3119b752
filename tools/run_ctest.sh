#!/usr/bin/env bash
# ctest over the build tree in the current folder, every test in parallel, with any extra
# arguments. When a test fails, its failed checks are printed once more at the very end,
# where a log that is cut down to its head and tail still shows them.
set -uo pipefail

ctest --no-tests=error --output-on-failure --timeout 900 -j "$(nproc)" "$@"
status=$?

if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    failed=$(grep -E -A5 ': Failure$|ERROR: (Address|Leak|Thread)Sanitizer|runtime error:' Testing/Temporary/LastTest.log | head -100)
    [ -z "$failed" ] || printf '== the failed checks\n%s\n' "$failed"
fi

exit "$status"

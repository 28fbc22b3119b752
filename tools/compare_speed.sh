#!/usr/bin/env bash
# Measures the benchmarks of this tree against those of an older commit, side by side in one
# run: builds both in Release (the older one in a temporary git worktree, with this tree's audio
# benchmark sources, so both run the very same measurements), then runs the two benchmark
# programs in turn, several rounds, each pinned to one core under the measurement lock, and
# prints every benchmark's median time per stereo sample for both and their ratio.
#
#   tools/compare_speed.sh [baseline ref, default ad6caab] [rounds, default 5] [benchmark filter regex]
#
# Environment: MORVEK_MEASURE_CORE (default 1), MORVEK_BUILD_CORES (default 2-7),
# MORVEK_BASELINE_WORKTREE (a folder to build the baseline in and keep; default a temporary one),
# MORVEK_MIN_TIME (seconds each benchmark runs per round, default 0.5), MORVEK_NO_BUILD=1 (measure
# the builds a previous run left, without building).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
ref="${1:-ad6caab}"
rounds="${2:-5}"
filter="${3:-processBlock|^(punch|boost|body|heat|sizzle|width|filter|eq|clip)}"
core="${MORVEK_MEASURE_CORE:-1}"
buildCores="${MORVEK_BUILD_CORES:-2-7}"
minTime="${MORVEK_MIN_TIME:-0.5}"
results="$(mktemp -d /tmp/morvek-speed-XXXXXX)"

if [[ -n "${MORVEK_BASELINE_WORKTREE:-}" ]]; then
    baseline="$MORVEK_BASELINE_WORKTREE"
    keep=1
else
    baseline="$(mktemp -d /tmp/morvek-baseline-XXXXXX)"
    rmdir "$baseline"
    keep=0
fi

cleanup()
{
    rm -rf "$results"
    if [[ $keep == 0 ]]; then
        git -C "$here" worktree remove --force "$baseline" 2>/dev/null || rm -rf "$baseline"
    fi
}
trap cleanup EXIT

if [[ ! -d "$baseline/.git" && ! -f "$baseline/.git" ]]; then
    git -C "$here" worktree add --detach "$baseline" "$ref" >/dev/null
fi

# the audio benchmarks from this tree on both sides (they use only the processor's and the stages'
# public API), so both builds run the very same measurements; the rest of bench/ as the ref has it
git -C "$baseline" checkout -q -- bench
git -C "$baseline" clean -qfd -- bench
cp "$here"/bench/BenchSupport.h "$here"/bench/ProcessBlockBench.cpp "$here"/bench/StageBench.cpp "$baseline/bench/"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
configure()
{
    local log="$results/build.log"
    if ! { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" &&
           taskset -c "$buildCores" nice ninja -C "$2" morvek-bench; } >"$log" 2>&1; then
        tail -40 "$log"
        echo "compare_speed: the build in $2 failed" >&2
        exit 1
    fi
}
if [[ "${MORVEK_NO_BUILD:-0}" != 1 ]]; then
    echo "building $ref in $baseline/build-speed and this tree in $here/build-speed ..."
    configure "$baseline" "$baseline/build-speed"
    configure "$here" "$here/build-speed"
fi

before="$baseline/build-speed/bench/morvek-bench"
after="$here/build-speed/bench/morvek-bench"

for round in $(seq 1 "$rounds"); do
    for side in before after; do
        program="${!side}"
        echo "round $round of $rounds: $side"
        flock /work/measure.lock taskset -c "$core" "$program" --benchmark_filter="$filter" \
            --benchmark_min_time="$minTime" --benchmark_format=json --benchmark_out_format=json \
            --benchmark_out="$results/$side-$round.json" >/dev/null 2>&1
    done
done

python3 - "$results" "$rounds" "$ref" "$(git -C "$here" rev-parse --short HEAD)" <<'PY'
import json, statistics, sys, glob, os
folder, rounds, ref, head = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]

def load(side):
    times, labels, order = {}, {}, []
    for path in sorted(glob.glob(os.path.join(folder, side + "-*.json"))):
        for b in json.load(open(path))["benchmarks"]:
            if b.get("run_type") != "iteration" or "time_per_stereo_sample" not in b:
                continue
            name = b["name"]
            if name not in times:
                times[name] = []
                order.append(name)
            times[name].append(b["time_per_stereo_sample"] * 1.0e9)  # seconds per stereo sample
            labels[name] = b.get("label", "")
    return times, labels, order

before, labels, order = load("before")
after, _, _ = load("after")
common = [n for n in order if n in after]

print(f"\nns per stereo sample, median of {rounds} alternating rounds; before = {ref}, after = {head}")
print(f"{'benchmark':<52} {'label':<28} {'before':>9} {'after':>9} {'speed-up':>9}")
for name in common:
    b, a = statistics.median(before[name]), statistics.median(after[name])
    print(f"{name:<52} {labels[name][:28]:<28} {b:9.2f} {a:9.2f} {b / a:8.2f}x")

only = sorted(set(before) ^ set(after))
if only:
    print("\nin one build only, not compared:", ", ".join(only))
PY

#!/usr/bin/env bash
# What an open editor costs its host: the built VST3 in our window tool on an X server of its
# own (Xvfb), noise in hits playing through it, and the tool's own CPU time and context
# switches (its threads' wake-ups, the X server's work not counted) over some seconds with the
# editor closed and open, at each size with the animation off and on. Prints the CPU the open
# editor adds as a percentage of one core, and the wake-ups a second closed and open: medians of
# several rounds, with the lowest and highest round beside them. Each round looks closed, open,
# open, closed, so a load on the machine that grows or shrinks steadily cancels out.
#
# With a baseline ref, it measures that commit's plug-in beside this tree's, in one run: the
# older one is built in a temporary git worktree, both are hosted by this tree's tool, and the
# two sides take turns every round, so the README can show before and after side by side.
# A benchmark, not a test: run it by hand on a machine as quiet as can be had.
#
#   tools/measure_editor_cost.sh [baseline ref] [rounds, default 5] [seconds per look, default 3]
#
# Environment: MORVEK_MEASURE_CORES (the cores the tool and its X server run on, default the two
# least busy over a second), MORVEK_BUILD_JOBS (default 2), MORVEK_BASELINE_WORKTREE (a folder
# to build the baseline in and keep; default a temporary one), MORVEK_NO_BUILD=1 (measure the
# builds a previous run left in build-cost/, without building), MORVEK_SETTLE_MS (the pause
# after opening or closing the editor before a look, default 3000).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
ref="${1:-}"
rounds="${2:-5}"
seconds="${3:-3}"
settleMs="${MORVEK_SETTLE_MS:-3000}"
jobs="${MORVEK_BUILD_JOBS:-2}"
lock="${MORVEK_MEASURE_LOCK:-/work/measure.lock}"
[[ -d "$(dirname "$lock")" ]] || lock=/tmp/morvek-measure.lock

sizes=(1 2 3)

results="$(mktemp -d /tmp/morvek-editor-cost-XXXXXX)"
baseline=""
keep=1
xvfb=""

cleanup()
{
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$results"
    if [[ -n "$baseline" && $keep == 0 ]]; then
        git -C "$here" worktree remove --force "$baseline" 2>/dev/null || rm -rf "$baseline"
    fi
}
trap cleanup EXIT

# the two cores with the most idle time over a second
leastBusyCores()
{
    local before after
    before="$(awk '/^cpu[0-9]/ { print $5 + $6 }' /proc/stat)"
    sleep 1
    after="$(awk '/^cpu[0-9]/ { print $5 + $6 }' /proc/stat)"
    paste <(echo "$before") <(echo "$after") | awk '{ print $2 - $1, NR - 1 }' | sort -rn | head -2 \
        | awk '{ print $2 }' | sort -n | paste -sd,
}
cores="${MORVEK_MEASURE_CORES:-$(leastBusyCores)}"

if [[ -n "$ref" ]]; then
    if [[ -n "${MORVEK_BASELINE_WORKTREE:-}" ]]; then
        baseline="$MORVEK_BASELINE_WORKTREE"
    else
        baseline="$(mktemp -d /tmp/morvek-baseline-XXXXXX)"
        rmdir "$baseline"
        keep=0
    fi
    [[ -e "$baseline/.git" ]] || git -C "$here" worktree add --detach "$baseline" "$ref" >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
build()   # source folder, targets...
{
    local source="$1" log="$results/build.log"
    shift
    if ! { cmake -S "$source" -B "$source/build-cost" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
                 -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_BENCHMARKS=OFF &&
           nice cmake --build "$source/build-cost" -j "$jobs" --target "$@"; } >"$log" 2>&1; then
        tail -40 "$log"
        echo "measure_editor_cost: the build in $source/build-cost failed" >&2
        exit 1
    fi
}
if [[ "${MORVEK_NO_BUILD:-0}" != 1 ]]; then
    echo "building this tree in $here/build-cost${ref:+ and $ref in $baseline/build-cost} ..."
    build "$here" morvek-editor-window KestruneMorvek_VST3
    [[ -z "$ref" ]] || build "$baseline" KestruneMorvek_VST3
fi

tool="$here/build-cost/tools/morvek-editor-window"
bundleIn() { echo "$1/build-cost/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3"; }
declare -A bundles=([after]="$(bundleIn "$here")")
sides=(after)
if [[ -n "$ref" ]]; then
    bundles[before]="$(bundleIn "$baseline")"
    sides=(before after)
fi

# one command to the tool and its reply, which must be "ok ..."
ask()
{
    echo "$1" >&"${TOOL[1]}"
    if ! IFS= read -r -t "${2:-120}" reply <&"${TOOL[0]}" || [[ $reply != ok* ]]; then
        echo "measure_editor_cost: '$1' got '${reply:-no reply}'" >&2
        exit 1
    fi
}

# the tool's clock, CPU time and context switches over the look's seconds, as one result line
look()   # side round size animation editor
{
    ask usage
    local start="${reply#ok }"
    ask "wait $((seconds * 1000))" $((seconds + 120))
    ask usage
    echo "$* $start ${reply#ok }" >>"$results/looks"
}

# one process of the tool, on an X server of its own, through every size and animation setting
measureSide()   # side round
{
    local home="$results/home" display
    rm -rf "$home"
    mkdir -p "$home/.config/Kestrune/Kestrune Morvek"

    taskset -c "$cores" Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$results/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do [[ -s "$results/display" ]] && break; sleep 0.1; done
    display=":$(head -n1 "$results/display")"

    coproc TOOL { DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
                  exec taskset -c "$cores" "$tool" "${bundles[$1]}" 2>/dev/null; }
    local toolPid=$TOOL_PID
    IFS= read -r -t 120 reply <&"${TOOL[0]}" && [[ $reply == ready ]] || { echo "the window tool did not start" >&2; exit 1; }
    ask "audio 0.5 noise"

    for animation in 0 1; do
        for size in "${sizes[@]}"; do
            printf '<?xml version="1.0" encoding="UTF-8"?>\n<settings><gui size="%s" enable_animation="%s"/></settings>\n' \
                "$size" "$animation" >"$home/.config/Kestrune/Kestrune Morvek/plugin.settings"
            ask "wait $settleMs"
            look "$1" "$2" "$size" "$animation" closed
            ask open
            ask "wait $settleMs"
            look "$1" "$2" "$size" "$animation" open
            look "$1" "$2" "$size" "$animation" open
            ask close
            ask "wait $settleMs"
            look "$1" "$2" "$size" "$animation" closed
        done
    done

    ask quit
    wait "$toolPid" || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
}

echo "measuring on cores $cores: $rounds rounds of $seconds s looks (about $(( rounds * ${#sides[@]} * 6 * (4 * seconds + 3 * settleMs / 1000) / 60 + 1 )) min)"
load="$(cut -d' ' -f1 /proc/loadavg)"
exec {lockFd}>"$lock"
for round in $(seq 1 "$rounds"); do
    for side in "${sides[@]}"; do
        echo "round $round of $rounds: ${side/after/this tree}"
        flock "$lockFd"
        measureSide "$side" "$round"
        flock -u "$lockFd"
    done
done

python3 - "$results/looks" "$rounds" "${ref:+$(git -C "$here" rev-parse --short "$ref^{commit}")}" \
          "$(git -C "$here" rev-parse --short HEAD)" "$cores" "$load $(cut -d' ' -f1 /proc/loadavg)" <<'PY'
import collections, statistics, sys
path, rounds, ref, head, cores, load = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6].split()
names = {"1": "Small", "2": "Medium", "3": "Large"}

# side, size, animation -> editor -> round -> the CPU time, context switches and seconds of its looks
looks = collections.defaultdict(lambda: collections.defaultdict(lambda: collections.defaultdict(lambda: [0.0, 0, 0.0])))
for line in open(path):
    side, round, size, animation, editor, t0, cpu0, vol0, inv0, t1, cpu1, vol1, inv1 = line.split()
    sums = looks[(side, size, animation)][editor][round]
    sums[0] += float(cpu1) - float(cpu0)
    sums[1] += int(vol1) + int(inv1) - int(vol0) - int(inv0)
    sums[2] += float(t1) - float(t0)

def perRound(rows, editor):
    """(cpu %, wake-ups a second) of each round's looks in that state, in round order"""
    return [(100.0 * cpu / wall, switches / wall) for cpu, switches, wall in (rows[editor][r] for r in sorted(rows[editor]))]

sides = ["before", "after"] if ref else ["after"]
titles = {"before": ref, "after": head + " (this tree)"}

def table(title, cellFor):
    print(f"\n{title}")
    print(f"{'size':<8}{'animation':<11}" + "".join(f"{titles[s]:>28}" for s in sides))
    for animation in "01":
        for size in "123":
            cells = (cellFor(looks[(side, size, animation)]) for side in sides)
            print(f"{names[size]:<8}{['off', 'on'][int(animation)]:<11}" + "".join(f"{c:>28}" for c in cells))

def added(rows):
    d = [o[0] - c[0] for c, o in zip(perRound(rows, "closed"), perRound(rows, "open"))]
    return f"{statistics.median(d):.2f} ({min(d):.2f}..{max(d):.2f})"

def wakeups(rows):
    closed, opened = (statistics.median(w for _, w in perRound(rows, editor)) for editor in ("closed", "open"))
    return f"{closed:.0f} / {opened:.0f}"

print(f"\nmedians of {rounds} rounds (lowest..highest round), host process only, on cores {cores}; "
      f"load average {load[0]} at the start, {load[1]} at the end")
table("CPU the open editor adds, % of one core (open minus closed, round by round)", added)
table("wake-ups a second (voluntary and involuntary context switches), closed / open", wakeups)

print("\nthe host with the editor closed, % of one core, over every round and setting")
for side in sides:
    c = [cpu for key, rows in looks.items() if key[0] == side for cpu, _ in perRound(rows, "closed")]
    print(f"{titles[side]:<28}{statistics.median(c):.2f} ({min(c):.2f}..{max(c):.2f})")
PY

#!/usr/bin/env bash
# Headless Ardour 7 check of a VST3 plug-in: scan it, put it on a stereo audio track,
# render a generated signal through it and check that the rendered audio exists, is not
# silent and holds only finite samples; then render again with the plug-in's "Output" at
# -20 dB and check that every channel came out 20 dB lower; last, turn "Sizzle" up in "Grit"
# and check the latency Ardour is told.
#
# usage: run_ardour_test.sh <folder containing the .vst3 bundle> "<plug-in name>"
#   (the path of a .vst3 bundle itself is accepted as well)
# Exit status 0 on success; otherwise non-zero with a "FAIL: ..." reason as the last line.
# ARDOUR_TEST_KEEP=1 keeps the temporary folder (session, logs, renders) for inspection.
# ARDOUR_TEST_TIMEOUT=<seconds> changes the limit for the Ardour run (default 180; the run
# takes about 5 s on an idle machine, but far longer on one that is short of memory).
set -u -o pipefail

RENDER_SECONDS=3
SAMPLE_RATE=48000          # must match the rate in load_and_render.lua
RENDER_TIMEOUT=${ARDOUR_TEST_TIMEOUT:-180}
SCAN_TIMEOUT=$RENDER_TIMEOUT
ARDOUR_LIBS=/usr/lib/ardour7
SCANNER=$ARDOUR_LIBS/ardour-vst3-scanner
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
show_log() { echo "--- last lines of $1:" >&2; tail -n 20 "$1" | sed 's/^/  | /' >&2; }

[ $# -eq 2 ] || fail "usage: $(basename "$0") <folder containing the .vst3 bundle> \"<plug-in name>\""
src=${1%/}
name=$2
[ -n "$name" ] || fail "the plug-in name is empty"
[[ $RENDER_TIMEOUT =~ ^[1-9][0-9]*$ ]] || fail "ARDOUR_TEST_TIMEOUT must be a whole number of seconds"
[ -d "$src" ] || fail "'$src' is not a folder"

for tool in ardour7-lua python3 timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed"
done
[ -x "$SCANNER" ] || fail "$SCANNER is missing (package ardour)"
[ -f "$HERE/load_and_render.lua" ] || fail "$HERE/load_and_render.lua is missing"

bundles=()
if [[ $src == *.vst3 ]]; then
    bundles=("$src")
else
    while IFS= read -r -d '' b; do bundles+=("$b"); done \
        < <(find "$src" -mindepth 1 -maxdepth 1 -name '*.vst3' -print0 | sort -z)
fi
[ ${#bundles[@]} -gt 0 ] || fail "no .vst3 bundle in '$src'"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/ardour-vst3-test.XXXXXX") || fail "cannot create a temporary folder"
if [ "${ARDOUR_TEST_KEEP:-0}" = 1 ]; then
    echo "keeping $tmp" >&2
else
    trap 'rm -rf "$tmp"' EXIT
fi

# Ardour reads and writes its configuration, plug-in cache and scan log under HOME/XDG
# folders; giving it fresh ones keeps the real home untouched and makes each run start
# from an empty plug-in cache. The scanner and ardour7-lua must see the same folders.
export HOME=$tmp/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Nothing here may depend on a display, even when the caller has one. JUCE in the plug-in
# opens ":0" when DISPLAY is unset, and an X server there that goes away (another test's) takes
# Ardour down with it; a display name that names no server keeps it off all of them.
unset WAYLAND_DISPLAY
export DISPLAY=no-display   # no ":", so no X library can take it for a server

# Ardour treats a cache entry as stale when the plug-in binary is newer than the entry,
# comparing against an entry time cut to whole seconds: a bundle built less than a second
# before the scan would then be ignored by ardour7-lua. Scanning a back-dated copy avoids
# that race without touching the caller's build.
plugdir=$tmp/vst3
mkdir -p "$plugdir"
cp -R "${bundles[@]}" "$plugdir/" || fail "cannot copy the .vst3 bundle(s) from '$src'"
find "$plugdir" -exec touch -h -d "@$(( $(date +%s) - 60 ))" {} + || fail "cannot set times on the copied bundle(s)"
copies=()
for b in "${bundles[@]}"; do copies+=("$plugdir/$(basename "$b")"); done

scan_log=$tmp/scan.log
timeout -k 5 "$SCAN_TIMEOUT" env LD_LIBRARY_PATH=$ARDOUR_LIBS "$SCANNER" "${copies[@]}" </dev/null >"$scan_log" 2>&1
rc=$?
# timeout(1) gives 124 after SIGTERM and 137 when it had to follow up with SIGKILL.
[ $rc -eq 124 ] || [ $rc -eq 137 ] && { show_log "$scan_log"; fail "ardour-vst3-scanner did not finish within ${SCAN_TIMEOUT}s"; }
# The scanner exits 0 even when it cannot load a bundle, so its output is the verdict.
if ! grep -q "Found Plugin" "$scan_log"; then
    show_log "$scan_log"
    fail "ardour-vst3-scanner found no plug-in in ${bundles[*]} (exit status $rc)"
fi
if ! grep -qxF "[Info]: Found Plugin: $name" "$scan_log"; then
    found=$(sed -n 's/^.*Found Plugin: //p' "$scan_log" | paste -sd, -)
    fail "ardour-vst3-scanner did not find a plug-in named '$name' (it found: $found)"
fi

ardour_log=$tmp/ardour.log
manifest=$tmp/rendered.txt
# Sizzle's Grit delays by 239 samples at 48 kHz; where Ardour copies audio with AVX-512 the
# plug-in tells it latency in whole eights, and 240.
grit_latency=239
grep -qw avx512f /proc/cpuinfo && grit_latency=240
timeout -k 10 "$RENDER_TIMEOUT" ardour7-lua "$HERE/load_and_render.lua" \
    "$tmp/session" "$plugdir" "$name" "$RENDER_SECONDS" "$manifest" "$grit_latency" </dev/null >"$ardour_log" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
    reason=$(sed -n 's/^FAIL: //p' "$ardour_log" | tail -n 1)
    [ -n "$reason" ] && fail "$reason"
    show_log "$ardour_log"
    [ $rc -eq 124 ] || [ $rc -eq 137 ] && fail "ardour7-lua did not finish within ${RENDER_TIMEOUT}s"
    [ $rc -gt 128 ] && fail "ardour7-lua crashed (signal $((rc - 128)))"
    fail "ardour7-lua exited with status $rc"
fi
[ -s "$manifest" ] || { show_log "$ardour_log"; fail "ardour7-lua finished but reported no rendered files"; }

# Checks the rendered files themselves, independently of what Ardour claims about them.
python3 - "$manifest" "$RENDER_SECONDS" "$SAMPLE_RATE" "$name" <<'PY'
import array, math, os, struct, sys

manifest, seconds, rate, name = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
expected_frames = int(seconds * rate)
SILENCE_DBFS = -80.0  # a peak at or below this counts as silence
OUTPUT_CHANGE_DB = -20.0  # "Output" at the bottom of its range
OUTPUT_TOLERANCE_DB = 0.5
SETTLE_SECONDS = 0.5  # the gain glides to a new value; compare what follows


def fail(msg):
    print("FAIL: " + msg, file=sys.stderr)
    sys.exit(1)


def dbfs(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def read_float_wav(path):
    """Returns (channels, sample rate, samples) or raises ValueError with the reason."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("is not a RIFF/WAVE file")
    fmt = payload = None
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        if chunk == b"fmt ":
            fmt = data[pos + 8:pos + 8 + size]
        elif chunk == b"data":
            payload = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    if fmt is None or len(fmt) < 16 or payload is None:
        raise ValueError("has no fmt or data chunk")
    tag, channels, srate, _, _, bits = struct.unpack_from("<HHIIHH", fmt)
    if tag == 0xFFFE and len(fmt) >= 26:  # WAVE_FORMAT_EXTENSIBLE: real tag opens the sub-format GUID
        tag = struct.unpack_from("<H", fmt, 24)[0]
    if tag != 3 or bits not in (32, 64):
        raise ValueError("is not IEEE float (format %d, %d bit), so NaN/Inf could not be seen" % (tag, bits))
    if channels < 1:
        raise ValueError("declares no channels")
    samples = array.array("f" if bits == 32 else "d")
    samples.frombytes(payload[:len(payload) - len(payload) % samples.itemsize])
    if sys.byteorder != "little":
        samples.byteswap()
    return channels, srate, samples


def check(path):
    """Returns (peak, rms, rms after the first SETTLE_SECONDS) of a rendered file or raises
    ValueError with the reason."""
    if not os.path.isfile(path):
        raise ValueError("is missing")
    if os.path.getsize(path) == 0:
        raise ValueError("is empty (0 bytes)")
    channels, srate, samples = read_float_wav(path)
    if srate != rate:
        raise ValueError("has sample rate %d, expected %d" % (srate, rate))
    frames = len(samples) // channels
    if frames == 0:
        raise ValueError("holds no audio frames")
    if frames < expected_frames:
        raise ValueError("holds %d frames, expected at least %d" % (frames, expected_frames))
    bad = next((i for i, x in enumerate(samples) if not math.isfinite(x)), None)
    if bad is not None:
        count = sum(1 for x in samples if not math.isfinite(x))
        frame = bad // channels
        raise ValueError("has %d non-finite sample(s); the first, at frame %d (%.4f s), is %r"
                         % (count, frame, frame / rate, samples[bad]))
    peak = max(abs(x) for x in samples)
    if dbfs(peak) <= SILENCE_DBFS:
        raise ValueError("is silent (peak %.1f dBFS, threshold %.0f dBFS)" % (dbfs(peak), SILENCE_DBFS))
    settled = samples[int(SETTLE_SECONDS * rate) * channels:]
    return (peak, math.sqrt(sum(x * x for x in samples) / len(samples)),
            math.sqrt(sum(x * x for x in settled) / max(1, len(settled))))


renders = {"dry": [], "wet": [], "quiet": []}
with open(manifest) as f:
    for line in f:
        kind, _, path = line.rstrip("\n").partition(" ")
        if kind in renders and path:
            renders[kind].append(path)
if not renders["dry"] or not renders["wet"]:
    fail("Ardour listed %d dry and %d wet rendered file(s); both are needed"
         % (len(renders["dry"]), len(renders["wet"])))
if len(renders["wet"]) != len(renders["dry"]) or len(renders["quiet"]) != len(renders["dry"]):
    fail("the renders through the plug-in have %d and %d channel file(s), the one without it %d"
         % (len(renders["wet"]), len(renders["quiet"]), len(renders["dry"])))

levels = {}
for kind, paths in renders.items():
    for ch, path in enumerate(paths):
        try:
            levels[kind, ch] = check(path)
        except ValueError as e:
            if kind == "dry":  # the plug-in was not on the track yet: the harness is at fault
                fail("test harness fault: the generated signal %s %s" % (os.path.basename(path), e))
            fail("output of '%s', channel %d (%s) %s" % (name, ch + 1, os.path.basename(path), e))

channels = len(renders["wet"])
for ch in range(channels):
    change = dbfs(levels["quiet", ch][2]) - dbfs(levels["wet", ch][2])
    if abs(change - OUTPUT_CHANGE_DB) > OUTPUT_TOLERANCE_DB:
        fail("'Output' at %+.0f dB changed channel %d of '%s' by %+.2f dB" % (OUTPUT_CHANGE_DB, ch + 1, name, change))

summary = ", ".join(
    "ch%d peak %.1f dBFS, %+.1f dB vs. input, %+.2f dB with 'Output' at %+.0f dB" % (
        ch + 1, dbfs(levels["wet", ch][0]), dbfs(levels["wet", ch][1]) - dbfs(levels["dry", ch][1]),
        dbfs(levels["quiet", ch][2]) - dbfs(levels["wet", ch][2]), OUTPUT_CHANGE_DB)
    for ch in range(channels))
print("PASS: '%s' processed %g s of a %d-channel test signal in Ardour: %s" % (name, seconds, channels, summary))
PY

#!/usr/bin/env bash
# Opens and closes a VST3 plug-in's editor in Ardour 7's GUI the way a person does, again and
# again, and says whether Ardour survived it.
#
# On a private X server (Xvfb) under a window manager (openbox), with a private HOME: a copy of
# the bundle in $HOME/.vst3, an Ardour session with one stereo audio track holding the plug-in,
# Ardour on that session with the Dummy audio backend, the mixer shown; then, each round, a
# double-click on the plug-in in the track's mixer strip, a wait until the plug-in's own window
# is on screen inside Ardour's, a second's look at it and a click on the close button in the
# window's title bar, after which Ardour must still be running.
#
# usage: tools/ardour_open_close_editor.sh [.vst3 bundle] [rounds]
#   bundle default: build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3
#   rounds default: 20
# Prints one line per round and a verdict. Exit status 0 when Ardour was still running after
# every close, 1 when it exited, 2 when the run could not get that far (a "SETUP FAILED: ..."
# line says where).
# ARDOUR_EDITOR_KEEP=1 keeps the temporary folder: Ardour's log, screenshots (shots/), the
# session. ARDOUR_EDITOR_START_TIMEOUT=<seconds> changes the limit for Ardour's start-up
# (default 180; it takes 10 to 20 s here).
set -u -o pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
here=$root/tools
bundle=${1:-$root/build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3}
bundle=${bundle%/}
rounds=${2:-20}

START_TIMEOUT=${ARDOUR_EDITOR_START_TIMEOUT:-180}
SCAN_TIMEOUT=120
SESSION_TIMEOUT=120
MIXER_TIMEOUT=30
OPEN_TIMEOUT=30
CLOSE_TIMEOUT=10
WM_TIMEOUT=30
# A person looks at the editor before closing it, and holds a mouse button down for a moment
# in a click. Both matter here: the press on the close button gives the window the keyboard
# focus (openbox focuses on the press and closes on the release), Ardour passes the focus on
# to the plug-in's window, and the plug-in reads that while its window is being taken down. An
# instant click on a window that never had the focus did not take Ardour down in 87 rounds.
LOOK_SECONDS=1
CLICK_HOLD_SECONDS=0.12
# Ardour went down 0.4 to 0.6 s after the close when it did; an exit later than this is still
# caught, in the next round.
WATCH_AFTER_CLOSE=1.5
SCREEN=1600x1000x24
ARDOUR_LIBS=/usr/lib/ardour7
SCANNER=$ARDOUR_LIBS/ardour-vst3-scanner
SESSION_NAME=editor-open-close
TRACK_NAME=Track
# A plug-in's row before the fader in Ardour's mixer strip is filled with a gradient of dull red
# ("processor prefader" in Ardour's dark theme, 0x7c3a3a down to about 0x542727): red from 75
# to 150, green and blue from 20 to 62, which no grey has. The least and greatest size of that
# row, in pixels, tell it from anything else of that colour.
ROW_MIN_WIDTH=60 ROW_MAX_WIDTH=300 ROW_MIN_HEIGHT=10 ROW_MAX_HEIGHT=30

started=$(date +%s)
tmp=""
xvfb_pid="" openbox_pid="" ardour_pid=""

setup_failed() {
    echo "SETUP FAILED: $*"
    [ -n "$tmp" ] && [ -n "${DISPLAY:-}" ] && [ "$DISPLAY" != no-display ] && shot setup-failed
    [ -n "$tmp" ] && [ -f "$tmp/ardour.log" ] && show_log
    exit 2
}
show_log() {
    echo "--- last lines of Ardour's log ($tmp/ardour.log):"
    tail -n 15 "$tmp/ardour.log" | sed 's/^/  | /'
}
elapsed() { echo $(( $(date +%s) - started )); }

stop() { # pid, and whether it leads a process group of its own
    local pid=$1 group=$2 target=$1
    [ -n "$pid" ] || return 0
    [ "$group" = group ] && target=-$pid
    kill -TERM -- "$target" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "$target" 2>/dev/null
    wait "$pid" 2>/dev/null
}
cleanup() {
    stop "$ardour_pid" group
    [ -n "${ardour_watch:-}" ] && wait "$ardour_watch" 2>/dev/null
    stop "$openbox_pid" single
    stop "$xvfb_pid" single
    [ -n "$tmp" ] || return 0
    if [ "${ARDOUR_EDITOR_KEEP:-0}" = 1 ]; then
        echo "kept $tmp"
    else
        rm -rf "$tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

[[ $rounds =~ ^[1-9][0-9]*$ ]] || setup_failed "the number of rounds must be a whole number above 0, not '$rounds'"
[[ $START_TIMEOUT =~ ^[1-9][0-9]*$ ]] || setup_failed "ARDOUR_EDITOR_START_TIMEOUT must be a whole number of seconds"
[ -d "$bundle" ] && [[ $bundle == *.vst3 ]] || setup_failed "'$bundle' is not a .vst3 bundle (build it first?)"
for tool in ardour ardour7-lua Xvfb openbox xdotool xwininfo xprop import convert timeout setsid; do
    command -v "$tool" >/dev/null 2>&1 || setup_failed "'$tool' is not installed (tools/install_dependencies.sh installs it)"
done
[ -x "$SCANNER" ] || setup_failed "$SCANNER is missing (package ardour)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/ardour-open-close.XXXXXX") || setup_failed "cannot create a temporary folder"
mkdir -p "$tmp/shots"
shot_count=0
shot() { # name: the whole screen, numbered in the order taken
    shot_count=$((shot_count + 1))
    import -window root "$tmp/shots/$(printf %02d "$shot_count")-$1.png" >/dev/null 2>&1
}

# Ardour reads and writes its configuration, plug-in cache and recent sessions under HOME/XDG
# folders, and so do openbox and the plug-in: fresh ones keep the real home untouched and make
# every run start the same.
export HOME=$tmp/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_CONFIG_HOME/ardour7" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" "$HOME/.vst3"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
# The scan and the session are made without a display; a name that names no server keeps the
# plug-in off any the caller has.
export DISPLAY=no-display

# Ardour treats a cache entry as stale when the plug-in binary is newer than the entry, to the
# whole second; a back-dated copy cannot be newer.
cp -R "$bundle" "$HOME/.vst3/" || setup_failed "cannot copy '$bundle' into the private \$HOME/.vst3"
copy=$HOME/.vst3/$(basename "$bundle")
find "$copy" -exec touch -h -d "@$(( $(date +%s) - 60 ))" {} + || setup_failed "cannot set times on the copied bundle"

timeout -k 5 "$SCAN_TIMEOUT" env LD_LIBRARY_PATH=$ARDOUR_LIBS "$SCANNER" "$copy" </dev/null >"$tmp/scan.log" 2>&1
plugin=$(sed -n 's/^\[Info\]: Found Plugin: //p' "$tmp/scan.log" | head -n 1)
[ -n "$plugin" ] || { tail -n 15 "$tmp/scan.log"; setup_failed "ardour-vst3-scanner found no plug-in in '$bundle'"; }

timeout -k 10 "$SESSION_TIMEOUT" ardour7-lua "$here/ardour_session_with_plugin.lua" \
    "$tmp/session" "$SESSION_NAME" "$HOME/.vst3" "$plugin" "$TRACK_NAME" </dev/null >"$tmp/session.log" 2>&1 \
    || { tail -n 15 "$tmp/session.log"; setup_failed "ardour7-lua could not make the session"; }
[ -f "$tmp/session/$SESSION_NAME.ardour" ] || setup_failed "ardour7-lua made no $tmp/session/$SESSION_NAME.ardour"

# The Dummy backend is hidden unless asked for; with its state as the last one used and
# "try-autostart-engine", Ardour starts the engine with it instead of showing the audio/MIDI
# setup dialog. The ".a7" file says Ardour 7 has run here before, which skips its first-run
# wizard.
cat >"$XDG_CONFIG_HOME/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF
touch "$XDG_CONFIG_HOME/ardour7/.a7"

# The server writes the number of the free display it took to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || setup_failed "Xvfb did not start (see $tmp/xvfb.log)"
DISPLAY=:$(head -n 1 "$tmp/display")

openbox >"$tmp/openbox.log" 2>&1 &
openbox_pid=$!
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq $((WM_TIMEOUT * 10))); do
    window_manager_running && break
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.1
done
if ! window_manager_running; then
    for server in "Xvfb $xvfb_pid xvfb" "openbox $openbox_pid openbox"; do
        read -r name pid log <<<"$server"
        kill -0 "$pid" 2>/dev/null && state="is running" || state="has exited"
        echo "$name $state; its log:"
        sed 's/^/  | /' "$tmp/$log.log"
    done
    setup_failed "openbox did not start on $DISPLAY within ${WM_TIMEOUT}s"
fi

# Ardour runs in a process group of its own, so that the clean-up also ends whatever it starts.
# A subshell waits for it and keeps its exit status, which also keeps bash's own line about a
# crashed job out of what this script prints.
(
    setsid ardour "$tmp/session/$SESSION_NAME.ardour" </dev/null >"$tmp/ardour.log" 2>&1 &
    echo $! >"$tmp/ardour.pid"
    wait $!
    echo $? >"$tmp/ardour.status"
) 2>/dev/null &
ardour_watch=$!
for _ in $(seq 100); do [ -s "$tmp/ardour.pid" ] && break; sleep 0.1; done
ardour_pid=$(cat "$tmp/ardour.pid" 2>/dev/null)
[ -n "$ardour_pid" ] || setup_failed "Ardour did not start"

ardour_alive() { [ ! -e "$tmp/ardour.status" ]; }
ardour_exited() { # when
    wait "$ardour_watch"
    local status
    status=$(cat "$tmp/ardour.status")
    ardour_pid=""
    local how="status $status"
    [ "$status" -gt 128 ] && how="signal $((status - 128))"
    # GDK's report of an X error: what failed and which request.
    local x_error
    x_error=$(grep -A1 "The error was" "$tmp/ardour.log" | tr -s ' \n' ' ' | sed 's/ *$//')
    echo "Ardour exited $1 ($how, after $(elapsed) s)${x_error:+: $x_error}"
    shot ardour-exited
    show_log
    exit 1
}

# Waits until the command succeeds or the time runs out, and notices Ardour exiting meanwhile.
# Returns 0 when the command succeeded, 1 when the time ran out, 2 when Ardour exited.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
wait_for() { # timeout in seconds (fractions too), command...
    local deadline
    deadline=$(awk -v now="$(now_ms)" -v seconds="$1" 'BEGIN { printf "%.0f", now + seconds * 1000 }')
    shift
    while :; do
        ardour_alive || return 2
        "$@" && return 0
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# xdotool reads its name pattern as an extended regular expression.
regex_quote() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }
visible_window() { # name pattern: prints the first window mapped under that name
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

main_window=""
find_main_window() { main_window=$(visible_window "^$(regex_quote "$SESSION_NAME") - Ardour"); }
setup_dialog_shown() { [ -n "$(visible_window '^Audio/MIDI Setup$')" ]; }
wait_for "$START_TIMEOUT" find_main_window
case $? in
    2) ardour_exited "while starting" ;;
    1) setup_dialog_shown && setup_failed "Ardour showed its audio/MIDI setup dialog instead of starting the Dummy backend"
       setup_failed "Ardour's window did not appear within ${START_TIMEOUT}s" ;;
esac
echo "Ardour is up with '$plugin' on a stereo track ($(elapsed) s)"
shot ardour-started

# Alt+M, Ardour's key for its mixer.
xdotool windowactivate --sync "$main_window" >/dev/null 2>&1
xdotool key --clearmodifiers alt+m

# The plug-in's row in the strip: the one patch of the row's colour of a row's size. Python
# marks the pixels of that colour in a screenshot, ImageMagick lists the patches they form with
# their bounding boxes and centres.
mark_row_colour='
import re, sys
data = sys.stdin.buffer.read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
width, height = int(header[1]), int(header[2])
mask = bytearray(width * height)
# Runs of pixels of the colour; a run can start only at a red byte, as no green or blue in
# range is a red in range.
for run in re.finditer(rb"(?:[\x4b-\x96][\x14-\x3e][\x14-\x3e])+", data[header.end():]):
    if run.start() % 3 == 0:
        mask[run.start() // 3 : run.end() // 3] = b"\xff" * ((run.end() - run.start()) // 3)
sys.stdout.buffer.write(b"P5\n%d %d\n255\n" % (width, height) + bytes(mask))
'
row_x="" row_y=""
find_plugin_row() {
    read -r row_x row_y < <(
        import -window root -depth 8 ppm:- 2>/dev/null | python3 -c "$mark_row_colour" |
        convert pgm:- -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
        awk -v minw="$ROW_MIN_WIDTH" -v maxw="$ROW_MAX_WIDTH" -v minh="$ROW_MIN_HEIGHT" -v maxh="$ROW_MAX_HEIGHT" '
            $NF == "gray(255)" {
                split($2, box, /[x+]/); split($3, centre, ",")
                if (box[1] >= minw && box[1] <= maxw && box[2] >= minh && box[2] <= maxh && $4 > best) {
                    best = $4; x = int(centre[1] + 0.5); y = int(centre[2] + 0.5)
                }
            }
            END { if (best) print x, y }')
    [ -n "$row_x" ]
}
wait_for "$MIXER_TIMEOUT" find_plugin_row
case $? in
    2) ardour_exited "while showing the mixer" ;;
    1) setup_failed "no plug-in row in the mixer strip within ${MIXER_TIMEOUT}s" ;;
esac
echo "the plug-in's row in the mixer strip is at ($row_x, $row_y)"
shot mixer

editor_pattern="^$(regex_quote "$TRACK_NAME"): $(regex_quote "$plugin") \\(by "
editor_window=""
find_editor_window() { editor_window=$(visible_window "$editor_pattern"); }
# The plug-in draws into a window of its own, made on its own X connection and embedded in
# Ardour's (XEmbed), so it carries _XEMBED_INFO.
children() { xwininfo -children -id "$1" 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'; }
plugin_window_shown() {
    local child window
    for child in $(children "$editor_window"); do
        for window in "$child" $(children "$child"); do
            xprop -id "$window" _XEMBED_INFO 2>/dev/null | grep -q ' = ' &&
                xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
        done
    done
    return 1
}
editor_window_gone() { [ -z "$(visible_window "$editor_pattern")" ]; }

# Where the window manager draws the close button: the last in the title bar (openbox's
# "NLIMC" layout), a square as high as the title bar, at the frame's right edge. The numbers
# are the window's own place and size and the frame's extents around it.
close_button() { # window: prints x y
    local x y w right top
    read -r x y w < <(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF }
        END { if (w) print x, y, w }')
    # left, right, top, bottom
    IFS=', ' read -r _ right top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.* = //p')
    [ -n "$w" ] && [ -n "$top" ] || return 1
    echo $(( x + w + right - top / 2 - 1 )) $(( y - top / 2 ))
}

after_last_close() { [ "$round" -gt 1 ] && echo "after close $((round - 1)), "; }
for round in $(seq "$rounds"); do
    opened_at=$(now_ms)
    xdotool mousemove --sync "$row_x" "$row_y" click --repeat 2 --delay 80 1
    wait_for "$OPEN_TIMEOUT" find_editor_window
    case $? in
        2) ardour_exited "$(after_last_close)while opening the editor in round $round" ;;
        1) setup_failed "round $round: the editor's window did not appear within ${OPEN_TIMEOUT}s of the double-click" ;;
    esac
    wait_for "$OPEN_TIMEOUT" plugin_window_shown
    case $? in
        2) ardour_exited "$(after_last_close)while opening the editor in round $round" ;;
        1) setup_failed "round $round: the plug-in's window did not appear inside Ardour's within ${OPEN_TIMEOUT}s" ;;
    esac
    open_ms=$(( $(now_ms) - opened_at ))
    [ "$round" -eq 1 ] && shot editor-open
    wait_for "$LOOK_SECONDS" false
    [ $? -eq 2 ] && ardour_exited "with the editor open in round $round"

    read -r close_x close_y < <(close_button "$editor_window") ||
        { ardour_alive || ardour_exited "with the editor open in round $round"; setup_failed "round $round: cannot tell where the close button of window $editor_window is"; }
    xdotool mousemove --sync "$close_x" "$close_y" mousedown 1 sleep "$CLICK_HOLD_SECONDS" mouseup 1
    wait_for "$CLOSE_TIMEOUT" editor_window_gone
    case $? in
        2) ardour_exited "after close $round" ;;
        1) setup_failed "round $round: the editor's window was still there ${CLOSE_TIMEOUT}s after a click on its close button at ($close_x, $close_y)" ;;
    esac
    # Only Ardour exiting ends this wait early.
    wait_for "$WATCH_AFTER_CLOSE" false
    [ $? -eq 2 ] && ardour_exited "after close $round"
    echo "round $round: editor shown after $open_ms ms, closed by its close button; Ardour still running"
done

shot end
echo "Ardour still running after $rounds opens and closes ($(elapsed) s)"
exit 0

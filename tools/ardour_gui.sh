# shellcheck shell=bash
# The pieces every script that drives Ardour 7's GUI needs, for them to source: a private
# HOME, the plug-in copied in and scanned, a session made headless, Ardour's configuration with
# the Dummy backend, a private X server (Xvfb) under a window manager (openbox), Ardour in a
# process group of its own with its exit status kept, waits that notice Ardour exiting, the
# plug-in's rows in the mixer strips, its editor window, screenshots, the clean-up and the
# report of an exit.
#
# A script sets `ardour_gui_keep=1` to keep the temporary folder (`ardour_gui_keep_when_exited=1`
# to keep it when Ardour exited), calls ardour_gui_require, ardour_gui_folder and the steps in
# the order the functions below come in, and ends with `exit`: the clean-up runs on exit. Every function that cannot go on calls setup_failed
# (exit status 2) or ardour_exited (exit status 1). A script that runs Ardour several times runs
# each in a subshell that calls ardour_gui_begin first: a subshell keeps no traps. A script
# that needs a larger screen sets SCREEN before start_x.
#
# The script's own number checks and the folder's prefix are its business; everything shared
# is here. Nothing in this file runs by itself apart from setting variables and traps.

ARDOUR_LIBS=/usr/lib/ardour7
SCANNER=$ARDOUR_LIBS/ardour-vst3-scanner
SCAN_TIMEOUT=120
SESSION_TIMEOUT=120
# Xvfb tries one display after another until it finds a free one; each display whose socket
# is taken while its lock file is gone costs it seconds (seen here: 40 s for the sixth).
X_TIMEOUT=120
WM_TIMEOUT=30
MIXER_TIMEOUT=30
SCREEN=1600x1000x24
# A plug-in's row before the fader in Ardour's mixer strip is filled with a gradient of dull red
# ("processor prefader" in Ardour's dark theme, 0x7c3a3a down to about 0x542727): red from 75
# to 150, green and blue from 20 to 62, which no grey has. The least and greatest size of that
# row, in pixels, tell it from anything else of that colour.
ROW_MIN_WIDTH=60 ROW_MAX_WIDTH=300 ROW_MIN_HEIGHT=10 ROW_MAX_HEIGHT=30

# The system's Python, where there is one: a version manager's wrapper in PATH can take a
# second to start it, which a script that keeps time cannot spare.
python=$(command -v /usr/bin/python3 || command -v python3)

tmp=""
xvfb_pid="" openbox_pid="" ardour_pid="" ardour_watch=""
ardour_gui_keep=0 ardour_gui_cpus="" ardour_gui_options=() ardour_gui_preload="" ardour_gui_keep_when_exited=0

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
    [ -n "$ardour_watch" ] && wait "$ardour_watch" 2>/dev/null
    stop "$openbox_pid" single
    stop "$xvfb_pid" single
    [ ${#shot_pids[@]} -gt 0 ] && wait "${shot_pids[@]}" 2>/dev/null
    [ -n "$tmp" ] || return 0
    if [ "$ardour_gui_keep" = 1 ]; then
        echo "kept $tmp"
    else
        rm -rf "$tmp"
    fi
}
# The clock of elapsed, and the clean-up on any exit.
ardour_gui_begin() {
    started=$(date +%s)
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}
ardour_gui_begin

ardour_gui_require() { # further tools the script needs
    local tool
    for tool in ardour ardour7-lua Xvfb openbox xdotool xwininfo xprop import convert timeout setsid python3 "$@"; do
        command -v "$tool" >/dev/null 2>&1 || setup_failed "'$tool' is not installed (tools/install_dependencies.sh installs it)"
    done
    [ -x "$SCANNER" ] || setup_failed "$SCANNER is missing (package ardour)"
}

shot_count=0
ardour_gui_folder() { # name of the temporary folder's prefix
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || setup_failed "cannot create a temporary folder"
    mkdir -p "$tmp/shots"
}
shot() { # name: the whole screen, numbered in the order taken
    shot_count=$((shot_count + 1))
    import -window root "$tmp/shots/$(printf %02d "$shot_count")-$1.png" >/dev/null 2>&1
}
# The same, taken at once but written while the script goes on: encoding the picture can take
# seconds on a busy machine, which would stall a script that keeps time.
shot_pids=()
shot_in_background() { # name
    shot_count=$((shot_count + 1))
    import -window root "$tmp/shots/$(printf %02d "$shot_count")-$1.png" >/dev/null 2>&1 &
    shot_pids+=($!)
}

# Ardour reads and writes its configuration, plug-in cache and recent sessions under HOME/XDG
# folders, and so do openbox and the plug-in: fresh ones keep the real home untouched and make
# every run start the same.
private_home() {
    export HOME=$tmp/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
    export XDG_RUNTIME_DIR=$tmp/runtime
    mkdir -p "$XDG_CONFIG_HOME/ardour7" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" "$HOME/.vst3"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY
    # The scan and the session are made without a display; a name that names no server keeps
    # the plug-in off any the caller has.
    export DISPLAY=no-display
}

# Copies a bundle into the private $HOME/.vst3 and scans it; sets `plugin` to the name Ardour
# knows it by.
install_bundle() { # bundle
    # Ardour treats a cache entry as stale when the plug-in binary is newer than the entry, to
    # the whole second; a back-dated copy cannot be newer.
    cp -R "$1" "$HOME/.vst3/" || setup_failed "cannot copy '$1' into the private \$HOME/.vst3"
    local copy
    copy=$HOME/.vst3/$(basename "$1")
    find "$copy" -exec touch -h -d "@$(( $(date +%s) - 60 ))" {} + || setup_failed "cannot set times on the copied bundle"

    timeout -k 5 "$SCAN_TIMEOUT" env LD_LIBRARY_PATH=$ARDOUR_LIBS "$SCANNER" "$copy" </dev/null >"$tmp/scan.log" 2>&1
    plugin=$(sed -n 's/^\[Info\]: Found Plugin: //p' "$tmp/scan.log" | head -n 1)
    [ -n "$plugin" ] || { tail -n 15 "$tmp/scan.log"; setup_failed "ardour-vst3-scanner found no plug-in in '$1'"; }
}

# Makes $tmp/session/<name>.ardour headless; the arguments after the session's name are those
# of ardour_session_with_plugin.lua after its plug-in name.
make_session() { # session name, track name, [tracks [parameter=value ...]]
    local name=$1
    shift
    timeout -k 10 "$SESSION_TIMEOUT" ardour7-lua "$(dirname "${BASH_SOURCE[0]}")/ardour_session_with_plugin.lua" \
        "$tmp/session" "$name" "$HOME/.vst3" "$plugin" "$@" </dev/null >"$tmp/session.log" 2>&1 \
        || { tail -n 15 "$tmp/session.log"; setup_failed "ardour7-lua could not make the session"; }
    [ -f "$tmp/session/$name.ardour" ] || setup_failed "ardour7-lua made no $tmp/session/$name.ardour"
}

# The Dummy backend is hidden unless asked for; with its state as the last one used and
# "try-autostart-engine", Ardour starts the engine with it instead of showing the audio/MIDI
# setup dialog. The ".a7" file says Ardour 7 has run here before, which skips its first-run
# wizard. The device is what the backend's inputs play: "Silence", "Pink Noise", "Sine Wave"...
write_ardour_config() { # [input device, default Silence]
    cat >"$XDG_CONFIG_HOME/ardour7/config" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="${1:-Silence}" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF
    touch "$XDG_CONFIG_HOME/ardour7/.a7"
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_x() {
    # The server writes the number of the free display it took to the descriptor it is given.
    Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq $((X_TIMEOUT * 10))); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    [ -s "$tmp/display" ] || setup_failed "Xvfb did not start within ${X_TIMEOUT}s (see $tmp/xvfb.log)"
    DISPLAY=:$(head -n 1 "$tmp/display")

    openbox >"$tmp/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq $((WM_TIMEOUT * 10))); do
        window_manager_running && break
        kill -0 "$openbox_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! window_manager_running; then
        local server name pid log state
        for server in "Xvfb $xvfb_pid xvfb" "openbox $openbox_pid openbox"; do
            read -r name pid log <<<"$server"
            kill -0 "$pid" 2>/dev/null && state="is running" || state="has exited"
            echo "$name $state; its log:"
            sed 's/^/  | /' "$tmp/$log.log"
        done
        setup_failed "openbox did not start on $DISPLAY within ${WM_TIMEOUT}s"
    fi
}

# Ardour runs in a process group of its own, so that the clean-up also ends whatever it starts.
# A subshell waits for it and keeps its exit status, which also keeps bash's own line about a
# crashed job out of what this script prints. It runs in $tmp/cores, where a core file goes
# when the caller allows them (ulimit -c) and the kernel's core pattern is a plain name.
# glibc prints its reason for an abort (a damaged heap) on stderr, into the log, as it has no
# terminal to print it on. A script sets ardour_gui_cpus (taskset's list, e.g. "6,7") to keep
# Ardour on those cores: timing faults show more readily on two cores than on many. A script
# puts options of Ardour's own in ardour_gui_options (e.g. -O, which keeps it off its
# processor-specific routines), and a library for Ardour alone to load first in
# ardour_gui_preload (watch_rings does).
start_ardour() { # session file
    mkdir -p "$tmp/cores"
    (
        cd "$tmp/cores" || exit
        LIBC_FATAL_STDERR_=1 ${ardour_gui_preload:+env LD_PRELOAD="$ardour_gui_preload"} ${ardour_gui_cpus:+taskset -c "$ardour_gui_cpus"} setsid ardour "${ardour_gui_options[@]}" "$1" </dev/null >"$tmp/ardour.log" 2>&1 &
        echo $! >"$tmp/ardour.pid"
        wait $!
        echo $? >"$tmp/ardour.status"
    ) 2>/dev/null &
    ardour_watch=$!
    for _ in $(seq 100); do [ -s "$tmp/ardour.pid" ] && break; sleep 0.1; done
    ardour_pid=$(cat "$tmp/ardour.pid" 2>/dev/null)
    [ -n "$ardour_pid" ] || setup_failed "Ardour did not start"
}

ardour_alive() { [ ! -e "$tmp/ardour.status" ]; }
# What glibc printed when it aborted the process: a damaged heap, a double free...
# Has Ardour load tools/ardour_ring_watch.c, built into the temporary folder: it reports each
# write past the end of a delay line's ring in Ardour's log as it happens, whether or not glibc
# ever notices the damage. Call it after ardour_gui_folder and before start_ardour.
watch_rings() {
    command -v gcc >/dev/null 2>&1 || setup_failed "'gcc' is not installed (it builds the ring watch)"
    gcc -O2 -shared -fPIC -o "$tmp/ardour_ring_watch.so" "$(dirname "${BASH_SOURCE[0]}")/ardour_ring_watch.c" -ldl -lpthread ||
        setup_failed "tools/ardour_ring_watch.c did not build"
    ardour_gui_preload=$tmp/ardour_ring_watch.so
}
ring_writes_seen() { grep -a -c '^RING WATCH: ' "$tmp/ardour.log"; }
# How many rings the watch looks at now (its last count in Ardour's log; 0 before its first).
rings_watched() { grep -a '^ring watch: [0-9]* blocks watched' "$tmp/ardour.log" | tail -n 1 | awk '{ print $3 + 0 }'; }

glibc_abort_message() {
    grep -a -m 1 -E '^(malloc|free|realloc|calloc|munmap_chunk|malloc_consolidate|_int_[a-z]+)\(\): |^(double free|corrupted|Fatal glibc error)|^\*\*\* .* \*\*\*' "$tmp/ardour.log"
}
ardour_exited() { # when
    wait "$ardour_watch"
    local status
    status=$(cat "$tmp/ardour.status")
    ardour_pid=""
    local how="status $status"
    [ "$status" -gt 128 ] && how="signal $((status - 128))"
    # GDK's report of an X error: what failed and which request.
    local x_error glibc
    x_error=$(grep -A1 "The error was" "$tmp/ardour.log" | tr -s ' \n' ' ' | sed 's/ *$//')
    glibc=$(glibc_abort_message)
    local said=${x_error}${x_error:+${glibc:+; }}${glibc}
    echo "Ardour exited $1 ($how, after $(elapsed) s)${said:+: $said}"
    [ -n "$ardour_gui_preload" ] && echo "it wrote past the end of a delay line's ring $(ring_writes_seen) times before"
    shot ardour-exited
    show_log
    [ -f "$tmp/cores/core" ] && echo "--- its core file: $tmp/cores/core"
    [ "$ardour_gui_keep_when_exited" = 1 ] && ardour_gui_keep=1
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

# Waits for Ardour's session window; sets main_window.
main_window=""
setup_dialog_shown() { [ -n "$(visible_window '^Audio/MIDI Setup$')" ]; }
wait_for_main_window() { # session name, timeout in seconds
    local pattern
    pattern="^$(regex_quote "$1") - Ardour"
    find_main_window() { main_window=$(visible_window "$pattern"); }
    wait_for "$2" find_main_window
    case $? in
        2) ardour_exited "while starting" ;;
        1) setup_dialog_shown && setup_failed "Ardour showed its audio/MIDI setup dialog instead of starting the Dummy backend"
           setup_failed "Ardour's window did not appear within ${2}s" ;;
    esac
}

show_mixer() {
    # Alt+M, Ardour's key for its mixer.
    xdotool windowactivate --sync "$main_window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+m
}

# The plug-in's rows in the strips: the patches of the row's colour of a row's size. Python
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
plugin_rows() { # prints "x y" of each row's centre, sorted by x, the largest first where two share an x
    import -window root -depth 8 ppm:- 2>/dev/null | "$python" -c "$mark_row_colour" |
        convert pgm:- -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
        awk -v minw="$ROW_MIN_WIDTH" -v maxw="$ROW_MAX_WIDTH" -v minh="$ROW_MIN_HEIGHT" -v maxh="$ROW_MAX_HEIGHT" '
            $NF == "gray(255)" {
                split($2, box, /[x+]/); split($3, centre, ",")
                if (box[1] >= minw && box[1] <= maxw && box[2] >= minh && box[2] <= maxh)
                    print int(centre[1] + 0.5), int(centre[2] + 0.5), $4
            }' | sort -k1,1n -k3,3nr | awk '{ print $1, $2 }'
}
# Sets rows_x and rows_y (arrays, left to right) when there are at least that many rows.
rows_x=() rows_y=()
find_plugin_rows() { # least number of rows
    rows_x=() rows_y=()
    local x y
    while read -r x y; do rows_x+=("$x"); rows_y+=("$y"); done < <(plugin_rows)
    [ "${#rows_x[@]}" -ge "$1" ]
}
# Shows the mixer and waits for it to show that many rows; sets rows_x and rows_y. Ardour can
# miss the mixer's key while it is still busy opening a large session: the key is pressed
# again while no row shows.
MIXER_KEY_REPEAT_SECONDS=5
wait_for_plugin_rows() { # number of rows
    local result tries=$(( (MIXER_TIMEOUT + MIXER_KEY_REPEAT_SECONDS - 1) / MIXER_KEY_REPEAT_SECONDS ))
    for _ in $(seq "$tries"); do
        show_mixer
        wait_for "$MIXER_KEY_REPEAT_SECONDS" find_plugin_rows "$1"
        result=$?
        [ "$result" -eq 1 ] && [ "${#rows_x[@]}" -eq 0 ] && continue
        [ "$result" -eq 1 ] && { wait_for "$MIXER_TIMEOUT" find_plugin_rows "$1"; result=$?; }
        break
    done
    case $result in
        2) ardour_exited "while showing the mixer" ;;
        1) [ "$1" -eq 1 ] && setup_failed "no plug-in row in the mixer strip within ${MIXER_TIMEOUT}s"
           setup_failed "${#rows_x[@]} plug-in rows in the mixer strips, not $1, within ${MIXER_TIMEOUT}s" ;;
    esac
}

# Deletes a plug-in as a person does in Ardour 7: a click on its row in the mixer strip selects
# it, and Delete removes it (the mixer's "delete-processors" in Ardour's key bindings, which asks
# nothing). Waits until there is a row fewer; sets rows_x and rows_y to the rows left.
DELETE_TIMEOUT=10
DELETE_CLICK_HOLD_SECONDS=0.1
delete_plugin() { # row's x, y, the number of rows before, what a failure is about, when an exit was
    local before=$3
    fewer_rows() { find_plugin_rows 0; [ "${#rows_x[@]}" -eq $(( before - 1 )) ]; }
    click_held "$1" "$2" "$DELETE_CLICK_HOLD_SECONDS"
    xdotool key --clearmodifiers Delete
    wait_for "$DELETE_TIMEOUT" fewer_rows
    case $? in
        2) ardour_exited "$5" ;;
        1) setup_failed "$4: ${#rows_x[@]} plug-in rows, not $(( before - 1 )), ${DELETE_TIMEOUT}s after a click on the row at ($1, $2) and Delete (shown: $(visible_window_names))" ;;
    esac
}
visible_window_names() { # of every window mapped with a name, for a report
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$id" 2>/dev/null; done |
        sort -u | paste -s -d ';' | sed 's/;/; /g'
}

# Saves the session as a person does, with Ctrl+S in Ardour's main window, and waits until
# Ardour has written it anew (it writes the new file under another name and renames it).
SAVE_TIMEOUT=30
save_session() { # session file, what a failure is about, when an exit was
    local file=$1 before
    before=$(stat -c '%i %.9Y' "$file" 2>/dev/null)
    written_anew() { [ "$(stat -c '%i %.9Y' "$file" 2>/dev/null)" != "$before" ] && tail -c 32 "$file" | grep -q '</Session>'; }
    xdotool windowactivate --sync "$main_window" >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+s
    wait_for "$SAVE_TIMEOUT" written_anew
    case $? in
        2) ardour_exited "$3" ;;
        1) setup_failed "$2: Ardour did not write $file within ${SAVE_TIMEOUT}s of Ctrl+S" ;;
    esac
}

# The editor's window: Ardour names it after the track and the plug-in.
editor_pattern() { # track name, plug-in name
    echo "^$(regex_quote "$1"): $(regex_quote "$2") \\(by "
}
# The plug-in draws into a window of its own, made on its own X connection and embedded in
# Ardour's (XEmbed), so it carries _XEMBED_INFO.
children() { xwininfo -children -id "$1" 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'; }
plugin_window() { # Ardour's window of the editor: prints the plug-in's own window in it once it is shown
    local child window
    for child in $(children "$1"); do
        for window in "$child" $(children "$child"); do
            xprop -id "$window" _XEMBED_INFO 2>/dev/null | grep -q ' = ' &&
                xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$window"; return 0; }
        done
    done
    return 1
}
# Opens a plug-in's editor with a double-click on its row in the mixer strip and waits until the
# plug-in's own window is shown inside Ardour's; sets editor_window and plugin_window_id.
OPEN_TIMEOUT=30
editor_window="" plugin_window_id=""
open_editor() { # row's x, y, editor_pattern's pattern, what a failure is about ("round 3"), when an exit was ("while ...")
    local pattern=$3
    find_editor_window() { editor_window=$(visible_window "$pattern"); }
    find_plugin_window() { plugin_window_id=$(plugin_window "$editor_window"); }
    editor_window="" plugin_window_id=""
    xdotool mousemove --sync "$1" "$2" click --repeat 2 --delay 80 1
    wait_for "$OPEN_TIMEOUT" find_editor_window
    case $? in
        2) ardour_exited "$5" ;;
        1) setup_failed "$4: the editor's window did not appear within ${OPEN_TIMEOUT}s of the double-click" ;;
    esac
    wait_for "$OPEN_TIMEOUT" find_plugin_window
    case $? in
        2) ardour_exited "$5" ;;
        1) setup_failed "$4: the plug-in's window did not appear inside Ardour's within ${OPEN_TIMEOUT}s" ;;
    esac
}
window_geometry() { # window: prints its absolute x, y, width and height
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { if (w) print x, y, w, h }'
}

# Where a box of the editor's layout table is on the screen: the editor draws its canvas scaled
# to the plug-in's window, so a box scales with that window. A box's numbers are written as
# numbers or as the names of numbers in the table, and a name may stand for a filmstrip's frame
# size.
project_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
EDITOR_LAYOUT=$project_folder/ui/product/MorvekEditorLayout.h
EDITOR_FILMSTRIPS=$project_folder/resources/MorvekFilmstrips.h
layout_number() { # a number, or the name of one in the layout table: prints the number
    local value=$1 size
    [[ $value =~ ^[0-9]+$ ]] || value=$(sed -n "s/.*[ ,]$1 = \([^,;]*\)[,;].*/\1/p" "$EDITOR_LAYOUT")
    if [[ $value =~ ^MorvekFilmstrips::([A-Za-z]+)\.frame(Width|Height)$ ]]; then
        size=$(sed -n "s/.*Strip ${BASH_REMATCH[1]} { *\([0-9]*\), *\([0-9]*\),.*/\1 \2/p" "$EDITOR_FILMSTRIPS")
        [ "${BASH_REMATCH[2]}" = Width ] && value=${size% *} || value=${size#* }
    fi
    [[ $value =~ ^[0-9]+$ ]] && echo "$value"
}
editor_box() { # the plug-in's window, a box's name: prints its centre's x and y, and its left, top, width and height
    local canvas box=() i win_x win_y win_w
    canvas=$(layout_number canvasWidth) || return 1
    read -r -a box < <(sed -n "s/.*Box $2 { *\([^,]*\), *\([^,]*\), *\([^,]*\), *\([^ }]*\) *}.*/\1 \2 \3 \4/p" "$EDITOR_LAYOUT")
    [ "${#box[@]}" -eq 4 ] || return 1
    for i in 0 1 2 3; do box[i]=$(layout_number "${box[i]}") || return 1; done
    read -r win_x win_y win_w _ < <(window_geometry "$1")
    [ -n "$win_w" ] || return 1
    awk -v cw="$canvas" -v bx="${box[0]}" -v by="${box[1]}" -v bw="${box[2]}" -v bh="${box[3]}" \
        -v wx="$win_x" -v wy="$win_y" -v ww="$win_w" 'BEGIN { s = ww / cw
            printf "%d %d %d %d %d %d\n", wx + (bx + bw / 2) * s, wy + (by + bh / 2) * s, wx + bx * s, wy + by * s, bw * s, bh * s }'
}

# Where the window manager draws the close button: the last in the title bar (openbox's
# "NLIMC" layout), a square as high as the title bar, at the frame's right edge. The numbers
# are the window's own place and size and the frame's extents around it.
close_button() { # window: prints x y
    local x y w right top
    read -r x y w _ < <(window_geometry "$1")
    # left, right, top, bottom
    IFS=', ' read -r _ right top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.* = //p')
    [ -n "$w" ] && [ -n "$top" ] || return 1
    echo $(( x + w + right - top / 2 - 1 )) $(( y - top / 2 ))
}

# A person holds a mouse button down for a moment in a click. xdotool's --sync waits for the
# pointer to move, which it never does when it is there already (xdotool then gives up after
# about 15 s).
click_held() { # x, y, seconds held
    local sync=--sync
    [ "$(xdotool getmouselocation 2>/dev/null | cut -d ' ' -f 1-2)" = "x:$1 y:$2" ] && sync=""
    xdotool mousemove $sync "$1" "$2" mousedown 1 sleep "$3" mouseup 1
}

# Closes an editor with a click on the close button in its title bar and waits until it is gone.
# A person holds the button down for a moment in the click, and that matters: the press gives
# the window the keyboard focus (openbox focuses on the press and closes on the release), Ardour
# passes the focus on to the plug-in's window, and the plug-in reads that while its window is
# being taken down. An instant click on a window that never had the focus did not take Ardour
# down in 87 rounds.
CLOSE_TIMEOUT=10
CLOSE_CLICK_HOLD_SECONDS=0.12
close_editor() { # Ardour's window of the editor, editor_pattern's pattern, what a failure is about ("round 3"), when an exit with it open was ("with ..."), when an exit after it was ("after ...")
    local pattern=$2 close_x close_y
    editor_window_gone() { [ -z "$(visible_window "$pattern")" ]; }
    read -r close_x close_y < <(close_button "$1") ||
        { ardour_alive || ardour_exited "$4"; setup_failed "$3: cannot tell where the close button of window $1 is"; }
    click_held "$close_x" "$close_y" "$CLOSE_CLICK_HOLD_SECONDS"
    wait_for "$CLOSE_TIMEOUT" editor_window_gone
    case $? in
        2) ardour_exited "$5" ;;
        1) setup_failed "$3: the editor's window was still there ${CLOSE_TIMEOUT}s after a click on its close button at ($close_x, $close_y)" ;;
    esac
}

#!/usr/bin/env bash
# Switches a plug-in between two states that report different latencies, from its editor in
# Ardour 7's GUI, the way a person does, while audio plays through many instances, and says
# how many switches Ardour survived.
#
# On a private X server (Xvfb) under a window manager (openbox), with a private HOME: a copy of
# the bundle in $HOME/.vst3, an Ardour session with stereo audio tracks, each with the plug-in
# before the fader, its inputs on system:capture_1/2 and input monitoring on; Ardour on that
# session with the Dummy audio backend at 48 kHz playing "Pink Noise" into those inputs, the
# mixer shown and the first track's editor opened by a double-click on its row in the strip.
# Then, every interval, one switch, alternately to the second state and back:
#   Kestrune Morvek: a click on Sizzle's mode box, a look at the list (the tick must be on the
#     mode the last switch chose, read from a screenshot), a click on the other mode. Sizzle is
#     at 60 % with its stage on; the modes are "Crush" (latency 0) and "Grit" (239 samples, told
#     to Ardour as 240 on a processor with AVX-512), or, as a control, "Crush" and "Exciter"
#     (both 0).
#   Latency Switch (the test plug-in, tests/latency-switch): a click on its one toggle in JUCE's
#     generic editor (off: latency 0, on: 239, or what LATENCY_SWITCH_SAMPLES names), the
#     toggle's state read from a screenshot first.
# Before each switch, and after the last, Ardour's own latency button above the plug-in's window
# must show whether the state the plug-in is in has latency ("0", or a number and "spl"); after the last
# switch the state is read once more.
# With ARDOUR_SWITCH_VIA=osc the editor stays closed and each switch is a message to Ardour's
# OSC surface (/strip/plugin/parameter, the first track's plug-in, on loopback), as a control
# surface or a script would send it; the editor is opened after the last switch to read the
# state and the latency there.
#
# usage: tools/ardour_switch_modes.sh [.vst3 bundle] [switches]
#   bundle default: the build's VST3 of the plug-in ARDOUR_SWITCH_PLUGIN names (the test
#   plug-in's is built first when the build folder has none)
#   switches default: 20
# Prints a line per switch and a verdict: "Ardour still running after N switches" (exit status
# 0), or "Ardour exited after switch K (signal 6, ...): malloc(): corrupted top size" with what
# glibc printed and the end of Ardour's log (exit status 1; the temporary folder is then kept:
# Ardour's log, screenshots, a core file where the system writes one); exit status 2 when the
# run could not get that far or a switch did not take (a "SETUP FAILED: ..." line says where).
#
# Environment:
#   ARDOUR_SWITCH_PLUGIN=morvek|latency-switch  which plug-in, and so which switch (default morvek)
#   ARDOUR_SWITCH_PAIR=grit|exciter     Morvek's modes: Crush <-> Grit (default) or Crush <-> Exciter
#   ARDOUR_SWITCH_VIA=editor|osc        switch from the plug-in's editor (default) or through OSC
#   ARDOUR_SWITCH_TRACKS=<n>            tracks, each with an instance (default 8)
#   ARDOUR_SWITCH_INTERVAL=<seconds>    from one switch to the next, fractions too (default 2; a
#                                       switch waits for Ardour's list, so an interval shorter
#                                       than that wait means back to back)
#   ARDOUR_SWITCH_CPUS=<list>           keeps Ardour on these cores (taskset's list, e.g. 6,7)
#   ARDOUR_SWITCH_ARDOUR_OPTIONS=<opts> Ardour's own options, e.g. -O (no processor-specific routines)
#   ARDOUR_SWITCH_WATCH_RINGS=1         Ardour loads tools/ardour_ring_watch.c, which tells of every
#                                       write past the end of a delay line's ring as it happens; the
#                                       run fails when there was one, even if Ardour is still running
#   ARDOUR_SWITCH_SHOT_EVERY=<n>        a screenshot after every n-th switch (default 10)
#   ARDOUR_SWITCH_KEEP=1                keeps the temporary folder in any case
#   ARDOUR_SWITCH_START_TIMEOUT=<s>     the limit for Ardour's start-up (default 180)
# Core files: the script allows them (ulimit -c unlimited); the kernel writes one into the
# folder's cores/ when its core_pattern is a plain file name.
set -u -o pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
here=$root/tools
source "$here/ardour_gui.sh"

which_plugin=${ARDOUR_SWITCH_PLUGIN:-morvek}
case $which_plugin in
    morvek) default_bundle=$root/build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune\ Morvek.vst3 ;;
    latency-switch) default_bundle=$root/build/tests/latency-switch/LatencySwitch_artefacts/Release/VST3/Latency\ Switch.vst3 ;;
    *) setup_failed "ARDOUR_SWITCH_PLUGIN must be morvek or latency-switch, not '$which_plugin'" ;;
esac
bundle=${1:-$default_bundle}
bundle=${bundle%/}
# The test plug-in is not part of the build's default targets: the first run builds it.
if [ "$which_plugin" = latency-switch ] && [ "$bundle" = "$default_bundle" ] && [ ! -d "$bundle" ] && [ -f "$root/build/build.ninja" ]; then
    echo "building the test plug-in (cmake --build build --target LatencySwitch_VST3)"
    cmake --build "$root/build" --target LatencySwitch_VST3 >/dev/null || setup_failed "the test plug-in did not build"
fi
switches=${2:-20}

ardour_gui_keep=${ARDOUR_SWITCH_KEEP:-0}
ardour_gui_keep_when_exited=1
ardour_gui_cpus=${ARDOUR_SWITCH_CPUS:-}
read -r -a ardour_gui_options <<<"${ARDOUR_SWITCH_ARDOUR_OPTIONS:-}"
START_TIMEOUT=${ARDOUR_SWITCH_START_TIMEOUT:-180}
INTERVAL=${ARDOUR_SWITCH_INTERVAL:-2}
TRACKS=${ARDOUR_SWITCH_TRACKS:-8}
PAIR=${ARDOUR_SWITCH_PAIR:-grit}
VIA=${ARDOUR_SWITCH_VIA:-editor}
SHOT_EVERY=${ARDOUR_SWITCH_SHOT_EVERY:-10}
LIST_TIMEOUT=10
# A person holds the button down for a moment in a click and looks at a list before picking
# from it.
CLICK_HOLD_SECONDS=0.1
LOOK_SECONDS=0.25
SESSION_NAME="switch-modes"
TRACK_NAME=Track

[[ $switches =~ ^[1-9][0-9]*$ ]] || setup_failed "the number of switches must be a whole number above 0, not '$switches'"
[[ $TRACKS =~ ^[1-9][0-9]*$ ]] && [ "$TRACKS" -le 10 ] || setup_failed "ARDOUR_SWITCH_TRACKS must be a whole number from 1 to 10 (the strips must fit on the screen)"
[[ $INTERVAL =~ ^[0-9]*\.?[0-9]+$ ]] || setup_failed "ARDOUR_SWITCH_INTERVAL must be a number of seconds"
[ "$VIA" = editor ] || [ "$VIA" = osc ] || setup_failed "ARDOUR_SWITCH_VIA must be editor or osc, not '$VIA'"
[[ $SHOT_EVERY =~ ^[1-9][0-9]*$ ]] || setup_failed "ARDOUR_SWITCH_SHOT_EVERY must be a whole number above 0"
[[ $START_TIMEOUT =~ ^[1-9][0-9]*$ ]] || setup_failed "ARDOUR_SWITCH_START_TIMEOUT must be a whole number of seconds"
[ -d "$bundle" ] && [[ $bundle == *.vst3 ]] || setup_failed "'$bundle' is not a .vst3 bundle (build it first?)"
[ -z "$ardour_gui_cpus" ] || command -v taskset >/dev/null 2>&1 || setup_failed "'taskset' is not installed"
ardour_gui_require

# ---- the two plug-ins' switches. Each gives the session's settings, the two states (the first
# is the one the session starts in), the latency each reports at 48 kHz and the value of the
# parameter that sets it (in Ardour's 0 to 1), and three steps: find_switch (once the editor is
# shown), switch_state <switch> <from> <to> (reads that the state is <from>, then switches to
# <to>) and check_state <state>.
case $which_plugin in
morvek)
    case $PAIR in
        grit) states=(Crush Grit) latencies=(0 239) values=(0.5 0) ;;
        exciter) states=(Crush Exciter) latencies=(0 0) values=(0.5 1) ;;
        *) setup_failed "ARDOUR_SWITCH_PAIR must be grit or exciter, not '$PAIR'" ;;
    esac
    # The list's items, in its order.
    mode_items=(Grit Crush Exciter)
    settings=("Sizzle=0.6" "Sizzle - Bypass=1" "Sizzle - Mode=0.5")
    switch_parameter="Sizzle - Mode"
    ;;
latency-switch)
    states=(Off On) latencies=(0 239) values=(0 1)
    settings=("Latency=0")
    switch_parameter="Latency"
    ;;
esac

mode_index() { # mode: its place in the list
    local i
    for i in "${!mode_items[@]}"; do [ "${mode_items[$i]}" = "$1" ] && { echo "$i"; return; }; done
}

# Sizzle's mode box, from the editor's layout table.
mode_box_x="" mode_box_y=""
morvek_find_switch() {
    read -r mode_box_x mode_box_y _ < <(editor_box "$plugin_window_id" sizzleModeBox) ||
        setup_failed "cannot read the canvas width and Sizzle's mode box from $EDITOR_LAYOUT"
    read -r _ _ win_w _ < <(window_geometry "$plugin_window_id")
    echo "Sizzle's mode box is at ($mode_box_x, $mode_box_y) (the editor is ${win_w} px wide)"
}

# The list is a window of the plug-in's own named "menu", its items one below the other, each
# as high as a third of it. The ticked item has a bright tick left of its text.
menu_window=""
find_menu() { menu_window=$(visible_window '^menu$'); }
menu_gone() { [ -z "$(visible_window '^menu$')" ]; }
ticked_item='
import re, sys
items = int(sys.argv[1])
data = sys.stdin.buffer.read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
width, height = int(header[1]), int(header[2])
pixels = data[header.end():]
def bright(x, y):
    i = 3 * (y * width + x)
    return min(pixels[i:i + 3]) > 200
counts = []
for item in range(items):
    top, bottom = item * height // items, (item + 1) * height // items
    counts.append(sum(bright(x, y) for y in range(top + 3, bottom - 3) for x in range(3, min(22, width))))
ticked = [i for i, c in enumerate(counts) if c >= 4]
print(ticked[0] if len(ticked) == 1 else "none")
'
open_mode_list() { # switch number, for the messages
    click_held "$mode_box_x" "$mode_box_y" "$CLICK_HOLD_SECONDS"
    wait_for "$LIST_TIMEOUT" find_menu
    case $? in
        2) ardour_exited "$(after_switch "$1")with Sizzle's mode list opening" ;;
        1) setup_failed "switch $1: Sizzle's mode list did not open within ${LIST_TIMEOUT}s of a click at ($mode_box_x, $mode_box_y)" ;;
    esac
    wait_for "$LOOK_SECONDS" false
    [ $? -eq 2 ] && ardour_exited "$(after_switch "$1")with Sizzle's mode list open"
    read -r menu_x menu_y menu_w menu_h < <(window_geometry "$menu_window")
    [ -n "${menu_h:-}" ] || { ardour_alive || ardour_exited "$(after_switch "$1")with Sizzle's mode list open"; setup_failed "switch $1: cannot tell where Sizzle's mode list is"; }
}
list_ticked() { # prints the mode ticked in the open list
    local index
    index=$(import -window root -crop "${menu_w}x${menu_h}+${menu_x}+${menu_y}" -depth 8 ppm:- 2>/dev/null | "$python" -c "$ticked_item" "${#mode_items[@]}")
    [ "$index" = none ] && echo none || echo "${mode_items[$index]}"
}
pick_mode() { # switch number, mode
    local index
    index=$(mode_index "$2")
    click_held $(( menu_x + menu_w / 2 )) $(( menu_y + menu_h * (2 * index + 1) / (2 * ${#mode_items[@]}) )) "$CLICK_HOLD_SECONDS"
    wait_for "$LIST_TIMEOUT" menu_gone
    case $? in
        2) ardour_exited "after switch $1" ;;
        1) setup_failed "switch $1: Sizzle's mode list was still open ${LIST_TIMEOUT}s after a click on \"$2\"" ;;
    esac
}
morvek_check_open_list() { # switch number, expected mode
    local ticked
    ticked=$(list_ticked)
    [ "$ticked" = "$2" ] && return 0
    ardour_alive || ardour_exited "$(after_switch "$1")with Sizzle's mode list open"
    shot "switch-$1-list-wrong"
    setup_failed "switch $1: Sizzle's mode list shows \"$ticked\" ticked, not \"$2\""
}
morvek_switch_state() { # switch number, from, to
    open_mode_list "$1"
    morvek_check_open_list "$1" "$2"
    [ "$1" -le 2 ] && shot_in_background "switch-$1-list-open"
    pick_mode "$1" "$3"
}
morvek_check_state() { # mode
    open_mode_list "$switches"
    morvek_check_open_list "$switches" "$1"
    shot "end-list-open"
    # The mode already chosen: the list closes and nothing changes.
    pick_mode "$switches" "$1"
}

# JUCE's generic editor lists the parameters in a tree: a row of 40 px for the one parameter,
# indented by 20 px, its name in the next 100 px, then, 8 px further, the toggle button 20 px
# high, whose tick box (16 px wide) starts 4 px into it: the box's centre is 140 px from the
# window's left and 20 px from its top (measured in a screenshot). Inside that box only the tick
# is bright: its outline is a mid grey.
TOGGLE_BOX_X=140 TOGGLE_BOX_Y=20 TOGGLE_INSIDE=8
toggle_x="" toggle_y=""
latency_switch_find_switch() {
    read -r win_x win_y _ < <(window_geometry "$plugin_window_id")
    toggle_x=$(( win_x + TOGGLE_BOX_X )) toggle_y=$(( win_y + TOGGLE_BOX_Y ))
    echo "the Latency toggle is at ($toggle_x, $toggle_y)"
}
bright_pixels='
import re, sys
data = sys.stdin.buffer.read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
pixels = data[header.end():]
print(sum(min(pixels[i:i + 3]) > 160 for i in range(0, len(pixels), 3)))
'
toggle_state() { # prints On or Off
    local size=$TOGGLE_INSIDE count
    count=$(import -window root -crop "${size}x${size}+$(( toggle_x - size / 2 ))+$(( toggle_y - size / 2 ))" -depth 8 ppm:- 2>/dev/null |
        "$python" -c "$bright_pixels")
    [ "${count:-0}" -ge 4 ] && echo On || echo Off
}
toggle_state_is() { [ "$(toggle_state)" = "$1" ]; }
# The toggle repaints a moment after a click; a state that is not there within this long is not
# coming.
TOGGLE_REPAINT_TIMEOUT=3
latency_switch_check_state() { # state, [switch number]
    wait_for "$TOGGLE_REPAINT_TIMEOUT" toggle_state_is "$1"
    case $? in
        2) ardour_exited "$(after_switch "${2:-$switches}")with the editor open" ;;
        1) shot "toggle-wrong"
           setup_failed "switch ${2:-$switches}: the Latency toggle shows $(toggle_state), not $1" ;;
    esac
}
latency_switch_switch_state() { # switch number, from, to
    latency_switch_check_state "$2" "$1"
    [ "$1" -le 2 ] && shot_in_background "switch-$1-before"
    click_held "$toggle_x" "$toggle_y" "$CLICK_HOLD_SECONDS"
}

# Ardour shows the latency it was told in a button of its own above the plug-in's window: "0",
# or the number of samples and "spl". Nothing bright stands right of the "0", where the longer
# text goes on (measured in a screenshot: 56 to 86 px right of the plug-in's window, 9 to 25
# px above it).
host_latency_shown() { # prints 0, or "more" when Ardour shows more than that
    local count
    read -r win_x win_y _ < <(window_geometry "$plugin_window_id")
    count=$(import -window root -crop "30x16+$(( win_x + 56 ))+$(( win_y - 25 ))" -depth 8 ppm:- 2>/dev/null |
        "$python" -c "$bright_pixels")
    [ "${count:-0}" -ge 4 ] && echo more || echo 0
}
host_latency_is() { [ "$(host_latency_shown)" = "$1" ]; }
# Ardour updates that button a moment after the plug-in reports.
LATENCY_SHOWN_TIMEOUT=3
check_host_latency() { # switch number, state
    local expected=0 i
    for i in 0 1; do [ "${states[$i]}" = "$2" ] && [ "${latencies[$i]}" -gt 0 ] && expected="more"; done
    wait_for "$LATENCY_SHOWN_TIMEOUT" host_latency_is "$expected"
    case $? in
        2) ardour_exited "$(after_switch "$1")with the editor open" ;;
        1) shot "latency-wrong"
           setup_failed "switch $1: with the plug-in in \"$2\" Ardour's latency button shows $( [ "$expected" = 0 ] && echo "more than 0" || echo "0" )" ;;
    esac
}

after_switch() { [ "$1" -gt 1 ] && echo "after switch $(( $1 - 1 )), "; }

# ---- the switch through Ardour's OSC surface. Ardour writes the address it listens on into
# the file osc_url of its configuration folder when that file exists.
osc_message='
import socket, struct, sys
def padded(text):
    return text + b"\0" * (4 - len(text) % 4)
port, strip, plugin, parameter, value = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
message = padded(b"/strip/plugin/parameter") + padded(b",iiif") + struct.pack(">iiif", strip, plugin, parameter, value)
socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(message, ("127.0.0.1", port))
'
osc_port="" osc_parameter=""
enable_osc() {
    local session=$tmp/session/$SESSION_NAME.ardour
    sed -i 's|<Protocol name="Open Sound Control (OSC)" active="0"/>|<Protocol name="Open Sound Control (OSC)" active="1"/>|' "$session"
    grep -q '<Protocol name="Open Sound Control (OSC)" active="1"/>' "$session" || setup_failed "cannot switch Ardour's OSC surface on in $session"
    : >"$XDG_CONFIG_HOME/ardour7/osc_url"
    # counted from 1 in OSC
    osc_parameter=$(sed -n "s/^parameter '$switch_parameter' is index \([0-9]*\)$/\1/p" "$tmp/session.log")
    [ -n "$osc_parameter" ] || setup_failed "the session's log does not say which index '$switch_parameter' has"
    osc_parameter=$(( osc_parameter + 1 ))
}
osc_listening() { osc_port=$(sed -n 's|^osc\.udp://.*:\([0-9]*\)/*$|\1|p' "$XDG_CONFIG_HOME/ardour7/osc_url"); [ -n "$osc_port" ]; }
osc_switch_state() { # switch number, from, to
    local i value
    for i in 0 1; do [ "${states[$i]}" = "$3" ] && value=${values[$i]}; done
    "$python" -c "$osc_message" "$osc_port" 1 1 "$osc_parameter" "$value" || setup_failed "switch $1: cannot send Ardour an OSC message"
}

open_first_editor() { # words before "while opening ..." in a report of an exit
    open_editor "${rows_x[0]}" "${rows_y[0]}" "$(editor_pattern "$TRACK_NAME 1" "$plugin")" \
        "the first track's editor" "$1while opening the first track's editor"
    # Let the editor settle (its first paint, the window manager's placing) before the first click.
    wait_for 1 false
    [ $? -eq 2 ] && ardour_exited "$1with the first track's editor open"
    "${which_plugin//-/_}_find_switch"
    shot editor-open
}

ulimit -c unlimited 2>/dev/null
ardour_gui_folder ardour-switch-modes
private_home
install_bundle "$bundle"
make_session "$SESSION_NAME" "$TRACK_NAME" "$TRACKS" "${settings[@]}"
write_ardour_config "Pink Noise"
[ "$VIA" = osc ] && enable_osc
start_x
[ "${ARDOUR_SWITCH_WATCH_RINGS:-0}" = 1 ] && watch_rings
start_ardour "$tmp/session/$SESSION_NAME.ardour"
wait_for_main_window "$SESSION_NAME" "$START_TIMEOUT"
echo "Ardour is up with '$plugin' on $TRACKS stereo tracks playing pink noise ($(elapsed) s)"
shot ardour-started

wait_for_plugin_rows "$TRACKS"
echo "the plug-in's rows in the mixer strips are at x = ${rows_x[*]}, y = ${rows_y[0]}"
shot mixer

if [ "$VIA" = osc ]; then
    wait_for 10 osc_listening
    case $? in
        2) ardour_exited "while starting its OSC surface" ;;
        1) setup_failed "Ardour wrote no OSC address into $XDG_CONFIG_HOME/ardour7/osc_url within 10s" ;;
    esac
    echo "Ardour's OSC surface listens on port $osc_port; '$switch_parameter' is its parameter $osc_parameter"
else
    open_first_editor ""
fi

echo "switching ${states[0]} <-> ${states[1]} every ${INTERVAL} s, $switches times, from the $( [ "$VIA" = osc ] && echo "OSC surface" || echo "editor" )"
start_ms=$(now_ms)
for switch in $(seq "$switches"); do
    from=${states[$(( (switch + 1) % 2 ))]} to=${states[$(( switch % 2 ))]}
    # Each switch starts on the beat, however long the last one took.
    due_ms=$(awk -v start="$start_ms" -v k="$switch" -v interval="$INTERVAL" 'BEGIN { printf "%.0f", start + (k - 1) * interval * 1000 }')
    wait_ms=$(( due_ms - $(now_ms) ))
    if [ "$wait_ms" -gt 0 ]; then
        wait_for "$(awk -v ms="$wait_ms" 'BEGIN { print ms / 1000 }')" false
        [ $? -eq 2 ] && ardour_exited "after switch $(( switch - 1 ))"
    fi
    ardour_alive || ardour_exited "after switch $(( switch - 1 ))"
    if [ "$VIA" = osc ]; then
        osc_switch_state "$switch" "$from" "$to"
    else
        check_host_latency "$switch" "$from"
        "${which_plugin//-/_}_switch_state" "$switch" "$from" "$to"
    fi
    echo "switch $switch: $from -> $to ($(( $(now_ms) - start_ms )) ms); Ardour still running"
    if [ $(( switch % SHOT_EVERY )) -eq 0 ]; then
        shot_in_background "switch-$switch"
    fi
done
# A last interval, for an exit that the last switch sets off.
wait_for "$INTERVAL" false
[ $? -eq 2 ] && ardour_exited "after switch $switches"
[ "$VIA" = osc ] && open_first_editor "after switch $switches, "
check_host_latency $(( switches + 1 )) "${states[$(( switches % 2 ))]}"
"${which_plugin//-/_}_check_state" "${states[$(( switches % 2 ))]}"
wait_for 1 false
[ $? -eq 2 ] && ardour_exited "after switch $switches"

shot end
echo "Ardour still running after $switches switches ($(elapsed) s)"
if [ -n "$ardour_gui_preload" ]; then
    rings=$(rings_watched)
    # a watch that saw no ring could not have seen a write past one
    [ "${rings:-0}" -gt 0 ] || setup_failed "the ring watch was looking at no delay line's ring (not loaded?)"
    writes=$(ring_writes_seen)
    if [ "$writes" -gt 0 ]; then
        echo "but Ardour wrote past the end of a delay line's ring $writes times (the RING WATCH lines of $tmp/ardour.log)"
        ardour_gui_keep=1
        exit 1
    fi
    echo "and wrote past the end of none of the $rings rings watched"
fi
exit 0

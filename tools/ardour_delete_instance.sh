#!/usr/bin/env bash
# Deletes one of two instances of the plug-in in Ardour 7's GUI the way a person does, and says
# whether the other instance's editor still repaints and still takes the mouse.
#
# Each case runs in an Ardour of its own, on a private X server (Xvfb, a screen large enough for
# two editors side by side under the mixer's strips) under a window manager (openbox), with a
# private HOME: a copy of the bundle in $HOME/.vst3, a session with two stereo tracks ("Track 1"
# and "Track 2"), each with the plug-in before the fader, playing the Dummy backend's "Pink
# Noise"; Ardour's window moved to the screen's top left and the mixer shown. Both editors are
# opened by a double-click on their rows in the mixer strips and set side by side below the
# strips. Then one instance is deleted: its row clicked, Delete pressed (Ardour asks nothing).
# The session is saved (Ctrl+S), the surviving editor's area is taken in a screenshot, the Punch
# knob in it is dragged up, the area is taken again and the session saved again. A case passes
# when Ardour survived, the knob's area shows a different picture after the drag and Punch's
# saved value moved, both Ardour's (the track's Punch control) and the plug-in's own (its state,
# which Ardour keeps in the session as a base64 chunk).
# The cases:
#   first          delete Track 1's instance, its editor open; drag in Track 2's
#   second         delete Track 2's instance, its editor open; drag in Track 1's
#   second-closed  close Track 2's editor first (its close button), then delete Track 2's
#                  instance; drag in Track 1's
#   first-closed   the same with the tracks' roles swapped
#
# usage: tools/ardour_delete_instance.sh [.vst3 bundle] [runs of each case]
#   bundle default: build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3
#   runs default: 1 (the cases take turns: first, second, second-closed, first, ...)
# Prints what each case does, a line per case with its verdict, and a table of them all. Exit
# status 0 when every case passed; 1 when one failed (the surviving editor did not change or its
# value did not move, or Ardour exited: the table and the case's lines say which and how; the
# case's temporary folder, with its screenshots, session and Ardour's log, is then kept); 2 when
# a case could not get that far and none failed (a "SETUP FAILED: ..." line says where).
#
# Environment:
#   ARDOUR_DELETE_CASES="<case> ..."  which cases, in turn (default "first second second-closed")
#   ARDOUR_DELETE_CPUS=<list>         keeps Ardour on these cores (taskset's list, e.g. 6,7)
#   ARDOUR_DELETE_KEEP=1              keeps every case's temporary folder
#   ARDOUR_DELETE_START_TIMEOUT=<s>   the limit for Ardour's start-up (default 180)
set -u -o pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
here=$root/tools
source "$here/ardour_gui.sh"

bundle=${1:-$root/build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3}
bundle=${bundle%/}
runs=${2:-1}
read -r -a cases <<<"${ARDOUR_DELETE_CASES:-first second second-closed}"
START_TIMEOUT=${ARDOUR_DELETE_START_TIMEOUT:-180}
ardour_gui_cpus=${ARDOUR_DELETE_CPUS:-}

# Two editors of 1170 x 632 (the plug-in's default size and Ardour's bar above it) side by side,
# below Ardour's window of 1348 x 713 at the top left, whose strips' rows must stay in sight.
SCREEN=2560x1440x24
EDITOR_TOP=780 EDITOR_LEFTS=(0 1290)
# A person looks at an editor before using it, and at the result after.
LOOK_SECONDS=1
KNOB=punchKnob
# Punch as Ardour names its control, and as the plug-in's state names it.
CONTROL_NAME=Punch STATE_NAME=paramPunch
# Up, from Punch's 0: about a third of its travel at the editor's default size.
DRAG_PIXELS=60 DRAG_STEPS=6
# The knob's pointer and arc move over hundreds of pixels in such a drag; a hint or the pointer's
# shadow would not pass this.
KNOB_CHANGED_PIXELS=50
SESSION_NAME=delete-instance
TRACK_NAME=Track
TRACKS=2

[[ $runs =~ ^[1-9][0-9]*$ ]] || setup_failed "the number of runs must be a whole number above 0, not '$runs'"
[ "${#cases[@]}" -gt 0 ] || setup_failed "ARDOUR_DELETE_CASES names no case"
for case in "${cases[@]}"; do
    [[ $case =~ ^(first|second)(-closed)?$ ]] || setup_failed "'$case' is not a case: first, second, first-closed or second-closed"
done
[[ $START_TIMEOUT =~ ^[1-9][0-9]*$ ]] || setup_failed "ARDOUR_DELETE_START_TIMEOUT must be a whole number of seconds"
[ -d "$bundle" ] && [[ $bundle == *.vst3 ]] || setup_failed "'$bundle' is not a .vst3 bundle (build it first?)"
[ -z "$ardour_gui_cpus" ] || command -v taskset >/dev/null 2>&1 || setup_failed "'taskset' is not installed"
ardour_gui_require compare

# Punch as saved in the session file, for each track with the plug-in: "track<TAB>Ardour's
# control<TAB>the plug-in's state". Ardour keeps a VST3's parameters as controls of the plug-in's
# processor (<Controllable name=... value=...>, 0 to 1) and the plug-in's own state as a base64
# chunk (<vst3><chunk>), in which this plug-in writes its parameters in XML, in their units.
saved_values='
import base64, re, sys, xml.etree.ElementTree as tree
session, control_name, state_name = sys.argv[1:4]
for route in tree.parse(session).getroot().iter("Route"):
    for processor in route.iter("Processor"):
        if processor.get("type") != "vst3":
            continue
        control = [c.get("value") for c in processor.iter("Controllable") if c.get("name") == control_name]
        chunk = processor.find("vst3/chunk")
        state = re.search(r"<PARAM id=\"%s\" value=\"([^\"]*)\"" % state_name,
                          base64.b64decode(chunk.text or "").decode("latin-1")) if chunk is not None else None
        print("%s\t%s\t%s" % (route.get("name"), control[0] if control else "none", state[1] if state else "none"))
'
# Sets saved_control and saved_state to the survivor's values; the deleted track must hold no
# plug-in any more.
saved_control="" saved_state=""
read_saved_values() { # what a failure is about
    local lines track control state found=0
    lines=$("$python" -c "$saved_values" "$session_file" "$CONTROL_NAME" "$STATE_NAME" 2>&1) ||
        setup_failed "$1: cannot read $session_file: $lines"
    while IFS=$'\t' read -r track control state; do
        [ "$track" = "$deleted_track" ] && setup_failed "$1: the saved session still holds $deleted_track's instance"
        [ "$track" = "$kept_track" ] && { saved_control=$control saved_state=$state found=1; }
    done <<<"$lines"
    [ "$found" = 1 ] || setup_failed "$1: the saved session holds no instance on $kept_track"
    [ "$saved_control" != none ] && [ "$saved_state" != none ] ||
        setup_failed "$1: the saved session has no $CONTROL_NAME for $kept_track's instance (control $saved_control, state $saved_state)"
}

# A screenshot of the surviving editor's area, as the screen shows it; sets area_shot to its file.
area_shot=""
editor_area() { # name
    shot_count=$((shot_count + 1))
    area_shot=$tmp/shots/$(printf %02d "$shot_count")-$1.png
    import -window root -crop "${kept_w}x${kept_h}+${kept_x}+${kept_y}" +repage "$area_shot" >/dev/null 2>&1
}
changed_pixels() { # picture, picture, [the part compared, WxH+X+Y]
    compare -metric AE ${3:+-extract "$3"} "$1" "$2" null: 2>&1 | awk '{ printf "%d\n", $1 }'
}
# The pointer rests right of Ardour's window, above the editors, where nothing shows a hint.
away_from_the_editors() { xdotool mousemove $(( ${SCREEN%%x*} - 1 )) $(( EDITOR_TOP / 2 )) 2>/dev/null; }

# Opens a track's editor from its row and sets it at its place; sets its window's variables.
open_placed_editor() { # track number (1 or 2)
    local track=$1 x y w h
    open_editor "${rows_x[$(( track - 1 ))]}" "${rows_y[$(( track - 1 ))]}" "$(editor_pattern "$TRACK_NAME $track" "$plugin")" \
        "$TRACK_NAME $track's editor" "while opening $TRACK_NAME $track's editor"
    xdotool windowmove --sync "$editor_window" "${EDITOR_LEFTS[$(( track - 1 ))]}" "$EDITOR_TOP" >/dev/null 2>&1
    wait_for "$LOOK_SECONDS" false
    [ $? -eq 2 ] && ardour_exited "with $TRACK_NAME $track's editor open"
    read -r x y w h < <(window_geometry "$plugin_window_id")
    [ -n "${h:-}" ] || setup_failed "cannot tell where $TRACK_NAME $track's plug-in window is"
    editor_windows[track]=$editor_window plugin_windows[track]=$plugin_window_id
    echo "  $TRACK_NAME $track's editor is open, the plug-in's window at ($x, $y), $w x $h"
}

# One case in an Ardour of its own; prints its verdict and appends a line to the table.
run_case() { # case, run
    local case=$1 run=$2 deleted kept closed=""
    case $case in first*) deleted=1 kept=2 ;; *) deleted=2 kept=1 ;; esac
    [[ $case == *-closed ]] && closed=1
    deleted_track="$TRACK_NAME $deleted" kept_track="$TRACK_NAME $kept"
    local what="$case, run $run"
    editor_windows=() plugin_windows=()

    ardour_gui_folder ardour-delete-instance
    private_home
    install_bundle "$bundle"
    make_session "$SESSION_NAME" "$TRACK_NAME" "$TRACKS"
    session_file=$tmp/session/$SESSION_NAME.ardour
    write_ardour_config "Pink Noise"
    start_x
    start_ardour "$session_file"
    wait_for_main_window "$SESSION_NAME" "$START_TIMEOUT"
    xdotool windowmove --sync "$main_window" 0 0 >/dev/null 2>&1
    echo "  Ardour is up with '$plugin' on $TRACKS stereo tracks playing pink noise ($(elapsed) s)"
    wait_for_plugin_rows "$TRACKS"
    [ "${#rows_x[@]}" -eq "$TRACKS" ] || setup_failed "$what: ${#rows_x[@]} plug-in rows in the mixer strips, not $TRACKS"
    local deleted_row_x=${rows_x[$(( deleted - 1 ))]} deleted_row_y=${rows_y[$(( deleted - 1 ))]} kept_row_x=${rows_x[$(( kept - 1 ))]}

    open_placed_editor 1
    open_placed_editor 2
    shot both-editors-open
    if [ -n "$closed" ]; then
        close_editor "${editor_windows[deleted]}" "$(editor_pattern "$deleted_track" "$plugin")" "$what" \
            "with both editors open" "after closing $deleted_track's editor"
        echo "  $deleted_track's editor closed by its close button"
    fi

    delete_plugin "$deleted_row_x" "$deleted_row_y" "$TRACKS" "$what" "while deleting $deleted_track's instance"
    [ "${rows_x[0]}" = "$kept_row_x" ] || setup_failed "$what: the row left is at x = ${rows_x[0]}, not $kept_track's at $kept_row_x"
    [ -z "$(visible_window "$(editor_pattern "$deleted_track" "$plugin")")" ] ||
        setup_failed "$what: $deleted_track's editor is still shown after its instance was deleted"
    [ -n "$(visible_window "$(editor_pattern "$kept_track" "$plugin")")" ] ||
        { ardour_alive || ardour_exited "after deleting $deleted_track's instance"; setup_failed "$what: $kept_track's editor went with $deleted_track's instance"; }
    echo "  $deleted_track's instance deleted (its row clicked, Delete): its row and editor are gone, $kept_track's are there"
    shot deleted

    save_session "$session_file" "$what: before the drag" "while saving after the deletion"
    read_saved_values "$what: before the drag"
    local control_before=$saved_control state_before=$saved_state

    local kept_x kept_y kept_w kept_h knob_x knob_y knob_left knob_top knob_w knob_h
    read -r kept_x kept_y kept_w kept_h < <(window_geometry "${plugin_windows[kept]}")
    read -r knob_x knob_y knob_left knob_top knob_w knob_h < <(editor_box "${plugin_windows[kept]}" "$KNOB") ||
        setup_failed "cannot read the canvas width and the box $KNOB from $EDITOR_LAYOUT"
    local knob_area=${knob_w}x${knob_h}+$(( knob_left - kept_x ))+$(( knob_top - kept_y ))
    away_from_the_editors
    wait_for "$LOOK_SECONDS" false
    [ $? -eq 2 ] && ardour_exited "after deleting $deleted_track's instance"
    editor_area "track-$kept-before-drag"
    local before_drag=$area_shot

    local step
    xdotool mousemove --sync "$knob_x" "$knob_y" mousedown 1
    for step in $(seq "$DRAG_STEPS"); do
        xdotool sleep 0.05 mousemove "$knob_x" $(( knob_y - DRAG_PIXELS * step / DRAG_STEPS ))
    done
    xdotool sleep 0.05 mouseup 1
    away_from_the_editors
    wait_for "$LOOK_SECONDS" false
    [ $? -eq 2 ] && ardour_exited "after the drag in $kept_track's editor"
    editor_area "track-$kept-after-drag"
    local after_drag=$area_shot
    echo "  Punch dragged up by $DRAG_PIXELS px from ($knob_x, $knob_y) in $kept_track's editor"

    save_session "$session_file" "$what: after the drag" "while saving after the drag"
    read_saved_values "$what: after the drag"
    ardour_alive || ardour_exited "after the drag in $kept_track's editor"

    local area_changed knob_changed window_changed=no value_moved=no
    area_changed=$(changed_pixels "$before_drag" "$after_drag")
    knob_changed=$(changed_pixels "$before_drag" "$after_drag" "$knob_area")
    [ "${knob_changed:-0}" -gt "$KNOB_CHANGED_PIXELS" ] && window_changed=yes
    awk -v a="$control_before" -v b="$saved_control" -v c="$state_before" -v d="$saved_state" 'BEGIN { exit !(a != b && c != d) }' && value_moved=yes
    echo "  the editor's area: $area_changed of $(( kept_w * kept_h )) px changed; the knob's: $knob_changed of $(( knob_w * knob_h ))"
    echo "  $CONTROL_NAME saved: Ardour's control $control_before -> $saved_control, the plug-in's state $state_before -> $saved_state"

    local verdict=passed
    [ "$window_changed$value_moved" = yesyes ] || verdict=FAILED
    printf '%s\t%s\tyes\t%s\t%s\t%s\n' "$case" "$run" "$window_changed" "$value_moved" "$verdict" >>"$table"
    echo "$what: Ardour survived, window changed: $window_changed, value moved: $value_moved: $verdict ($(elapsed) s)"
    [ "$verdict" = passed ] && exit 0
    ardour_gui_keep=1
    exit 1
}

table=$(mktemp "${TMPDIR:-/tmp}/ardour-delete-instance-table.XXXXXX") || setup_failed "cannot create a temporary file"
trap 'rm -f "$table"' EXIT
failed=0 setup=0
for run in $(seq "$runs"); do
    for case in "${cases[@]}"; do
        echo "$case, run $run:"
        (
            ardour_gui_begin
            ardour_gui_keep=${ARDOUR_DELETE_KEEP:-0}
            ardour_gui_keep_when_exited=1
            run_case "$case" "$run"
        )
        status=$?
        case $status in
            0) ;;
            1) failed=$((failed + 1))
               grep -q "^$case"$'\t'"$run"$'\t' "$table" || printf '%s\t%s\tno\t-\t-\tFAILED\n' "$case" "$run" >>"$table" ;;
            *) setup=$((setup + 1))
               printf '%s\t%s\t-\t-\t-\tSETUP FAILED\n' "$case" "$run" >>"$table"
               [ "$status" -ge 128 ] && exit "$status" ;;
        esac
    done
done

echo
row_format='%-14s %-4s %-9s %-15s %-12s %s\n'
printf "$row_format" case run survived "window changed" "value moved" verdict
while IFS=$'\t' read -r -a row; do printf "$row_format" "${row[@]}"; done <"$table"
total=$(( runs * ${#cases[@]} ))
if [ "$failed" -gt 0 ]; then
    echo "$failed of $total cases FAILED"
    exit 1
fi
if [ "$setup" -gt 0 ]; then
    echo "$setup of $total cases could not be set up$( [ "$setup" -lt "$total" ] && echo "; the other $(( total - setup )) passed")"
    exit 2
fi
echo "all $total cases passed"
exit 0

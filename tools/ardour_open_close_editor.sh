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
# line says where). The steps it shares with the other Ardour scripts are in ardour_gui.sh.
# ARDOUR_EDITOR_KEEP=1 keeps the temporary folder: Ardour's log, screenshots (shots/), the
# session. ARDOUR_EDITOR_START_TIMEOUT=<seconds> changes the limit for Ardour's start-up
# (default 180; it takes 10 to 20 s here).
set -u -o pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
here=$root/tools
bundle=${1:-$root/build/plugin/KestruneMorvek_artefacts/Release/VST3/Kestrune Morvek.vst3}
bundle=${bundle%/}
rounds=${2:-20}

source "$here/ardour_gui.sh"
ardour_gui_keep=${ARDOUR_EDITOR_KEEP:-0}

START_TIMEOUT=${ARDOUR_EDITOR_START_TIMEOUT:-180}
# A person looks at the editor before closing it (and holds the close button down for a moment:
# see close_editor).
LOOK_SECONDS=1
# Ardour went down 0.4 to 0.6 s after the close when it did; an exit later than this is still
# caught, in the next round.
WATCH_AFTER_CLOSE=1.5
SESSION_NAME=editor-open-close
TRACK_NAME=Track

[[ $rounds =~ ^[1-9][0-9]*$ ]] || setup_failed "the number of rounds must be a whole number above 0, not '$rounds'"
[[ $START_TIMEOUT =~ ^[1-9][0-9]*$ ]] || setup_failed "ARDOUR_EDITOR_START_TIMEOUT must be a whole number of seconds"
[ -d "$bundle" ] && [[ $bundle == *.vst3 ]] || setup_failed "'$bundle' is not a .vst3 bundle (build it first?)"
ardour_gui_require

ardour_gui_folder ardour-open-close
private_home
install_bundle "$bundle"
make_session "$SESSION_NAME" "$TRACK_NAME"
write_ardour_config
start_x
start_ardour "$tmp/session/$SESSION_NAME.ardour"
wait_for_main_window "$SESSION_NAME" "$START_TIMEOUT"
echo "Ardour is up with '$plugin' on a stereo track ($(elapsed) s)"
shot ardour-started

wait_for_plugin_rows 1
row_x=${rows_x[0]} row_y=${rows_y[0]}
echo "the plug-in's row in the mixer strip is at ($row_x, $row_y)"
shot mixer

editor_pattern=$(editor_pattern "$TRACK_NAME" "$plugin")

after_last_close() { [ "$round" -gt 1 ] && echo "after close $((round - 1)), "; }
for round in $(seq "$rounds"); do
    opened_at=$(now_ms)
    open_editor "$row_x" "$row_y" "$editor_pattern" "round $round" "$(after_last_close)while opening the editor in round $round"
    open_ms=$(( $(now_ms) - opened_at ))
    [ "$round" -eq 1 ] && shot editor-open
    wait_for "$LOOK_SECONDS" false
    [ $? -eq 2 ] && ardour_exited "with the editor open in round $round"

    close_editor "$editor_window" "$editor_pattern" "round $round" "with the editor open in round $round" "after close $round"
    # Only Ardour exiting ends this wait early.
    wait_for "$WATCH_AFTER_CLOSE" false
    [ $? -eq 2 ] && ardour_exited "after close $round"
    echo "round $round: editor shown after $open_ms ms, closed by its close button; Ardour still running"
done

shot end
echo "Ardour still running after $rounds opens and closes ($(elapsed) s)"
exit 0

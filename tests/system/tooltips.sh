#!/usr/bin/env bash
# Rests the real pointer on the buttons CE and x of the real moventa in a fresh X session, with no
# window manager or under openbox, and checks that each shows its tooltip, read through the
# accessibility bus as a screen reader reads it; then that the program's other windows (a menu,
# the About notice and a message box) each open twice in a row, and that the game ends by its menu.
#
# Usage: tooltips.sh PROGRAM CASE OUTPUT_DIR
#   bare     no window manager: the window is given the input focus first, as the toolkit shows
#            tooltips only in the active window
#   openbox  under openbox, which activates the window itself; after the tooltips a double click on
#            the title bar maximises the window, and the windows are opened in the maximised one
# OUTPUT_DIR receives the session's scratch folders, the program's standard error and pictures.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
output=$3
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, whose GObject bindings reach the accessibility library.
python=/usr/bin/python3

if [ "${4-}" = --inside ]; then
    set -e
    picture_dir=$output
    : "${MOVENTA_PLAY_DEADLINE:=30}"
    # shellcheck source-path=SCRIPTDIR source=game_window.sh
    . "$here/game_window.sh"
    "$python" "$here/shown_tooltip.py" enable
    if [ "$case_name" = openbox ]; then
        openbox >"$output/openbox.log" 2>&1 &
        openbox_pid=$!
        tenths=0
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
            kill -0 "$openbox_pid" 2>/dev/null || { echo "FAIL: openbox ended" >&2; exit 1; }
            [ "$tenths" -lt 300 ] || { echo "FAIL: openbox did not start in 30 s" >&2; exit 1; }
            sleep 0.1
            tenths=$((tenths + 1))
        done
    fi
    start_program "$program" 2>"$output/stderr"
    find_main_window
    if [ "$case_name" = openbox ]; then
        xdotool windowactivate --sync "$main_window"
    else
        xdotool windowfocus --sync "$main_window"
    fi
    # The pointer rests on a button (LEFT TOP WIDTH HEIGHT in the client area) until its tooltip
    # shows, and then on the empty room left of the operators until the tooltip has gone.
    rest_on() {
        local text=$1
        shift
        xdotool mousemove --sync $((window_x + $1 + $3 / 2)) $((window_y + menu_height + $2 + $4 / 2))
        if ! "$python" "$here/shown_tooltip.py" wait "$text" 10; then
            fail "no tooltip \"$text\""
        fi
        picture "tooltip-$5"
        xdotool mousemove --sync $((window_x + 20)) $((window_y + menu_height + 430))
        wait_until "the tooltip \"$text\" to go" no_popup
    }
    rest_on "Lescht entrée löschen" 336 416 48 31 clear-entry
    rest_on "Mol" 208 416 48 31 times
    echo "the tooltips of CE and x showed"

    if [ "$case_name" = openbox ]; then
        # openbox offers a maximise although the window asks for no maximise button: a double
        # click on the title bar maximises the window, and the game goes on in its top left corner.
        xdotool mousemove --sync $((window_x + 300)) $((window_y - 8)) click --repeat 2 1
        # shellcheck disable=SC2317 # called by wait_until
        maximised() {
            local width height
            read -r window_x window_y width height < <(geometry_of "$main_window")
            xprop -id "$main_window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ &&
                [ "$width" -gt $((client_width + 200)) ] && [ "$height" -gt $((client_height + 200)) ]
        }
        wait_until "the window maximised to the screen by openbox" maximised
        picture maximised
        echo "openbox maximised the window to $(geometry_of "$main_window")"
    fi
    for round in 1 2; do
        game_menu=$(open_game_menu)
        xdotool key Escape
        wait_until "the menu \"Spill\" to close (round $round)" no_popup
        notice=$(open_about_notice)
        picture "about-notice-$round"
        click_row "$notice" 1 1
        wait_until "the About notice to hide (round $round)" no_popup
    done
    # A number where an operator is due brings the box "Fehler", twice.
    question
    number 5
    times
    number 4
    number 3
    answer_box Fehler Return refused
    number 2
    answer_box Fehler Return refused-again
    echo "the menu, the About notice and the message box opened twice each"
    game_menu=$(open_game_menu)
    click_row "$game_menu" 2 2
    wait_for_end '"Verloossen"'
    echo "$program_status" >"$output/status.txt"
    exit 0
fi

case $case_name in
bare | openbox) ;;
*)
    echo "FAIL: no case \"$case_name\""
    exit 2
    ;;
esac

rm -rf "$output"
mkdir -p "$output"
output=$(cd "$output" && pwd)
if ! "$here/fresh_session.sh" "$output/session" bash "$here/tooltips.sh" "$program" \
    "$case_name" "$output" --inside; then
    echo "FAIL: the game did not go as scripted"
    exit 1
fi
status=$(<"$output/status.txt")
if [ "$status" -ne 0 ]; then
    echo "FAIL: moventa ended with status $status after \"Verloossen\""
    exit 1
fi
echo "PASS: tooltips and windows as expected ($case_name)"

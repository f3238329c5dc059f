#!/usr/bin/env bash
# Plays the real moventa in a fresh session while another X client destroys one of its windows
# (`xdotool windowclose`, that is XDestroyWindow), in one of the cases below, and checks that the
# program neither lives on without a window nor freezes.
#
# Usage: lost_window.sh PROGRAM CASE OUTPUT_DIR
#   main-window  the main window: the game ends with status 1 and one line on standard error
#   message-box  a message box: it counts as answered, and the game goes on to "Verloossen"
#   notice       the About notice: it hides, shows again when asked, and the game goes on
# OUTPUT_DIR receives the session's scratch folders, the program's standard error and pictures.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
output=$3
here=$(cd "$(dirname "$0")" && pwd)

# Inside the session: the case played to the program's end; its status goes to status.txt.
if [ "${4-}" = --inside ]; then
    set -e
    picture_dir=$output
    : "${MOVENTA_PLAY_DEADLINE:=30}"
    # shellcheck source-path=SCRIPTDIR source=game_window.sh
    . "$here/game_window.sh"
    start_program "$program" 2>"$output/stderr"
    find_main_window
    case $case_name in
    main-window)
        xdotool windowclose "$main_window"
        wait_for_end "its main window was destroyed"
        ;;
    message-box)
        # A number where an operator is due brings the box "Fehler", which is destroyed; the next
        # such number brings it again, and the game ends by its menu.
        question
        number 5
        times
        number 4
        number 3
        wait_until 'message box "Fehler"' shown Fehler
        box=$(windows_titled Fehler)
        xdotool windowclose "$box"
        wait_until 'the destroyed message box "Fehler" to go' gone Fehler
        number 2
        answer_box Fehler Return refused-again
        game_menu=$(open_game_menu)
        click_row "$game_menu" 2 2
        wait_for_end '"Verloossen"'
        ;;
    notice)
        notice=$(open_about_notice)
        xdotool windowclose "$notice"
        wait_until "the destroyed About notice to go" no_popup
        notice=$(open_about_notice)
        picture about-notice-again
        click_row "$notice" 1 1
        wait_until "the About notice to hide" no_popup
        game_menu=$(open_game_menu)
        click_row "$game_menu" 2 2
        wait_for_end '"Verloossen"'
        ;;
    esac
    echo "$program_status" >"$output/status.txt"
    exit 0
fi

case $case_name in
main-window)
    expected_status=1
    expected_stderr='moventa: the window was destroyed by another program'
    ;;
message-box | notice)
    expected_status=0
    expected_stderr=
    ;;
*)
    echo "FAIL: no case \"$case_name\""
    exit 2
    ;;
esac

rm -rf "$output"
mkdir -p "$output"
output=$(cd "$output" && pwd)
if ! "$here/fresh_session.sh" "$output/session" bash "$here/lost_window.sh" "$program" \
    "$case_name" "$output" --inside; then
    echo "FAIL: the game did not go as scripted"
    exit 1
fi

failures=0
status=$(<"$output/status.txt")
if [ "$status" -ne "$expected_status" ]; then
    echo "FAIL: moventa ended with status $status, not $expected_status"
    failures=$((failures + 1))
fi
if [ "$(<"$output/stderr")" != "$expected_stderr" ]; then
    echo "FAIL: standard error is not \"$expected_stderr\" but:"
    sed 's/^/  /' "$output/stderr"
    failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "moventa ended with status $status${expected_stderr:+ and said: $expected_stderr}"

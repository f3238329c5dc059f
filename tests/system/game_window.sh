# shellcheck shell=bash
# Sourced by the scripts that drive the real moventa with real input events on the X display
# $DISPLAY (fresh_session.sh gives one without a window manager): they find its windows,
# click its controls as a player does and wait for what the program shows.
#
# The caller sets picture_dir (where pictures go when ImageMagick's `import` is there; empty for
# none) and starts the program with start_program. Every wait ends at a deadline of
# MOVENTA_PLAY_DEADLINE seconds (180 unless set): under valgrind on a small machine a step takes
# seconds.
deadline_seconds=${MOVENTA_PLAY_DEADLINE:-180}
picture_dir=${picture_dir-}

# The stored layout, as the harness reads it: the size of the main window's client area below the
# menu bar, and the place of each of its controls.
layout_places=("/usr/bin/python3" -B "$(dirname "${BASH_SOURCE[0]}")/../harness/layout.py")
read -r client_width client_height < <("${layout_places[@]}")

fail() {
    echo "FAIL: $*" >&2
    list_windows >&2
    picture failure
    exit 1
}

list_windows() {
    echo "visible windows of the program:"
    local window
    for window in $(xdotool search --onlyvisible --class '^moventa$' 2>/dev/null); do
        echo "  $window \"$(xdotool getwindowname "$window")\" $(geometry_of "$window")"
    done
}

picture() {
    if [ -n "$picture_dir" ] && command -v import >/dev/null; then
        import -window root "$picture_dir/$1.png" 2>/dev/null || true
    fi
}

# Prints "X Y WIDTH HEIGHT" of a window in screen pixels. (xdotool's own figures count a window
# manager's frame twice.)
geometry_of() {
    xwininfo -id "$1" |
        awk -F: '/Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2}
                 /^ *Width/ {w = $2} /^ *Height/ {h = $2} END {print x + 0, y + 0, w + 0, h + 0}'
}

# The visible top-level windows of the program whose title is exactly TITLE. The menus and the
# notice are titled "moventa" too, and xdotool's own name matching ignores case and misses them.
windows_titled() {
    local window
    for window in $(xdotool search --onlyvisible --class '^moventa$' 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; then
            echo "$window"
        fi
    done
}

# Starts COMMAND [ARGUMENT...] (moventa, directly or under a tool) in the background, on the X
# display whatever platform the caller's session names, and stops it if the script ends first.
start_program() {
    env -u QT_QPA_PLATFORM "$@" &
    program_pid=$!
    trap 'kill "$program_pid" 2>/dev/null || true' EXIT
}

program_running() {
    kill -0 "$program_pid" 2>/dev/null
}

# Waits until the shell condition "$@" holds; fails at the deadline or when the program has ended.
wait_until() {
    local what=$1
    shift
    local tenths=0
    until "$@"; do
        program_running || fail "the program ended while waiting for $what"
        [ "$tenths" -lt $((deadline_seconds * 10)) ] || fail "no $what after $deadline_seconds s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

# Waits for the program to end by itself and sets program_status to its exit status.
wait_for_end() {
    local tenths=0
    while program_running; do
        [ "$tenths" -lt $((deadline_seconds * 10)) ] ||
            fail "the program still runs $deadline_seconds s after $1"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    trap - EXIT
    # shellcheck disable=SC2034 # for the caller
    wait "$program_pid" && program_status=0 || program_status=$?
}

shown() { [ -n "$(windows_titled "$1")" ]; }
gone() { [ -z "$(windows_titled "$1")" ]; }

# Waits for the main window and notes where it is: main_window, window_x, window_y and the
# height of the menu bar, menu_height. Its client area must have the size of the layout.
find_main_window() {
    wait_until "window \"Moventa\"" shown Moventa
    main_window=$(windows_titled Moventa)
    local window_width window_height
    read -r window_x window_y window_width window_height < <(geometry_of "$main_window")
    menu_height=$((window_height - client_height))
    if [ "$window_width" -ne "$client_width" ] || [ "$menu_height" -le 0 ] || [ "$menu_height" -ge 100 ]; then
        fail "the main window is ${window_width}x$window_height, not $client_width wide with a menu bar above $client_height"
    fi
}

# The program's other windows (menus and the About notice), one id a line.
popups() { windows_titled moventa; }
one_popup_other_than() {
    local open
    open=$(popups)
    [ -n "$open" ] && [ "$(wc -l <<<"$open")" -eq 1 ] && [ "$open" != "$1" ]
}
no_popup() { [ -z "$(popups)" ]; }

no_message_box() {
    local caption
    for caption in "Fehler" "Ongëlteg Rechnung" "Resultat"; do
        if ! gone "$caption"; then
            fail "an unexpected message box \"$caption\" is open"
        fi
    done
}

click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

# Clicks the middle of a control given by its place in the client area: LEFT TOP WIDTH HEIGHT.
click_control() {
    click_at $((window_x + $1 + $3 / 2)) $((window_y + menu_height + $2 + $4 / 2))
}

# Clicks the control that the layout names NAME.
click_named() {
    local place
    place=$("${layout_places[@]}" "$1") || fail "the layout has no control $1"
    # shellcheck disable=SC2086 # LEFT TOP WIDTH HEIGHT
    click_control $place
}

number() { click_named "btNumber$1"; }
plus() { click_named btPlus; }
minus() { click_named btMinus; }
times() { click_named btMult; }
clear_entry() { click_named btCE; }
clear_all() { click_named btCA; }
give_up() { click_named btAnswer; }
question() { click_named btQuestion; }

# Waits for the message box with CAPTION, closes it with KEY and waits until it has gone.
answer_box() {
    wait_until "message box \"$1\"" shown "$1"
    picture "$3"
    xdotool key "$2"
    wait_until "the message box \"$1\" to close" gone "$1"
}

# Opens "Spill", the first menu of the bar (whatever the font, its title covers the bar's left end),
# and prints the id of its menu window.
open_game_menu() {
    no_message_box
    wait_until "all menus closed" no_popup
    click_at $((window_x + 8)) $((window_y + menu_height / 2))
    wait_until "the menu \"Spill\"" one_popup_other_than none
    popups
}

# Clicks the middle of a window's Nth of COUNT equal rows: WINDOW N COUNT.
click_row() {
    local x y width height
    read -r x y width height < <(geometry_of "$1")
    click_at $((x + width / 2)) $((y + height * (2 * $2 - 1) / (2 * $3)))
}

# "Hëllef" > "Info": from the open "Spill", Left wraps round to the last menu of the bar. Prints
# the id of the notice's window once it is shown.
open_about_notice() {
    local game_menu help_menu
    game_menu=$(open_game_menu)
    xdotool key Left
    wait_until "the menu \"Hëllef\"" one_popup_other_than "$game_menu"
    help_menu=$(popups)
    click_row "$help_menu" 1 1
    wait_until "the About notice" one_popup_other_than "$help_menu"
    popups
}

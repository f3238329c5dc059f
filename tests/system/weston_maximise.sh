#!/usr/bin/env bash
# Maximises the real moventa through the maximise button of Qt's own title bar, with the real
# pointer, in weston on an output of the given size (weston's X11 backend in a window on a fresh
# Xvfb display, whose pointer drives weston's; the headless backend has no input), and checks that
# the game goes on: the window takes exactly the size that weston configures for the maximised
# state (xdg-shell allows no other, and a window that answers with another size is ended by a
# protocol error), and a second click on the button gives it back its earlier size.
#
# Usage: weston_maximise.sh PROGRAM WIDTHxHEIGHT OUTPUT_DIR
# OUTPUT_DIR receives the program's Wayland protocol log, weston's log, the scene graphs and
# pictures.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
size=$2
output=$3
here=$(cd "$(dirname "$0")" && pwd)

if [ "${4-}" = --inside ]; then
    fail() {
        echo "FAIL: $*"
        import -window root "$output/failure.png" 2>/dev/null || true
        exit 1
    }
    socket=moventa-weston
    weston --backend=x11-backend.so --use-pixman --socket="$socket" --width="${size%x*}" \
        --height="${size#*x}" --idle-time=0 --debug --log="$output/weston.log" \
        >>"$output/weston.log" 2>&1 &
    weston_pid=$!
    trap 'kill "$program_pid" "$weston_pid" 2>/dev/null; wait 2>/dev/null' EXIT
    program_pid=
    scene() { WAYLAND_DISPLAY=$socket weston-debug scene-graph 2>/dev/null; }
    tenths=0
    until scene | grep -q 'panel for output'; do
        kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(tail -n 5 "$output/weston.log")"
        [ "$tenths" -lt 300 ] || fail "weston's desktop shell did not start within 30 s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    protocol=$output/protocol.log
    env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client \
        "$program" 2>"$protocol" &
    program_pid=$!
    running() { kill -0 "$program_pid" 2>/dev/null; }
    # Where weston shows the window with Qt's frame: LEFT TOP RIGHT BOTTOM on the output.
    frame() {
        scene | awk '/role xdg_toplevel/ {found = 1; next} found && /position:/ {print; exit}' |
            sed -n 's/.*(\(-\?[0-9]*\), \(-\?[0-9]*\)) -> (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2 \3 \4/p'
    }
    # The size that weston last configured and the size that the window last took.
    last_configure() {
        grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' "$protocol" | tail -n 1 |
            sed 's/.*(//; s/, /x/'
    }
    last_geometry() {
        grep -o 'set_window_geometry(-\?[0-9]*, -\?[0-9]*, [0-9]*, [0-9]*' "$protocol" |
            tail -n 1 | sed 's/.*(-\?[0-9]*, -\?[0-9]*, //; s/, /x/'
    }
    # weston follows the X pointer by its motion events once the pointer has entered its window:
    # the pointer leaves the window first (it may stand in it from the start, which gives weston no
    # entry), then moves onto the button by two steps and rests there a moment before it clicks.
    click_button() {
        xdotool mousemove --sync 1279 1023
        sleep 0.3
        xdotool mousemove --sync $(($1 - 10)) "$2"
        sleep 0.3
        xdotool mousemove --sync "$1" "$2"
        sleep 0.3
        xdotool click 1
    }
    settle() {
        sleep 2
        running || fail "moventa ended $1: $(grep -v '^\[' "$protocol" | tail -n 3)"
    }
    tenths=0
    until [ -n "$(frame)" ]; do
        running || fail "moventa ended before its window appeared"
        [ "$tenths" -lt 600 ] || fail "no window within 60 s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    settle "at start"
    import -window root "$output/normal.png" 2>/dev/null || true
    read -r left top right bottom < <(frame)
    normal=$(last_geometry)
    echo "window ${normal} with its frame at $left,$top-$right,$bottom on the output $size"
    # weston's window on the X display, and in it Qt's maximise button: the second from the
    # right of the title bar, 40 px left of the frame's right edge and 14 px below its top.
    read -r screen_x screen_y < <(xwininfo -name "Weston Compositor - screen0" |
        awk -F: '/Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2} END {print x + 0, y + 0}')
    button_x=$((screen_x + right - 40))
    button_y=$((screen_y + top + 14))
    click_button "$button_x" "$button_y"
    # A program slowed down (a sanitized build on a busy machine) may take a while to answer.
    tenths=0
    until configured=$(last_configure) && [ "${configured%x*}" = "${size%x*}" ]; do
        running || break
        [ "$tenths" -lt 100 ] || break
        sleep 0.1
        tenths=$((tenths + 1))
    done
    settle "when maximised"
    import -window root "$output/maximised.png" 2>/dev/null || true
    configured=$(last_configure)
    maximised=$(last_geometry)
    echo "maximised: weston configured $configured, the window took $maximised"
    [ "$maximised" = "$configured" ] || fail "weston configured $configured, the window took $maximised"
    [ "${configured%x*}" -eq "${size%x*}" ] || fail "weston did not maximise the window: $configured"
    read -r left top right bottom < <(frame)
    click_button $((screen_x + right - 40)) $((screen_y + top + 14))
    settle "when given back its size"
    restored=$(last_geometry)
    echo "given back: $restored"
    [ "$restored" = "$normal" ] || fail "the window is $restored after the maximise, not $normal"
    echo PASS >"$output/passed"
    exit 0
fi

rm -rf "$output"
mkdir -p "$output"
output=$(cd "$output" && pwd)
"$here/fresh_session.sh" "$output/session" bash "$here/weston_maximise.sh" "$program" "$size" \
    "$output" --inside
[ -e "$output/passed" ] || exit 1
echo PASS

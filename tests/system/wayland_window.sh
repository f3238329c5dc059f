#!/usr/bin/env bash
# Starts the real moventa in a Wayland session of its own (weston's headless compositor, see
# wayland_session.sh) and checks its window as the compositor holds it: a top-level window titled
# "Moventa" whose app id is the desktop entry's name, lu.moventa.moventa, that asks for no largest
# size (so that it can take the size of a maximise, which xdg-shell requires exactly), and that it
# may shrink to 400x300. On an output that holds the window it opens at the designed size; on a
# smaller one its frame (Qt's own title bar) lies on the output, below weston's panel, and the
# window is smaller, its client area scrolling.
#
# Usage: wayland_window.sh PROGRAM WIDTHxHEIGHT OUTPUT_DIR
# OUTPUT_DIR receives the program's Wayland protocol log, the scene graph and a screenshot.
set -uo pipefail

program=$1
size=$2
output=$3
here=$(cd "$(dirname "$0")" && pwd)

# The window's client area below the menu bar, as designed.
client_width=824
client_height=657

if [ "${MOVENTA_WAYLAND_INSIDE-}" != 1 ]; then
    rm -rf "$output"
    mkdir -p "$output"
    output=$(cd "$output" && pwd)
    exec "$here/wayland_session.sh" "$size" "$output/session" \
        env MOVENTA_WAYLAND_INSIDE=1 bash "$here/wayland_window.sh" "$program" "$size" "$output"
fi

# From here on inside the session.
fail() {
    echo "FAIL: $*"
    [ -s "$output/scene.txt" ] && cat "$output/scene.txt"
    exit 1
}

scene() { weston-debug scene-graph 2>/dev/null; }

WAYLAND_DEBUG=client "$program" 2>"$output/protocol.log" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null' EXIT

tenths=0
until scene >"$output/scene.txt" && grep -q 'role xdg_toplevel' "$output/scene.txt"; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "FAIL: moventa ended before its window appeared:"
        cat "$output/protocol.log"
        exit 1
    fi
    [ "$tenths" -lt 600 ] || fail "no top-level window within 60 s"
    sleep 0.1
    tenths=$((tenths + 1))
done
# Give the program time for its first frames, then read the scene again.
sleep 1
scene >"$output/scene.txt"
(cd "$output" && weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png \
    "window_$size.png") || echo "note: no screenshot"

# The window's view: its description, where the compositor shows it (with Qt's title bar and
# border), and the part that it paints opaque (the window's own area inside that frame).
view=$(awk '/role xdg_toplevel/ {found = 1; print; next} found && /^\t\t/ {print; next}
            found {exit}' "$output/scene.txt")
echo "$view"
[ "$(grep -c 'role xdg_toplevel' "$output/scene.txt")" -eq 1 ] || fail "not one top-level window"
grep -q "top-level window 'Moventa' of lu\.moventa\.moventa," <<<"$view" ||
    fail "the window is not titled Moventa with the app id lu.moventa.moventa"

read -r frame_left frame_top frame_right frame_bottom < <(sed -n \
    's/.*position: (\(-\?[0-9]*\), \(-\?[0-9]*\)) -> (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2 \3 \4/p' \
    <<<"$view")
read -r left top right bottom < <(sed -n \
    's/.*opaque: (\(-\?[0-9]*\), \(-\?[0-9]*\)) -> (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2 \3 \4/p' \
    <<<"$view")
[ -n "${frame_bottom-}" ] && [ -n "${bottom-}" ] || fail "no position and opaque area in the view"
width=$((right - left))
height=$((bottom - top))
echo "window ${width}x$height in a frame of $((frame_right - frame_left))x$((frame_bottom - frame_top)) at $frame_left,$frame_top on the output $size"

# What the program asked of the compositor.
last_request() { grep -o "xdg_toplevel@[0-9]*\.$1([^)]*)" "$output/protocol.log" | tail -n 1; }
app_id=$(last_request set_app_id)
max_size=$(last_request set_max_size)
min_size=$(last_request set_min_size)
echo "requests: $app_id $max_size $min_size"
[[ $app_id == *'set_app_id("lu.moventa.moventa")' ]] || fail "app id: $app_id"
[[ $min_size == *'set_min_size(400, 300)' ]] || fail "smallest size: $min_size"
[[ $max_size == *'set_max_size(0, 0)' ]] || fail "a largest size: $max_size"
# The designed window: the client area and a menu bar of one line above it.
designed_width=$client_width
designed_height_at_most=$((client_height + 40))

output_width=${size%x*}
output_height=${size#*x}
frame_width=$((frame_right - frame_left))
frame_height=$((frame_bottom - frame_top))
# The frame lies on the output, below weston's panel (32 px high at the top).
[ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 32 ] && [ "$frame_right" -le "$output_width" ] &&
    [ "$frame_bottom" -le "$output_height" ] ||
    fail "the frame ${frame_width}x$frame_height at $frame_left,$frame_top does not lie on the output $size below the panel"
if [ $((designed_height_at_most + frame_height - height)) -le $((output_height - 32)) ] &&
    [ $((designed_width + frame_width - width)) -le "$output_width" ]; then
    [ "$width" -eq "$designed_width" ] && [ "$height" -gt "$client_height" ] &&
        [ "$height" -le "$designed_height_at_most" ] ||
        fail "the window is ${width}x$height on an output that holds its designed size"
else
    [ "$width" -le "$designed_width" ] && [ "$height" -le "$client_height" ] ||
        fail "the window is ${width}x$height on an output too small for its designed size"
fi
kill -0 "$program_pid" 2>/dev/null || fail "moventa ended"
echo "PASS"

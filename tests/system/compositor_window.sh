#!/usr/bin/env bash
# Starts the real moventa in a Wayland session of a desktop's own compositor (see
# compositor_session.sh) and checks its window as the compositor shows it:
#   mutter  GNOME's compositor, where Qt draws the title bar: on an output that holds the window,
#           the window's own area (inside Qt's frame) opens at its designed size, the client area
#           824x657 below a menu bar of one line, so that no scroll bar shows
#   kwin    KDE's compositor, which draws the frame itself: the whole frame, title bar included,
#           lies on the output, and the window's own area is no larger than designed; maximised
#           and then made full screen by KDE, the window takes each size that KDE configures
# Each time the size that the compositor configured is the size that the window took.
#
# Usage: compositor_window.sh PROGRAM mutter|kwin WIDTHxHEIGHT OUTPUT_DIR
# OUTPUT_DIR receives the program's Wayland protocol log and the session's scratch folders with
# the compositor's log.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
compositor=$2
size=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)

client_width=824
client_height=657

if [ "${5-}" != --inside ]; then
    rm -rf "$output"
    mkdir -p "$output"
    output=$(cd "$output" && pwd)
    exec "$here/compositor_session.sh" "$compositor" "$size" "$output/session" \
        bash "$here/compositor_window.sh" "$program" "$compositor" "$size" "$output" --inside
fi

# From here on inside the session.
fail() {
    echo "FAIL: $*"
    exit 1
}
protocol=$output/protocol.log
WAYLAND_DEBUG=client "$program" 2>"$protocol" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null' EXIT

tenths=0
until grep -q 'set_opaque_region' "$protocol" && grep -q 'ack_configure' "$protocol"; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "FAIL: moventa ended before its window appeared:"
        grep -v '^\[' "$protocol"
        exit 1
    fi
    [ "$tenths" -lt 600 ] || fail "no window within 60 s"
    sleep 0.1
    tenths=$((tenths + 1))
done
# The compositor's configures and the window's answers settle within its first frames.
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "moventa ended: $(grep -v '^\[' "$protocol" | tail -n 3)"

# The window's own area: the region that it last declared opaque (Qt's frame, where Qt draws one,
# lies outside it).
read -r width height < <(awk '
    match($0, /wl_region@[0-9]+\.add\(-?[0-9]+, -?[0-9]+, [0-9]+, [0-9]+\)/) {
        split(substr($0, RSTART, RLENGTH), part, /[@.(), ]+/)
        added[part[2]] = part[6] " " part[7]
    }
    match($0, /set_opaque_region\(wl_region@[0-9]+\)/) {
        split(substr($0, RSTART, RLENGTH), part, /[@()]+/)
        last = added[part[3]]
    }
    END {print last}' "$protocol")
[ -n "${height-}" ] || fail "the window declared no opaque area"
configured=$(grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' "$protocol" | tail -n 1 |
    sed 's/.*(//; s/, /x/')
geometry=$(grep -o 'set_window_geometry(-\?[0-9]*, -\?[0-9]*, [0-9]*, [0-9]*' "$protocol" |
    tail -n 1 | sed 's/.*(-\?[0-9]*, -\?[0-9]*, //; s/, /x/')
echo "window ${width}x$height, its surface ${geometry} as configured ${configured} on the output $size under $compositor"
if [ "$configured" != 0x0 ] && [ "$configured" != "$geometry" ]; then
    fail "the compositor configured $configured, the window took $geometry"
fi
[ "$width" -le "$client_width" ] || fail "the window is wider than designed: $width"

case $compositor in
mutter)
    [ "$width" -eq "$client_width" ] && [ "$height" -gt "$client_height" ] &&
        [ "$height" -le $((client_height + 40)) ] ||
        fail "the window is ${width}x$height, not its client area ${client_width}x$client_height below a menu bar: it opened cramped"
    ;;
kwin)
    # KDE's own view of the window, printed by a KWin script into the compositor's log.
    log=$output/session/compositor.log
    cat >"$output/frame.js" <<'SCRIPT'
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    var f = clients[i].frameGeometry;
    if (clients[i].resourceClass == "lu.moventa.moventa")
        print("moventa frame " + f.x + " " + f.y + " " + f.width + " " + f.height);
}
SCRIPT
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$output/frame.js" string:moventa-frame >/dev/null &&
        dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
            org.kde.kwin.Scripting.start >/dev/null || fail "KWin's scripting did not answer"
    tenths=0
    until grep -q 'moventa frame' "$log"; do
        [ "$tenths" -lt 100 ] || fail "KWin's script printed no frame"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    read -r x y frame_width frame_height < <(sed -n 's/.*moventa frame //p' "$log" | tail -n 1)
    echo "KDE's frame: ${frame_width}x$frame_height at $x,$y"
    [ "$frame_height" -gt "$height" ] || fail "KDE drew no title bar"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + frame_width)) -le "${size%x*}" ] &&
        [ $((y + frame_height)) -le "${size#*x}" ] ||
        fail "the frame ${frame_width}x$frame_height at $x,$y does not lie on the output $size"
    # KDE offers a maximise on any window that may be resized, and full screen too: each
    # configure must be obeyed exactly, and the game goes on.
    for state in "setMaximize(true, true)" "fullScreen = true"; do
        cat >"$output/state.js" <<SCRIPT
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    if (clients[i].resourceClass == "lu.moventa.moventa")
        clients[i].$state;
}
SCRIPT
        name=moventa-state-${state%%[ (]*}
        dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
            org.kde.kwin.Scripting.loadScript string:"$output/state.js" string:"$name" >/dev/null &&
            dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
                org.kde.kwin.Scripting.start >/dev/null || fail "KWin's scripting did not answer"
        sleep 2
        kill -0 "$program_pid" 2>/dev/null ||
            fail "moventa ended after $state: $(grep -v '^\[' "$protocol" | tail -n 3)"
        configured=$(grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' "$protocol" |
            tail -n 1 | sed 's/.*(//; s/, /x/')
        geometry=$(grep -o 'set_window_geometry(-\?[0-9]*, -\?[0-9]*, [0-9]*, [0-9]*' "$protocol" |
            tail -n 1 | sed 's/.*(-\?[0-9]*, -\?[0-9]*, //; s/, /x/')
        echo "after $state: KDE configured $configured, the window took $geometry"
        [ "${configured%x*}" -eq "${size%x*}" ] || fail "KDE did not apply $state: $configured"
        [ "$configured" = "$geometry" ] ||
            fail "KDE configured $configured, the window took $geometry"
    done
    ;;
esac
echo "PASS"

#!/usr/bin/env bash
# Runs a command in a Wayland session of a desktop's own compositor on one virtual output of the
# given size, with a session bus of its own (both compositors need one):
#   mutter  GNOME's: mutter --headless --wayland --no-x11 --virtual-monitor WIDTHxHEIGHT
#   kwin    KDE's: kwin_wayland --virtual, with its Breeze window frame. Where the container
#           refuses to run the installed binary because of its file capability, a plain copy of it
#           runs (it must keep the name kwin_wayland); the session then uses one in SCRATCH_DIR.
# The session has no X display; the command is told that the session is a Wayland one, as a
# desktop tells it. Home, XDG directories and working directory start empty; nothing else of the
# caller's environment comes in but the sanitizers' settings.
#
# Usage: compositor_session.sh mutter|kwin WIDTHxHEIGHT SCRATCH_DIR COMMAND [ARGUMENT...]
# SCRATCH_DIR is emptied and receives home/, config/, cache/, data/, state/, work/ and
# compositor.log; the runtime directory (the compositor's socket) is a short temporary one,
# removed at the end. The exit status is COMMAND's, and 1 when the compositor does not start.
set -euo pipefail

# Inside the session bus: starts the compositor, waits for its socket, runs the command (given as
# the session's environment and the command, for `env -i`, with the bus's address added) in the
# working directory and ends the compositor.
if [ "$1" = --inside ]; then
    scratch=$2
    socket=$3
    shift 3
    start=()
    while [ "$1" != -- ]; do
        start+=("$1")
        shift
    done
    shift
    "${start[@]}" >"$scratch/compositor.log" 2>&1 &
    compositor_pid=$!
    trap 'kill "$compositor_pid" 2>/dev/null || true; wait "$compositor_pid" 2>/dev/null || true' EXIT
    tenths=0
    until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
        if ! kill -0 "$compositor_pid" 2>/dev/null || [ "$tenths" -ge 300 ]; then
            echo "FAIL: the compositor did not start within 30 s:" >&2
            tail -n 30 "$scratch/compositor.log" >&2
            exit 1
        fi
        sleep 0.1
        tenths=$((tenths + 1))
    done
    cd "$scratch/work"
    status=0
    env -i DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" "$@" || status=$?
    exit "$status"
fi

compositor=$1
size=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=empty_session.sh
. "$here/empty_session.sh"
empty_scratch "$1"
shift

socket=moventa-$compositor
case $compositor in
mutter)
    run_compositor=(mutter --headless --wayland --no-x11 --virtual-monitor "$size"
                    --wayland-display "$socket")
    ;;
kwin)
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version >/dev/null 2>&1; then
        mkdir "$scratch/bin"
        cp "$kwin" "$scratch/bin/kwin_wayland"
        kwin=$scratch/bin/kwin_wayland
        "$kwin" --version >/dev/null 2>&1 || { echo "FAIL: kwin_wayland does not run here"; exit 1; }
    fi
    # The scripting debug output carries what the session's KWin scripts print.
    run_compositor=(env QT_LOGGING_RULES=kwin_scripting.debug=true
                    "$kwin" --virtual --width "${size%x*}" --height "${size#*x}" --socket "$socket"
                    --no-lockscreen --no-global-shortcuts)
    ;;
*)
    echo "FAIL: no compositor \"$compositor\""
    exit 2
    ;;
esac

trap remove_runtime EXIT
session_environment
status=0
env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$runtime_dir" \
    dbus-run-session -- bash "$here/compositor_session.sh" --inside "$scratch" "$socket" \
    "${run_compositor[@]}" -- "${session_env[@]}" XDG_SESSION_TYPE=wayland \
    WAYLAND_DISPLAY="$socket" "$@" || status=$?
exit "$status"

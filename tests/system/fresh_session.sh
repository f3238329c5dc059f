#!/usr/bin/env bash
# Runs a command in a desktop session of its own that starts empty: a new Xvfb display with no
# window manager, a private D-Bus session bus (as a desktop has one), and a home, XDG directories
# and working directory that are empty, so that anything written there is the run's doing.
# With --no-bus the session has no bus at all, as a plain X session, `ssh -X` or a kiosk: no
# address in the environment, no socket in the runtime directory, and no bus registered on the
# new display.
#
# Usage: fresh_session.sh [--no-bus] SCRATCH_DIR COMMAND [ARGUMENT...]
# SCRATCH_DIR is emptied and receives home/, config/, cache/, data/, state/ and work/ (the working
# directory), and xvfb.log; the runtime directory is a short temporary one, removed at the end.
# The exit status is COMMAND's. The screen is 1280x1024 unless MOVENTA_SESSION_SCREEN gives
# another size (WIDTHxHEIGHT).
set -euo pipefail

bus=(dbus-run-session --)
if [ "${1-}" = --no-bus ]; then
    bus=()
    shift
fi
# shellcheck source-path=SCRIPTDIR source=empty_session.sh
. "$(dirname "$0")/empty_session.sh"
empty_scratch "$1"
trap remove_runtime EXIT
shift

# A display of its own: the first number from 40 up (away from a desktop's :0 and xvfb-run's :99)
# that has neither a lock file nor a socket. The sessions of these tests choose one at a time,
# and Xvfb writes the number to fd 3 once it accepts clients. The window must fit on the screen
# at 202,24. Like a desktop's X server, it does not reset when its last client leaves (a client
# that only reads a property would otherwise make the program's connection fail during the reset).
exec 4>"${TMPDIR:-/tmp}/moventa-system-tests-xvfb.lock"
flock 4
number=40
while :; do
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] ||
        grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; then
        number=$((number + 1))
        continue
    fi
    : >"$scratch/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "${MOVENTA_SESSION_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$scratch/display" 4>&- \
        >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; remove_runtime' EXIT
    tenths=0
    until grep -q "^$number\$" "$scratch/display"; do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        if [ "$tenths" -ge 600 ]; then
            echo "FAIL: Xvfb did not start on :$number within 60 s:" >&2
            cat "$scratch/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
        tenths=$((tenths + 1))
    done
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        break
    fi
    # Another server took the number meanwhile.
    [ "$number" -lt 140 ] || { echo "FAIL: no free display from :40 to :140" >&2; exit 1; }
    number=$((number + 1))
done
exec 4>&-
display=:$number

cd "$scratch/work"
session_environment
status=0
env -i "${session_env[@]}" DISPLAY="$display" "${bus[@]}" "$@" || status=$?
exit "$status"

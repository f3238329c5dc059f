#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: weston's headless compositor with one output of
# the given size, its desktop shell (a panel and a background, as on a desktop), and its debug
# streams open so that the command can read the scene graph with weston-debug. The session has no
# X display, so a Qt program that cannot open a Wayland window cannot fall back to X11 either; it
# is told that the session is a Wayland one, as a desktop tells it, and chooses its platform
# itself. Home, XDG directories and working directory start empty; nothing else of the caller's
# environment comes in but the sanitizers' settings.
#
# Usage: wayland_session.sh WIDTHxHEIGHT SCRATCH_DIR COMMAND [ARGUMENT...]
# SCRATCH_DIR is emptied and receives home/, config/, cache/, data/, state/ and work/ (the working
# directory), and weston.log; the runtime directory (the compositor's socket) is a short temporary
# one, removed at the end. The exit status is COMMAND's, or 77 when weston is not installed.
set -euo pipefail

size=$1
scratch=$2
shift 2
for tool in weston weston-debug; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian package weston)"
        exit 77
    fi
done

# shellcheck source-path=SCRIPTDIR source=empty_session.sh
. "$(dirname "$0")/empty_session.sh"
empty_scratch "$scratch"
trap remove_runtime EXIT

# The socket lives in the session's own runtime folder, so its name cannot meet another session's.
socket=moventa-wayland
env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$runtime_dir" \
    weston --backend=headless-backend.so --use-pixman --socket="$socket" \
    --width="${size%x*}" --height="${size#*x}" --idle-time=0 --debug \
    --log="$scratch/weston.log" >>"$scratch/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; remove_runtime' EXIT

# Ready once its desktop shell has drawn the panel, which the scene graph then shows.
tenths=0
until XDG_RUNTIME_DIR="$runtime_dir" WAYLAND_DISPLAY=$socket weston-debug scene-graph \
    2>/dev/null | grep -q 'panel for output'; do
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "FAIL: weston ended at start:" >&2
        cat "$scratch/weston.log" >&2
        exit 1
    fi
    if [ "$tenths" -ge 300 ]; then
        echo "FAIL: weston's desktop shell did not start within 30 s:" >&2
        cat "$scratch/weston.log" >&2
        exit 1
    fi
    sleep 0.1
    tenths=$((tenths + 1))
done

cd "$scratch/work"
session_environment
status=0
env -i "${session_env[@]}" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" "$@" || status=$?
exit "$status"

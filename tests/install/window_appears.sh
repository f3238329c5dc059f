#!/bin/sh
# Starts a program on the X display of the caller (run it under xvfb-run) and waits until a
# top-level window with the given title and window class appears; then ends the program.
# Fails when the program ends first or no such window appears within a generous deadline.
# Usage: window_appears.sh PROGRAM TITLE WM_CLASS [ARGUMENT...]
set -eu
program=$1
title=$2
wm_class=$3
shift 3
deadline_seconds=60

env -u QT_QPA_PLATFORM "$program" "$@" &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
trap stop EXIT

# xwininfo prints each window as: id "title": ("instance" "class") geometry
pattern="\"$title\": (\"$wm_class\" \"$wm_class\")"
waited=0
while ! xwininfo -root -tree | grep -qF "$pattern"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        echo "FAIL: $program ended with status $status before its window appeared"
        exit 1
    fi
    if [ "$waited" -ge $((deadline_seconds * 10)) ]; then
        echo "FAIL: no window $pattern after $deadline_seconds seconds; the windows are:"
        xwininfo -root -tree
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
echo "the window $pattern appeared"

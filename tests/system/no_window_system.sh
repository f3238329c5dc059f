#!/usr/bin/env bash
# Starts the real moventa where no window system can be opened, in one of the cases below, and
# checks that it ends at once with status 1 and exactly one line on standard error that names the
# reason: no abort, no core file, none of the toolkit's own lines, and nothing written in its
# working directory, home or runtime directory.
#
# Usage: no_window_system.sh PROGRAM CASE PLATFORM_PLUGIN_DIR OUTPUT_DIR [FOREIGN_PLUGIN_PATH]
#   no-display        DISPLAY is not set
#   dead-display      DISPLAY names a display that no X server runs
#   no-compositor     the Wayland platform, with no compositor in the runtime directory
#   unknown-platform  QT_QPA_PLATFORM names a platform that does not exist
#   no-screen         the framebuffer platform, with no framebuffer device
#   foreign-platform  a display that works, and on QT_PLUGIN_PATH (FOREIGN_PLUGIN_PATH) a plugin
#                     that claims the name "xcb" but is no platform: the line must not blame the
#                     display
# PLATFORM_PLUGIN_DIR is where the toolkit's platforms are installed.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
plugins=$3
output=$4
foreign_plugins=${5:-}

rm -rf "$output"
mkdir -p "$output"/{home,work}
output=$(cd "$output" && pwd)
# The runtime directory, where the toolkit looks for a compositor's socket, is a short folder of
# /tmp of its own: a socket's path must fit in 108 bytes wherever the build tree lies.
# Its owner, the process and its start time, tells the sweep of killed checks' leftovers that it is
# in use.
runtime_folder=$(mktemp -d /tmp/moventa-session.XXXXXXXX)
trap 'rm -rf "$runtime_folder"' EXIT
echo "$$ $(sed 's/.*) //' /proc/$$/stat | cut -d ' ' -f 20)" >"$runtime_folder/owner"
runtime=$runtime_folder/run
mkdir -m 700 "$runtime"

# The first display from 6999 up that no X server runs: no socket, abstract or in the file system.
dead_display() {
    local number=6999
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] ||
        grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; do
        number=$((number + 1))
    done
    echo ":$number"
}

# Only what each case names: no display, no compositor, no session bus.
settings=(PATH="$PATH" LANG=C.UTF-8 HOME="$output/home" XDG_RUNTIME_DIR="$runtime")
case $case_name in
no-display)
    expected_line='moventa: cannot open a display: DISPLAY is not set'
    ;;
dead-display)
    display=$(dead_display)
    settings+=(DISPLAY="$display")
    expected_line="moventa: cannot open the display \"$display\""
    ;;
no-compositor)
    if [ ! -e "$plugins/libqxcb.so" ]; then
        echo "FAIL: $plugins does not hold the X11 platform on which the game runs"
        exit 1
    fi
    settings+=(QT_QPA_PLATFORM=wayland)
    expected_line='moventa: cannot connect to the Wayland compositor "wayland-0"'
    ;;
unknown-platform)
    settings+=(QT_QPA_PLATFORM=wayfarer)
    # The line goes on with the platforms that are installed, which differ from machine to machine.
    expected_line='moventa: there is no window system platform "wayfarer" (there are: *xcb*)'
    ;;
no-screen)
    settings+=(QT_QPA_PLATFORM=linuxfb:fb=/nonexistent)
    expected_line='moventa: the window system platform "linuxfb" has no screen'
    ;;
foreign-platform)
    if [ ! -d "$foreign_plugins/platforms" ]; then
        echo "FAIL: no foreign platform plugin under \"$foreign_plugins\""
        exit 2
    fi
    # Xvfb writes its display's number once it accepts clients.
    exec {number_pipe}< <(exec Xvfb -displayfd 1 -nolisten tcp -noreset 2>/dev/null)
    server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
    if ! read -r -t 30 number <&"$number_pipe"; then
        echo "FAIL: Xvfb did not start"
        exit 1
    fi
    settings+=(DISPLAY=":$number" QT_PLUGIN_PATH="$foreign_plugins")
    expected_line='moventa: cannot start the window system platform "xcb"'
    ;;
*)
    echo "FAIL: no case \"$case_name\""
    exit 2
    ;;
esac

# Core files are allowed, as on a developer's machine; where the kernel writes them into the
# working directory, an abort would leave one there.
cd "$output/work" || exit 1
ulimit -c unlimited 2>/dev/null || true
env -i "${settings[@]}" timeout -s KILL 30 "$program" >"$output/stdout" 2>"$output/stderr"
status=$?

failures=0
if [ "$status" -ne 1 ]; then
    echo "FAIL: moventa ended with status $status, not 1"
    failures=$((failures + 1))
fi
lines=$(wc -l <"$output/stderr")
# shellcheck disable=SC2053 # the expected line may hold a pattern
if [ "$lines" -ne 1 ] || [[ $(<"$output/stderr") != $expected_line ]]; then
    echo "FAIL: standard error is not the one line \"$expected_line\" but $lines:"
    sed 's/^/  /' "$output/stderr"
    failures=$((failures + 1))
fi
if [ -s "$output/stdout" ]; then
    echo "FAIL: moventa wrote on standard output:"
    sed 's/^/  /' "$output/stdout"
    failures=$((failures + 1))
fi
left=$(cd "$output" && find home work -mindepth 1; find "$runtime" -mindepth 1)
if [ -n "$left" ]; then
    echo "FAIL: moventa left files behind:"
    echo "$left"
    failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "moventa ended with status 1 and said: $(<"$output/stderr")"

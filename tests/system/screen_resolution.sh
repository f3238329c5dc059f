#!/usr/bin/env bash
# Starts the real moventa under X11 on desktops of several resolutions, set as a desktop sets it
# for X11 programs (Xft.dpi in the X resources, through xrdb), and checks how large it is drawn:
# at 96 and at 120 pixels per inch exactly as laid out (the client area 824x657 below the menu bar,
# the faces of the layout 17 px), above 120 larger by the resolution over 120, and an explicit
# QT_SCALE_FACTOR or QT_FONT_DPI on top of the desktop's resolution as the toolkit reads them.
# Each case is measured twice: the real program's window on the X server, and the probe, which is
# the program's own start-up and window, for the client area and the faces' pixel sizes.
#
# Usage: screen_resolution.sh PROGRAM PROBE OUTPUT_DIR
# OUTPUT_DIR receives the session's scratch folders and what each start wrote.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
probe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
output=$3
here=$(cd "$(dirname "$0")" && pwd)

# Each case: the desktop's resolution (Xft.dpi, or "none"), the settings of the start ("-" for
# none), and the factor by which the window must be drawn.
cases=(
    "none - 1"
    "96 - 1"
    "108 - 1"
    "120 - 1"
    "144 - 1.2"
    "192 - 1.6"
    "120 QT_SCALE_FACTOR=1.5 1.5"
    "96 QT_FONT_DPI=192 1.6"
)

# The name of a case's files.
case_name() {
    local dpi settings factor
    read -r dpi settings factor <<<"$1"
    echo "$dpi-$settings-$factor"
}

# Inside the session: one line per case in measured.txt, "CASE | PROBE'S LINE | WINDOW'S SIZE".
if [ "${4-}" = --inside ]; then
    set -e
    : "${MOVENTA_PLAY_DEADLINE:=30}"
    # shellcheck source-path=SCRIPTDIR source=game_window.sh
    . "$here/game_window.sh"
    for case in "${cases[@]}"; do
        read -r dpi settings _ <<<"$case"
        if [ "$dpi" = none ]; then
            xrdb -remove
        else
            echo "Xft.dpi: $dpi" | xrdb -nocpp -merge -
        fi
        name=$(case_name "$case")
        setting=()
        [ "$settings" = - ] || setting=("$settings")
        env -u QT_QPA_PLATFORM "${setting[@]}" "$probe" >"$output/probe-$name" \
            2>"$output/stderr-probe-$name"
        start_program env "${setting[@]}" "$program" 2>"$output/stderr-$name"
        wait_until "window \"Moventa\"" shown Moventa
        read -r _ _ width height < <(geometry_of "$(windows_titled Moventa)")
        echo "$case | $(cat "$output/probe-$name") | ${width}x$height" >>"$output/measured.txt"
        kill "$program_pid"
        wait "$program_pid" || true
        trap - EXIT
    done
    exit 0
fi

rm -rf "$output"
mkdir -p "$output"
output=$(cd "$output" && pwd)
# A screen that holds the window at the largest factor tried, so that nothing of it is cut.
if ! MOVENTA_SESSION_SCREEN=1920x1200 "$here/fresh_session.sh" "$output/session" bash \
    "$here/screen_resolution.sh" "$program" "$probe" "$output" --inside; then
    echo "FAIL: the starts did not all show the window"
    exit 1
fi

scaled() { awk -v n="$1" -v f="$2" 'BEGIN {printf "%d", n * f + 0.5}'; }

failures=0
while IFS='|' read -r case measured window; do
    read -r dpi settings factor <<<"$case"
    read -r _ probe_factor _ client _ _ _ face _ _ _ probe_window <<<"$measured"
    window=${window// /}
    expected_client="$(scaled 824 "$factor")x$(scaled 657 "$factor")"
    expected_face=$(scaled 17 "$factor")
    what="at Xft.dpi $dpi"
    [ "$settings" = - ] || what+=" with $settings"
    if [ "$(awk -v a="$probe_factor" -v b="$factor" 'BEGIN {print (a - b < 1e-4 && b - a < 1e-4)}')" != 1 ]; then
        echo "FAIL: $what the window is drawn at the factor $probe_factor, not $factor"
        failures=$((failures + 1))
    fi
    if [ "$client" != "$expected_client" ] || [ "$face" != "$expected_face" ]; then
        echo "FAIL: $what the client area is $client with $face px faces, not $expected_client with $expected_face px"
        failures=$((failures + 1))
    fi
    if [ "$window" != "$probe_window" ] || [ "${window%x*}" != "$(scaled 824 "$factor")" ]; then
        echo "FAIL: $what the real program's window is $window, the probe's $probe_window, not $(scaled 824 "$factor") wide"
        failures=$((failures + 1))
    fi
    name=$(case_name "$case")
    for stderr in "$output/stderr-$name" "$output/stderr-probe-$name"; do
        if grep -q moventa "$stderr"; then
            echo "FAIL: $what start-up warns:"
            sed 's/^/  /' "$stderr"
            failures=$((failures + 1))
        fi
    done
done <"$output/measured.txt"
if [ "$(wc -l <"$output/measured.txt")" -ne "${#cases[@]}" ]; then
    echo "FAIL: measured $(wc -l <"$output/measured.txt") cases of ${#cases[@]}"
    failures=$((failures + 1))
fi
echo "each case: Xft.dpi, settings, factor | the probe's measures | the real window's size"
sed 's/^/  /' "$output/measured.txt"
[ "$failures" -eq 0 ]

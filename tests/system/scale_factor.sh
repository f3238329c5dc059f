#!/usr/bin/env bash
# Starts the real moventa in a fresh session under scale factors (QT_SCALE_FACTOR) that are no
# positive finite number of sensible size, and checks that each is ignored: one warning on
# standard error that names it, and the window opens as wide as without a factor. A factor of
# sensible size still scales the window, without a warning.
#
# Usage: scale_factor.sh PROGRAM OUTPUT_DIR
# OUTPUT_DIR receives the session's scratch folders and each start's standard error. Exits with 77
# when a tool is missing.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
output=$2
here=$(cd "$(dirname "$0")" && pwd)

# Inside the session: each start with its factor, one line "FACTOR WIDTH" in widths.txt.
if [ "${3-}" = --inside ]; then
    set -e
    : "${MOVENTA_PLAY_DEADLINE:=30}"
    # shellcheck source-path=SCRIPTDIR source=game_window.sh
    . "$here/game_window.sh"
    for factor in none 0 nan 1e9 -1 junk 1.25; do
        echo "starting under QT_SCALE_FACTOR=$factor"
        if [ "$factor" = none ]; then
            start_program "$program" 2>"$output/stderr-$factor"
        else
            start_program env QT_SCALE_FACTOR="$factor" "$program" 2>"$output/stderr-$factor"
        fi
        wait_until "window \"Moventa\"" shown Moventa
        read -r _ _ width _ < <(geometry_of "$(windows_titled Moventa)")
        echo "$factor $width" >>"$output/widths.txt"
        kill "$program_pid"
        wait "$program_pid" || true
        trap - EXIT
    done
    exit 0
fi

# shellcheck source-path=SCRIPTDIR source=require_tools.sh
. "$here/require_tools.sh"
require_tools Xvfb xdotool dbus-run-session

rm -rf "$output"
mkdir -p "$output"
output=$(cd "$output" && pwd)
if ! "$here/fresh_session.sh" "$output/session" bash "$here/scale_factor.sh" "$program" "$output" \
    --inside; then
    echo "FAIL: the starts did not all show the window"
    exit 1
fi

failures=0
unscaled=$(awk '$1 == "none" {print $2}' "$output/widths.txt")
while read -r factor width; do
    stderr=$output/stderr-$factor
    case $factor in
    none) ;;
    1.25)
        if [ "$width" -le "$unscaled" ]; then
            echo "FAIL: at the factor $factor the window is $width wide, no wider than $unscaled"
            failures=$((failures + 1))
        fi
        if [ -s "$stderr" ]; then
            echo "FAIL: the factor $factor brings a message:"
            sed 's/^/  /' "$stderr"
            failures=$((failures + 1))
        fi
        ;;
    *)
        if [ "$width" -ne "$unscaled" ]; then
            echo "FAIL: under QT_SCALE_FACTOR=$factor the window is $width wide, not $unscaled"
            failures=$((failures + 1))
        fi
        if [ "$(wc -l <"$stderr")" -ne 1 ] ||
            [[ $(<"$stderr") != "moventa: QT_SCALE_FACTOR=\"$factor\" is ignored"* ]]; then
            echo "FAIL: under QT_SCALE_FACTOR=$factor standard error is not one warning naming it:"
            sed 's/^/  /' "$stderr"
            failures=$((failures + 1))
        fi
        ;;
    esac
done <"$output/widths.txt"
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "the window opened $unscaled wide under each factor that was ignored, each with its warning:"
cat "$output"/stderr-* | sed 's/^/  /'

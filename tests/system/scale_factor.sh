#!/usr/bin/env bash
# Starts the real moventa in a fresh session under scale settings that are no sensible value
# (QT_SCALE_FACTOR and the screens' factors QT_SCREEN_SCALE_FACTORS, in both their forms, that are
# no positive finite number of sensible size; font resolutions QT_FONT_DPI out of range), and
# checks that each is ignored: one warning on standard error that names it, and the window opens
# as wide as without a setting. A sensible setting still scales the window, without a warning. At
# the largest factor, alone or from settings that together go beyond it, the window still fits
# the 1280x1024 screen.
#
# Usage: scale_factor.sh PROGRAM OUTPUT_DIR
# OUTPUT_DIR receives the session's scratch folders and each start's standard error. Exits with 77
# when a tool is missing.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
output=$2
here=$(cd "$(dirname "$0")" && pwd)

# Each case: what the window must do (ignored: as wide as without a setting, with one warning
# naming the setting; wider: wider, without a warning; same: as wide, without a warning; bounded:
# within the screen, with one warning that the settings together are bounded; fits: within the
# screen, without a warning), and the settings ("-" for none).
cases=(
    "none -"
    "ignored QT_SCALE_FACTOR=0"
    "ignored QT_SCALE_FACTOR=nan"
    "ignored QT_SCALE_FACTOR=1e9"
    "ignored QT_SCALE_FACTOR=-1"
    "ignored QT_SCALE_FACTOR=junk"
    "wider QT_SCALE_FACTOR=1.25"
    "ignored QT_SCREEN_SCALE_FACTORS=1e9"
    "ignored QT_SCREEN_SCALE_FACTORS=inf"
    "ignored QT_SCREEN_SCALE_FACTORS=0.0001"
    "ignored QT_SCREEN_SCALE_FACTORS=100"
    "ignored QT_SCREEN_SCALE_FACTORS=1.25;junk"
    "ignored QT_SCREEN_SCALE_FACTORS=screen=100;"
    "wider QT_SCREEN_SCALE_FACTORS=1.25"
    "ignored QT_FONT_DPI=100000"
    "ignored QT_FONT_DPI=10"
    "ignored QT_FONT_DPI=junk"
    "same QT_FONT_DPI=120"
    "wider QT_FONT_DPI=144"
    "fits QT_SCALE_FACTOR=8"
    "bounded QT_SCALE_FACTOR=8 QT_SCREEN_SCALE_FACTORS=8"
    "bounded QT_SCALE_FACTOR=8 QT_FONT_DPI=480"
)

# The name of a case's files.
case_name() { tr -c 'A-Za-z0-9.=\n' _ <<<"$1"; }

# Inside the session: each start with its settings, one line "CASE WIDTH HEIGHT" in sizes.txt.
if [ "${3-}" = --inside ]; then
    set -e
    : "${MOVENTA_PLAY_DEADLINE:=30}"
    # shellcheck source-path=SCRIPTDIR source=game_window.sh
    . "$here/game_window.sh"
    for case in "${cases[@]}"; do
        read -r _ settings <<<"$case"
        echo "starting under $settings"
        settings=${settings/#-/}
        # shellcheck disable=SC2086 # one word per setting
        start_program env $settings "$program" 2>"$output/stderr-$(case_name "$case")"
        wait_until "window \"Moventa\"" shown Moventa
        read -r _ _ width height < <(geometry_of "$(windows_titled Moventa)")
        echo "$case $width $height" >>"$output/sizes.txt"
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
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
unscaled=$(awk '$1 == "none" {print $3}' "$output/sizes.txt")
while read -r expected line; do
    read -ra words <<<"$line"
    height=${words[-1]}
    width=${words[-2]}
    settings=${words[*]:0:${#words[@]}-2}
    stderr=$output/stderr-$(case_name "$expected $settings")
    lines=$(wc -l <"$stderr")
    case $expected in
    none) ;;
    wider | same)
        if [ "$expected" = wider ] && [ "$width" -le "$unscaled" ]; then
            fail "under $settings the window is $width wide, no wider than $unscaled"
        elif [ "$expected" = same ] && [ "$width" -ne "$unscaled" ]; then
            fail "under $settings the window is $width wide, not $unscaled"
        fi
        [ "$lines" -eq 0 ] || fail "$settings brings a message: $(cat "$stderr")"
        ;;
    ignored)
        [ "$width" -eq "$unscaled" ] ||
            fail "under $settings the window is $width wide, not $unscaled"
        if [ "$lines" -ne 1 ] || [[ $(<"$stderr") != "moventa: ${settings%%=*}=\"${settings#*=}\" is ignored"* ]]; then
            fail "under $settings standard error is not one warning naming it: $(cat "$stderr")"
        fi
        ;;
    fits | bounded)
        if [ "$width" -gt 1280 ] || [ "$height" -gt 1024 ]; then
            fail "under $settings the window is ${width}x$height, larger than the 1280x1024 screen"
        fi
        if [ "$expected" = fits ] && [ "$lines" -ne 0 ]; then
            fail "$settings brings a message: $(cat "$stderr")"
        elif [ "$expected" = bounded ] && { [ "$lines" -ne 1 ] ||
            ! grep -q '^moventa: the scale settings together would scale the window by .*; it is scaled by 8 instead$' "$stderr"; }; then
            fail "under $settings standard error is not one warning that they are bounded: $(cat "$stderr")"
        fi
        ;;
    esac
done <"$output/sizes.txt"
if [ "$(wc -l <"$output/sizes.txt")" -ne "${#cases[@]}" ]; then
    fail "$(wc -l <"$output/sizes.txt") starts measured of ${#cases[@]}"
fi
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "the window under each setting, its width and height:"
sed 's/^/  /' "$output/sizes.txt"
echo "and the warnings:"
cat "$output"/stderr-* | sed 's/^/  /'

#!/usr/bin/env bash
# Starts the real moventa in a fresh session under scale settings that are no sensible value
# (QT_SCALE_FACTOR and the screens' factors QT_SCREEN_SCALE_FACTORS, in both their forms, that are
# no positive finite number of sensible size; font resolutions QT_FONT_DPI out of range), and
# checks that each is ignored: one warning on standard error that names it, and the window opens
# as wide as without a setting. A sensible setting still scales the window, without a warning. At
# the largest factor, alone or from settings that together go beyond it, the window still fits
# the 1280x1024 screen, and under a window manager (openbox) at large factors its frame does too.
#
# Usage: scale_factor.sh PROGRAM OUTPUT_DIR
# OUTPUT_DIR receives the session's scratch folders and each start's standard error.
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

    # Under a window manager: the frame's edges on the screen, one line "FACTOR LEFT TOP RIGHT
    # BOTTOM LEFT-EXTENT TOP-EXTENT RIGHT-EXTENT BOTTOM-EXTENT" in frames.txt.
    openbox >"$output/openbox.log" 2>&1 &
    openbox_pid=$!
    # Ready once it names its window on the root window.
    tenths=0
    until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; do
        [ "$tenths" -lt 300 ] || fail "openbox did not start within 30 s"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    frame_of() {
        local window=$1 x y width height extents
        x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
        y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
        read -r _ _ width height < <(geometry_of "$window")
        extents=$(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        read -r left right top bottom <<<"$extents"
        echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom)) $left $top $right $bottom"
    }
    # shellcheck disable=SC2317 # called by wait_until
    framed() { xprop -id "$(windows_titled Moventa)" _NET_FRAME_EXTENTS | grep -q =; }
    for factor in 8 4; do
        start_program env QT_SCALE_FACTOR="$factor" "$program" 2>"$output/stderr-framed-$factor"
        wait_until "window \"Moventa\"" shown Moventa
        wait_until "the window manager's frame" framed
        # The window fits its frame on the screen once it is first shown.
        sleep 1
        echo "$factor $(frame_of "$(windows_titled Moventa)")" >>"$output/frames.txt"
        kill "$program_pid"
        wait "$program_pid" || true
        trap - EXIT
    done
    kill "$openbox_pid"
    exit 0
fi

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
# Each edge of the frame lies on the screen. The toolkit places the window and learns the frame in
# its own pixels, each FACTOR screen pixels wide, so that an edge may stand out by less than one.
while read -r factor left top right bottom _; do
    slack=$((factor - 1))
    if [ "$left" -lt "-$slack" ] || [ "$top" -lt "-$slack" ] ||
        [ "$right" -gt $((1280 + slack)) ] || [ "$bottom" -gt $((1024 + slack)) ]; then
        fail "at the factor $factor under openbox the frame spans $left,$top to $right,$bottom, beyond the 1280x1024 screen"
    fi
done <"$output/frames.txt"
[ "$(wc -l <"$output/frames.txt")" -eq 2 ] || fail "the frame measured at $(wc -l <"$output/frames.txt") factors of 2"
if [ "$(wc -l <"$output/sizes.txt")" -ne "${#cases[@]}" ]; then
    fail "$(wc -l <"$output/sizes.txt") starts measured of ${#cases[@]}"
fi
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "the window under each setting, its width and height:"
sed 's/^/  /' "$output/sizes.txt"
echo "the frame under openbox, by factor: left, top, right, bottom and the frame's extents:"
sed 's/^/  /' "$output/frames.txt"
echo "and the warnings:"
cat "$output"/stderr-* | sed 's/^/  /'

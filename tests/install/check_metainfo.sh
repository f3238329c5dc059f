#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks the AppStream metainfo: appstreamcli validates it offline and pedantically without a
# single remark but those that common.sh explains, and it describes the application that the desktop entry launches.
# It also says what the game needs: a display that holds the stored layout's window, pointing
# input alone, Luxembourgish as its one interface language, and notes for its latest release; and
# what a school asks first: no time limit, no data kept, no network, no account, no advertising.
# Usage: check_metainfo.sh METAINFO DESKTOP_ENTRY VERSION LAYOUT
set -eu
. "$(dirname "$0")/common.sh"
metainfo=$1
entry=$2
version=$3
layout=$4

report=$(appstream_validate validate "$metainfo") || fail "appstreamcli validate exits with an error"
echo "$report"
echo "$report" | appstream_remarks >/dev/null && fail "appstreamcli has remarks on the metainfo"

# The application id names them all: the component, its launchable, its icon and the two files.
app_id=$(basename "$entry" .desktop)
[ "$(basename "$metainfo")" = "$app_id.metainfo.xml" ] ||
    fail "the metainfo file is not named $app_id.metainfo.xml"
field() {
    sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo"
}
[ "$(field id)" = "$app_id" ] || fail "the component id is '$(field id)', not '$app_id'"
[ "$(field launchable)" = "$app_id.desktop" ] ||
    fail "the launchable is '$(field launchable)', not '$app_id.desktop'"
[ "$(sed -n 's:.*<icon type="stock">\(.*\)</icon>.*:\1:p' "$metainfo")" = "$app_id" ] ||
    fail "the metainfo names no stock icon $app_id"
grep -q '<component type="desktop-application">' "$metainfo" ||
    fail "the component is not a desktop-application"
[ "$(field metadata_license)" = CC0-1.0 ] || fail "the metadata licence is not CC0-1.0"
[ "$(field project_license)" = MIT ] || fail "the project licence is not MIT"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no OARS 1.1 content rating"
# What a school asks first, said in the description; the content rating agrees by naming nothing
# (no advertising, no sharing of data, no purchases, no chat), or only what is none.
for said in "no time limit" "keeps no data" "no network" "no account" "no advertising"; do
    tr -s ' \n' '  ' <"$metainfo" | grep -q "<p> [^<]*$said" ||
        fail "the description does not say '$said'"
done
sed -n '/<content_rating/,/<\/content_rating>/p' "$metainfo" | grep '<content_attribute' |
    grep -v '>none</content_attribute>' &&
    fail "the content rating names content that the game does not have"
# The developer, by a block with an id and a name.
developer=$(sed -n '/<developer id="[^"][^"]*">/,/<\/developer>/p' "$metainfo")
echo "$developer" | grep -Eq '^ *<name( translate="no")?>[^<]+</name>$' || fail "no developer with an id and a name"
# The latest release, first in the list, is the program's version.
latest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$latest" = "$version" ] || fail "the latest release is '$latest', not $version"
# A software centre shows the summary and the description in each language of Luxembourg.
for language in lb de fr; do
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "no summary in '$language'"
    grep -q "<p xml:lang=\"$language\">" "$metainfo" || fail "no description in '$language'"
done

# The recommended display holds the window as the layout stores it (its first geometry is the
# main window's): a display length is the screen's shorter side, a landscape screen's height.
height=$(sed -n 's:.*<height>\([0-9]*\)</height>.*:\1:p' "$layout" | head -n 1)
length=$(sed -n 's:.*<display_length compare="ge">\([0-9]*\)</display_length>.*:\1:p' "$metainfo")
[ -n "$height" ] || fail "no window height in $layout"
[ -n "$length" ] || fail "the metainfo recommends no display length"
[ -z "$length" ] || [ -z "$height" ] || [ "$length" -ge "$height" ] ||
    fail "the recommended display length $length is less than the window's height $height"
sed -n '/<recommends>/,/<\/recommends>/p' "$metainfo" | grep -q '<display_length' ||
    fail "the display length is not a recommendation"
# The game is played by pointing alone: its buttons take no keyboard focus and have no keys, and a
# screen reader's player clicks them through Orca's mouse keys. A software centre shows every
# claimed control to those who choose by it.
controls=$(sed -n '/<supports>/,/<\/supports>/p' "$metainfo" | sed -n 's:.*<control>\(.*\)</control>.*:\1:p')
[ "$controls" = pointing ] ||
    fail "the supported controls are '$(echo "$controls" | paste -sd ' ')', not pointing alone"
grep -q '<control>keyboard</control>' "$metainfo" && fail "the metainfo claims keyboard control"
tr -s ' \n' '  ' <"$metainfo" | grep -q "played with a mouse.* Orca's mouse keys" ||
    fail "the description does not say how a screen reader's player plays"
languages=$(sed -n '/<languages>/,/<\/languages>/p' "$metainfo" | sed -n 's:.*<lang[^>]*>\(.*\)</lang>.*:\1:p')
[ "$languages" = lb ] || fail "the interface languages are '$languages', not Luxembourgish alone"
sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo" | grep -q '<description>' ||
    fail "the release $version has no notes"

passed

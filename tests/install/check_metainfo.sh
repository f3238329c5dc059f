#!/bin/sh
# Checks the AppStream metainfo: appstreamcli validates it offline and pedantically without a
# single remark, and it describes the application that the desktop entry launches.
# Usage: check_metainfo.sh METAINFO DESKTOP_ENTRY VERSION
set -eu
metainfo=$1
entry=$2
version=$3
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
    fail "appstreamcli validate exits with an error"
echo "$report"
echo "$report" | grep -E '^[EWIP]: ' >/dev/null && fail "appstreamcli has remarks on the metainfo"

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
[ -n "$(field developer_name)" ] || fail "no developer name"
# The latest release, first in the list, is the program's version.
latest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$latest" = "$version" ] || fail "the latest release is '$latest', not $version"
grep -q '<p xml:lang="lb">' "$metainfo" || fail "no Luxembourgish description"

[ "$failures" -eq 0 ]

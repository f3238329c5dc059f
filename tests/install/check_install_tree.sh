#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Installs the build into an empty prefix and checks the tree: exactly the expected files, an
# executable program, a desktop entry and metainfo that validate together (the metainfo's
# launchable must find the installed entry), the icon that the entry names in the hicolor theme,
# drawn to scale and rendered at the size of each folder, and a manual page that man finds by name.
# Usage: check_install_tree.sh BUILD_DIR PREFIX EXECUTABLE MANDIR EXPECTED_FILE...
# (EXECUTABLE and MANDIR relative to PREFIX, like the expected files)
set -eu
. "$(dirname "$0")/common.sh"
build_dir=$1
prefix=$2
executable=$3
mandir=$4
shift 4

rm -rf "$prefix"
cmake --install "$build_dir" --prefix "$prefix"

installed=$(cd "$prefix" && find . ! -type d | sed 's:^\./::' | LC_ALL=C sort)
expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    fail "the installed files differ from the expected ones"
    printf 'installed:\n%s\nexpected:\n%s\n' "$installed" "$expected"
fi

[ -x "$prefix/$executable" ] || fail "$executable is not executable"

report=$(appstream_validate validate-tree "$prefix") || fail "appstreamcli validate-tree fails"
echo "$report"
echo "$report" | appstream_remarks >/dev/null && fail "appstreamcli has remarks on the installed tree"

# The icon theme finds the entry's icon by name: as a scalable drawing, and as PNGs whose size is
# that of their folder.
entry=$(find "$prefix" -path '*/share/applications/*.desktop' | head -n 1)
icon=$(sed -n 's/^Icon=//p' "$entry")
theme=$(dirname "$entry")/../icons/hicolor
[ -n "$icon" ] || fail "the installed entry names no icon"
svg=$theme/scalable/apps/$icon.svg
[ -f "$svg" ] && [ "$(file -b --mime-type "$svg")" = image/svg+xml ] ||
    fail "the theme has no scalable drawing of $icon"
pngs=0
for png in "$theme"/*/apps/"$icon".png; do
    [ -f "$png" ] || continue
    pngs=$((pngs + 1))
    size=$(basename "$(dirname "$(dirname "$png")")")
    case $(file -b "$png") in
    "PNG image data, ${size%x*} x ${size#*x}, "*) ;;
    *) fail "$size/apps/$icon.png is not a PNG of $size: $(file -b "$png")" ;;
    esac
done
[ "$pngs" -gt 0 ] || fail "the theme has no PNG of $icon"

page=$(MANPATH="$prefix/$mandir" man -w 6 moventa 2>/dev/null) || fail "man does not find moventa(6)"
[ -z "$page" ] || MANWIDTH=80 man -l "$page" | grep -q '^NAME' || fail "the installed page does not render"

passed

#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks the Debian package that dpkg-buildpackage built: its control fields, a dependency on the
# package of every library the executable needs and on the fonts, exactly the expected files, a
# stripped executable, hardened as this suite's dpkg-buildflags asks, whose debugging symbols are
# in moventa-dbgsym, metainfo that AppStream validates, the changelog and copyright that debhelper
# installed, and the program, unpacked into a scratch root, started from its desktop entry's Exec
# line on an X display of its own until its window appears.
# Usage: check_debian_package.sh PYTHON PACKAGE_DIR WORK_DIR SOURCE_DIR VERSION EXPECTED_FILE...
# (PACKAGE_DIR holds what dpkg-buildpackage made; the expected files are relative to /usr;
# PYTHON runs window_appears.py over the checks' harness)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
python=$1
package_dir=$2
work_dir=$3
source_dir=$4
version=$5
shift 5
names() { tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d'; }

architecture=$(dpkg --print-architecture)
deb=$package_dir/moventa_${version}_$architecture.deb
dbgsym=$package_dir/moventa-dbgsym_${version}_$architecture.deb
made "$deb" "$dbgsym"
rm -rf "$work_dir"
mkdir -p "$work_dir"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = moventa ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
field Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the Description has no long text"
field Recommends | names | grep -qxF qt6-wayland ||
    fail "Recommends lacks qt6-wayland: '$(field Recommends)'"
depends=$(field Depends)
echo "Depends: $depends"

root=$work_dir/root
dpkg -x "$deb" "$root"
program=$root/usr/games/moventa
# Every library that the executable loads comes from a package that it depends on.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    owners=$(dpkg -S "*/$library" 2>/dev/null | awk -v end="/$multiarch/$library" \
        'substr($0, length($0) - length(end) + 1) == end' | sed 's/: .*//' |
        tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u)
    [ -n "$owners" ] || { fail "no installed package has $library"; continue; }
    for owner in $owners; do
        echo "$depends" | names | grep -qxF "$owner" ||
            fail "Depends lacks $owner, which has $library"
    done
done
# The faces come from no library: the package depends on each font package that the game's
# machine gets.
for font in $(grep -o '^ *fonts-[a-z0-9.+-]*' "$source_dir/scripts/install-deps"); do
    echo "$depends" | names | grep -qxF "$font" || fail "Depends lacks $font"
done

packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
expected=$(printf './usr/%s\n' "$@" | LC_ALL=C sort)
if [ "$packaged" != "$expected" ]; then
    fail "the packaged files differ from the expected ones"
    printf 'packaged:\n%s\nexpected:\n%s\n' "$packaged" "$expected"
fi

# Stripped, and hardened as dpkg-buildflags hardens the suite's packages.
description=$(file -b "$program")
case $description in
ELF*" pie executable"*", stripped"*) ;;
*) fail "the packaged executable is not a stripped position-independent executable: $description" ;;
esac
# The debugging symbols are in moventa-dbgsym, under the executable's build id.
build_id=$(echo "$description" | sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p')
rest=${build_id#??}
symbols=./usr/lib/debug/.build-id/${build_id%"$rest"}/$rest.debug
dpkg-deb --contents "$dbgsym" | awk '{ print $6 }' | grep -qxF "$symbols" ||
    fail "moventa-dbgsym has no $symbols: $(dpkg-deb --contents "$dbgsym" | awk '{ print $6 }')"
# The hardening that this suite's dpkg-buildflags gives the package, read from the executable and,
# for what shows in no code, from its debugging symbols.
dpkg -x "$dbgsym" "$work_dir/dbgsym"
sh "$here/check_hardening.sh" check "$source_dir/debian/rules" "$program" "$work_dir/dbgsym/$symbols" ||
    fail "the executable lacks some of the hardening of this suite's dpkg-buildflags"
dpkg-deb --field "$dbgsym" Depends | grep -qxF "moventa (= $version)" ||
    fail "moventa-dbgsym depends on '$(dpkg-deb --field "$dbgsym" Depends)'"

# The packaged metainfo passes AppStream's validator with the overrides of common.sh and no more.
# lintian runs the validator without the overrides and so reports the missing homepage as
# appstream-metadata-validation-failed, which the package overrides; this stands in for it.
report=$(appstream_validate validate-tree "$root") ||
    fail "appstreamcli validate-tree fails on the package's files: $report"
echo "$report" | appstream_remarks && fail "appstreamcli has remarks on the package's files"

# The changelog names the package's version; the copyright carries the licence of LICENSE.
doc=$root/usr/share/doc/moventa
zcat "$doc/changelog.gz" >"$work_dir/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work_dir/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest version is '$changelog_version', the package's $version"
awk 'on { sub(/^ /, ""); sub(/^\.$/, ""); print } prev == "" && $0 == "License: Expat" { on = 1 }
     { prev = $0 }' "$doc/copyright" >"$work_dir/licence"
tail -n +5 "$source_dir/LICENSE" | diff -u - "$work_dir/licence" ||
    fail "the copyright's licence text is not that of LICENSE"
grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")" "$doc/copyright" ||
    fail "the copyright does not name LICENSE's holder"

# Started as the menu starts it: the desktop entry's Exec line, on a PATH with /usr/games.
entry=$root/usr/share/applications/$(basename "$(ls "$root"/usr/share/applications/*.desktop)")
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuU]//g')
set -- $command
started=$(PATH=$root/usr/games:$root/usr/bin command -v "$1") ||
    fail "the entry's Exec line '$command' names no program of the package"
case $started in
"$root"/*) ;;
*) fail "the entry's Exec line '$command' starts $started, from outside the package" ;;
esac
if [ -n "$started" ]; then
    shift
    "$python" "$here/window_appears.py" "$work_dir/session" "$started" Moventa moventa "$@" ||
        fail "the program of the entry's Exec line did not open its window"
fi

passed

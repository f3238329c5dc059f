#!/bin/sh
# Builds the Debian package with CPack and checks it: its standard file name, its control fields,
# exactly the expected files under /usr with a stripped and hardened executable, a Debian
# changelog of the package's version, and, where Xvfb is at hand, that the executable unpacked
# into a scratch root opens its window.
# Usage: check_debian_package.sh BUILD_DIR WORK_DIR INSTALL_DEPS VERSION EXECUTABLE EXPECTED_FILE...
# (INSTALL_DEPS is the script that names the build's Debian packages, fonts included; VERSION is
# the package's, with its Debian revision; EXECUTABLE and the expected files are relative to /usr)
set -eu
build_dir=$1
work_dir=$2
install_deps=$3
version=$4
executable=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work_dir"
mkdir -p "$work_dir"
(cd "$build_dir" && cpack -G DEB --config CPackConfig.cmake -B "$work_dir/out")

architecture=$(dpkg --print-architecture)
deb=$work_dir/out/moventa_${version}_$architecture.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); CPack made:"
    ls "$work_dir/out"
    exit 1
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = moventa ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
field Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the Description has no long text"
depends=$(field Depends)
echo "Depends: $depends"
depended=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    echo "$depended" | grep -qxF "$library" || fail "Depends lacks $library"
done
# The rules text needs a monospaced font that no library pulls in: the package depends on one,
# and on every font package that the build machine gets.
echo "$depended" | grep -q '^fonts-' || fail "Depends names no font package"
for font in $(grep -o '^ *fonts-[a-z0-9.+-]*' "$install_deps"); do
    echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -qxF "$font" ||
        fail "Depends lacks $font, which the build machine gets"
done

# Under Wayland Qt needs its Wayland plugin; without it the window opens through XWayland.
field Recommends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qxF qt6-wayland ||
    fail "Recommends lacks qt6-wayland: '$(field Recommends)'"

packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
expected=$(printf './usr/%s\n' "$@" | LC_ALL=C sort)
if [ "$packaged" != "$expected" ]; then
    fail "the packaged files differ from the expected ones"
    printf 'packaged:\n%s\nexpected:\n%s\n' "$packaged" "$expected"
fi

root=$work_dir/root
dpkg -x "$deb" "$root"
program=$root/usr/$executable
description=$(file -b "$program")
case $description in
ELF*" pie executable"*", stripped"*) ;;
*) fail "the packaged executable is not a stripped position-independent executable: $description" ;;
esac
# Debian's hardening and stripping: relocations read-only and bound at start, the stack protector,
# and no compiler notes. (The program calls no C library function that has a fortified form.)
readelf -lW "$program" | grep -q GNU_RELRO || fail "the executable has no read-only relocations"
readelf -dW "$program" | grep -Eq '\(FLAGS\).*BIND_NOW|\(BIND_NOW\)' ||
    fail "the executable does not bind its symbols at start"
readelf --dyn-syms -W "$program" | awk '$7 == "UND" { print $8 }' | grep -q '^__stack_chk_fail@' ||
    fail "the executable has no stack protector"
for section in .comment .note; do
    if readelf -SW "$program" | grep -qF " $section "; then
        fail "the executable keeps its $section section"
    fi
done

# The Debian changelog names the package's version, compressed without name or time stamp.
changelog=$root/usr/share/doc/moventa/changelog.Debian.gz
if [ -f "$changelog" ]; then
    zcat "$changelog" >"$work_dir/changelog"
    changelog_version=$(dpkg-parsechangelog -l "$work_dir/changelog" -S Version)
    [ "$changelog_version" = "$(field Version)" ] ||
        fail "the changelog's latest version is '$changelog_version', the package's '$(field Version)'"
    header=$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' \n')
    [ "$header" = 0000000000 ] || fail "the changelog's gzip header keeps a name or time: $header"
fi

if ! command -v xvfb-run >/dev/null || ! command -v xwininfo >/dev/null; then
    echo "xvfb-run or xwininfo is missing: the unpacked program was not started"
    [ "$failures" -eq 0 ] && exit 77
    exit 1
fi
xvfb-run -a "$here/window_appears.sh" "$program" Moventa "$(basename "$executable")" ||
    fail "the unpacked program did not open its window"

[ "$failures" -eq 0 ]

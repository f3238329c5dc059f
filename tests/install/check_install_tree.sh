#!/bin/sh
# Installs the build into an empty prefix and checks the tree: exactly the expected files, an
# executable program, a desktop entry and metainfo that validate together (the metainfo's
# launchable must find the installed entry), and a manual page that man finds by name.
# Usage: check_install_tree.sh BUILD_DIR PREFIX EXECUTABLE MANDIR EXPECTED_FILE...
# (EXECUTABLE and MANDIR relative to PREFIX, like the expected files)
set -eu
build_dir=$1
prefix=$2
executable=$3
mandir=$4
shift 4
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$prefix"
cmake --install "$build_dir" --prefix "$prefix"

installed=$(cd "$prefix" && find . ! -type d | sed 's:^\./::' | LC_ALL=C sort)
expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    fail "the installed files differ from the expected ones"
    printf 'installed:\n%s\nexpected:\n%s\n' "$installed" "$expected"
fi

[ -x "$prefix/$executable" ] || fail "$executable is not executable"

report=$(appstreamcli validate-tree --no-net --pedantic --no-color "$prefix" 2>&1) ||
    fail "appstreamcli validate-tree fails: $report"
echo "$report"

page=$(MANPATH="$prefix/$mandir" man -w 6 moventa 2>/dev/null) || fail "man does not find moventa(6)"
[ -z "$page" ] || MANWIDTH=80 man -l "$page" | grep -q '^NAME' || fail "the installed page does not render"

[ "$failures" -eq 0 ]

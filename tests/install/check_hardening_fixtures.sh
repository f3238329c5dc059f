#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Holds check_hardening.sh to what it checks: a small program built with all of this suite's
# dpkg-buildflags passes it, and built once more for each of the suite's hardening flags with that
# one flag turned off, it fails, naming what is missing. A table of cases, one row a flag:
#   all the suite's flags                  passes
#   without -fstack-protector-strong       fails: hardening-check's stack protector
#   without -D_FORTIFY_SOURCE=             fails: hardening-check's fortified calls
#   without -Wl,-z,relro, -Wl,-z,now       fails: hardening-check's relocations, binding
#   without -fcf-protection (Debian 13)    fails: functions without endbr64
#   without -fstack-clash-protection (13)  fails: compilation units without it
# Usage: check_hardening_fixtures.sh CXX RULES WORK_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
cxx=$1
rules=$2
work_dir=$3
rm -rf "$work_dir"
mkdir -p "$work_dir"

# A program with something for each hardening to guard: a buffer on the stack, in a frame larger
# than a page, written by a call that the fortified headers check, in a function called through a
# pointer.
cat >"$work_dir/fixture.cpp" <<'CPP'
#include <cstdio>
#include <cstring>

static int (*volatile pick)(const char *) = nullptr;

int lengthOnAPage(const char *text)
{
    char page[8192];
    std::sprintf(page, "%s", text);
    return static_cast<int>(std::strlen(page));
}

int main(int, char **argv)
{
    pick = lengthOnAPage;
    return pick(argv[0]) > 0 ? 0 : 1;
}
CPP

listing=$(sh "$here/check_hardening.sh" flags "$rules")
flags=$(printf '%s\n' "$listing" | grep -v '^hardening ')
cases=$(printf '%s\n' "$listing" | sed -n 's/^hardening //p')
[ -n "$cases" ] || fail "dpkg-buildflags gives no hardening flag under $rules"

# build NAME DROPPED ADDED: the fixture built with the suite's flags less DROPPED and with ADDED.
build() {
    build_flags=$(printf '%s\n' "$flags" | grep -vxF -- "$2" | tr '\n' ' ')
    # shellcheck disable=SC2086 # one word a flag
    "$cxx" $build_flags $3 -o "$work_dir/$1" "$work_dir/fixture.cpp"
}

build all "" ""
if sh "$here/check_hardening.sh" check "$rules" "$work_dir/all" "$work_dir/all" \
    >"$work_dir/all.log" 2>&1; then
    echo "with all the flags: passes"
else
    cat "$work_dir/all.log"
    fail "the fixture built with all the suite's flags fails the check"
fi

row=0
printf '%s\n' "$cases" >"$work_dir/cases"
while read -r flag negation finding; do
    row=$((row + 1))
    build "without$row" "$flag" "$negation"
    log=$work_dir/without$row.log
    if sh "$here/check_hardening.sh" check "$rules" "$work_dir/without$row" "$work_dir/without$row" \
        >"$log" 2>&1; then
        cat "$log"
        fail "the fixture built without $flag (with $negation) passes the check"
    elif grep -qF -- "$finding" "$log"; then
        echo "without $flag: fails with $(grep -F -- "$finding" "$log" | head -n 1)"
    else
        cat "$log"
        fail "the fixture built without $flag fails the check, but not with '$finding'"
    fi
done <"$work_dir/cases"

passed

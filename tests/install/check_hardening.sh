#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks that an executable carries every hardening that dpkg-buildflags adds on this system under
# the DEB_BUILD_MAINT_OPTIONS of the package's rules, so that each suite is held to what its own
# compiler flags give: Debian 12's stack protector, fortified calls, read-only relocations and
# immediate binding, and Debian 13's stack clash and control-flow protection besides.
# Usage: check_hardening.sh check RULES EXECUTABLE SYMBOLS
#        check_hardening.sh flags RULES
# SYMBOLS holds the executable's symbol table and debugging information: the executable itself
# when it is not stripped, its .debug file otherwise. "flags" prints the suite's compiler and
# linker flags, one a line, and then the hardening ones, each with the flag that turns it off and
# the finding that its absence gives, as "hardening FLAG NEGATION FINDING".
set -eu
. "$(dirname "$0")/common.sh"
mode=$1
rules=$2

# The hardening flags that this check knows, one a line: the flag (a prefix of dpkg-buildflags's),
# the flag that turns it off where a toolchain applies it by default, and the finding that its
# absence gives, which says where the executable shows it.
known='-fstack-protector-strong -fno-stack-protector Stack protected: no
-D_FORTIFY_SOURCE= -U_FORTIFY_SOURCE Fortify Source functions: no
-Wl,-z,relro -Wl,-z,norelro Read-only relocations: no
-Wl,-z,now -Wl,-z,lazy Immediate binding: no
-fcf-protection -fcf-protection=none functions do not start with endbr64
-fstack-clash-protection -fno-stack-clash-protection units are built without -fstack-clash-protection
-mbranch-protection= -mbranch-protection=none Branch Protection: no'

options=$(sed -n 's/^export DEB_BUILD_MAINT_OPTIONS *:*= *//p' "$rules")
[ -n "$options" ] || { echo "FAIL: $rules exports no DEB_BUILD_MAINT_OPTIONS"; exit 1; }
# Away from any source tree, with nothing of the caller's flags appended.
flags=$(cd / && for kind in CPPFLAGS CXXFLAGS LDFLAGS; do
    env -u DEB_CPPFLAGS_APPEND -u DEB_CXXFLAGS_APPEND -u DEB_LDFLAGS_APPEND \
        DEB_BUILD_MAINT_OPTIONS="$options" dpkg-buildflags --get "$kind"
done | tr ' ' '\n' | sed '/^$/d')

# asks FLAG: the suite's flags have FLAG, or one that starts with it.
asks() {
    printf '%s\n' "$flags" | grep -q -- "^$1"
}

if [ "$mode" = flags ]; then
    printf '%s\n' "$flags"
    printf '%s\n' "$known" | while read -r flag negation finding; do
        if asks "$flag"; then
            echo "hardening $(printf '%s\n' "$flags" | grep -- "^$flag" | head -n 1) $negation $finding"
        fi
    done
    exit 0
fi

program=$3
symbols=$4
echo "dpkg-buildflags under DEB_BUILD_MAINT_OPTIONS=$options: $(printf '%s\n' "$flags" | tr '\n' ' ')"

# hardening-check looks for what the suite asks for and nothing else. Its control-flow check reads
# the CET note, which the linker leaves out whenever one input lacks it: Debian 13's C library
# start files do, so no program there has the note; the functions are checked below instead.
set -- --nocfprotection
asks -fstack-protector-strong || set -- "$@" --nostackprotector
asks -D_FORTIFY_SOURCE= || set -- "$@" --nofortify
asks -Wl,-z,relro || set -- "$@" --norelro
asks -Wl,-z,now || set -- "$@" --nobindnow
if ! asks -mbranch-protection= && hardening-check --help 2>&1 | grep -q -- --nobranchprotection
then
    set -- "$@" --nobranchprotection
fi
echo "hardening-check $*"
hardening-check "$@" "$program" || fail "hardening-check finds the executable not hardened"

# Control-flow protection: every global function of the program's own code starts with endbr64,
# the landing pad of an indirect branch. The C library's start code (_start, _init, _fini) is not
# compiled with the program's flags and is left out.
if asks -fcf-protection; then
    functions=$(objdump -t "$symbols" |
        awk '$2 ~ /^[gw]$/ && $3 == "F" && $4 == ".text" { print $1, $NF }' |
        grep -Ev ' (_start|_init|_fini)$' || true)
    if [ -z "$functions" ]; then
        fail "no function symbols in $symbols"
    else
        unguarded=$(objdump -d --no-show-raw-insn "$program" | functions=$functions awk '
            BEGIN {
                n = split(ENVIRON["functions"], list, "\n")
                for (i = 1; i <= n; i++) {
                    split(list[i], f, " ")
                    address = f[1]
                    sub(/^0+/, "", address)
                    name[address] = f[2]
                }
            }
            $1 ~ /^[0-9a-f]+:$/ {
                address = substr($1, 1, length($1) - 1)
                if (address in name) {
                    if ($2 != "endbr64")
                        print name[address]
                    delete name[address]
                }
            }
            END { for (address in name) print name[address] " (not found)" }')
        total=$(printf '%s\n' "$functions" | wc -l)
        if [ -n "$unguarded" ]; then
            fail "$(printf '%s\n' "$unguarded" | wc -l) of $total functions do not start with endbr64 (-fcf-protection):"
            printf '%s\n' "$unguarded" | head -n 10
        else
            echo "Control-flow protection: yes, all $total functions start with endbr64"
        fi
    fi
fi

# Stack clash protection shows in the code only where a frame is larger than a page, which the
# program may have nowhere; the compiler's record of its options in each compilation unit says it.
if asks -fstack-clash-protection; then
    producers=$(readelf --debug-dump=info "$symbols" 2>/dev/null |
        sed -n 's/.*DW_AT_producer *:.*: \(GNU C.*\)/\1/p')
    if [ -z "$producers" ]; then
        fail "$symbols records no compiler options"
    else
        without=$(printf '%s\n' "$producers" | grep -cv -- ' -fstack-clash-protection\( \|$\)' || true)
        if [ "$without" -gt 0 ]; then
            fail "$without compilation units are built without -fstack-clash-protection"
        else
            echo "Stack clash protection: yes, in all $(printf '%s\n' "$producers" | wc -l) compilation units"
        fi
    fi
fi

passed

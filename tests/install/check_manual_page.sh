#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks the manual page: groff formats it without a single warning, it is a page of section 6
# with the sections a reader looks for, and man-db's indexer finds its one-line description.
# Usage: check_manual_page.sh PAGE VERSION
set -eu
. "$(dirname "$0")/common.sh"
page=$1
version=$2

# The page goes in on standard input: given a file name, preconv hands the name on to troff, which
# warns of the bytes of a clone's folder such as "Übungen" as of invalid characters of the page.
warnings=$(groff -k -man -ww -z <"$page" 2>&1) || fail "groff exits with an error"
[ -z "$warnings" ] || fail "groff warns: $warnings"

grep -Eq '^\.TH MOVENTA 6 ' "$page" || fail "the title line does not name MOVENTA in section 6"
grep -Fq " \"Moventa $version\" " "$page" || fail "the title line does not name Moventa $version"
text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'SEE ALSO' AUTHORS; do
    echo "$text" | grep -qx "$section" || fail "no section $section"
done

# whatis and apropos know the page by the line that lexgrog reads from its NAME section.
lexgrog "$page" | grep -q ': "moventa - ' || fail "lexgrog finds no description of moventa"

passed

#!/usr/bin/env bash
# Plays one scripted game of the real moventa under valgrind's memcheck in a fresh session and
# fails on a memory error or a definite leak that the suppressions do not explain (they cover only
# Qt's, libxcb's and fontconfig's own), or when the program does not end with status 0 after
# "Verloossen". Definite leaks that our own code allocated are listed by name.
#
# Usage: leak_check.sh SOURCE_DIR PROGRAM SUPPRESSIONS OUTPUT_DIR
# OUTPUT_DIR receives valgrind.log and the pictures of the game. Exits with 77 when a tool is missing.
set -uo pipefail

source_dir=$1
program=$2
suppressions=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source-path=SCRIPTDIR source=require_tools.sh
. "$here/require_tools.sh"
require_tools valgrind Xvfb xdotool dbus-run-session

rm -rf "$output"
mkdir -p "$output"
log=$output/valgrind.log
# valgrind's exit status for a report: a number that neither moventa nor the script ends with.
report_status=99

"$here/fresh_session.sh" "$output/session" "$here/play_game.sh" "$output" \
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=$report_status \
    --num-callers=64 --fullpath-after= --child-silent-after-fork=yes \
    --suppressions="$suppressions" --log-file="$log" "$program"
status=$?

if [ -f "$log" ]; then
    sed -n 's/^==[0-9]*== //; /LEAK SUMMARY/,/suppressed:/p; /ERROR SUMMARY/p' "$log"
fi

if [ "$status" -ne 0 ] && [ "$status" -ne "$report_status" ]; then
    echo "FAIL: the scripted game or moventa under valgrind ended with status $status"
    exit 1
fi

# Losses that our own code allocated are named apart from the libraries' ones.
own_leaks=$(sed 's/^==[0-9]*== \{0,1\}//' "$log" 2>/dev/null |
    MOVENTA_SOURCE_DIR=$source_dir MOVENTA_PROGRAM=$program awk -f "$here/own_leaks.awk")
if [ -n "$own_leaks" ]; then
    echo "FAIL: definite leaks allocated by our own code:"
    echo "$own_leaks"
    exit 1
fi
if [ "$status" -eq "$report_status" ]; then
    echo "FAIL: memcheck reports errors or definite leaks that no suppression explains; see $log"
    exit 1
fi
echo "no memory error and no definite leak; moventa ended with status 0 after \"Verloossen\""

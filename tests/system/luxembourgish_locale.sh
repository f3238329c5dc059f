#!/usr/bin/env bash
# Plays the real moventa in a fresh session under LC_ALL=lb_LU.UTF-8, with the C library's
# Luxembourgish locale generated as on a player's machine, and checks through the accessibility
# tree, as a screen reader reads the screen, that the score shows the decimal comma ("66,67 %").
#
# Usage: luxembourgish_locale.sh PROGRAM OUTPUT_DIR
# OUTPUT_DIR receives the session's scratch folders and a screenshot of the final score. Exits with
# 77 when a tool is missing.
set -uo pipefail

program=$1
output=$2
here=$(cd "$(dirname "$0")" && pwd)

# Debian's Python, whose GObject bindings reach the accessibility library.
python=/usr/bin/python3
# shellcheck source-path=SCRIPTDIR source=require_tools.sh
. "$here/require_tools.sh"
require_tools Xvfb xdotool dbus-run-session "$python"
if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "SKIP: the accessibility bindings for Python (gir1.2-atspi-2.0, python3-gi) are not installed"
    exit 77
fi

rm -rf "$output"
mkdir -p "$output"
"$here/fresh_session.sh" "$output/session" "$python" "$here/luxembourgish_score.py" \
    "$program" "$output"

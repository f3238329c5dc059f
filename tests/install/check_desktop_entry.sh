#!/bin/sh
# Checks the desktop entry: desktop-file-validate reports no error or warning, and the entry
# launches the program as a desktop game should: the executable without field codes, no terminal,
# the window class of the executable, Luxembourgish name and comment, no icon of its own.
# Usage: check_desktop_entry.sh ENTRY EXECUTABLE_NAME
set -eu
entry=$1
executable=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate exits with an error"
echo "$report" | grep -E ': (error|warning):' && fail "desktop-file-validate warns"

# The value of a key in the [Desktop Entry] group, or nothing when the key is absent.
value() {
    awk -v key="$1" '
        /^\[/ { in_entry = ($0 == "[Desktop Entry]") }
        in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2) }
    ' "$entry"
}

[ "$(value Type)" = Application ] || fail "Type is '$(value Type)', not Application"
[ "$(value Exec)" = "$executable" ] || fail "Exec is '$(value Exec)', not '$executable' alone"
[ "$(value Terminal)" = false ] || fail "Terminal is '$(value Terminal)', not false"
[ "$(value StartupWMClass)" = "$executable" ] ||
    fail "StartupWMClass is '$(value StartupWMClass)', not '$executable'"
[ "$(value Categories)" = "Game;LogicGame;Education;Math;" ] ||
    fail "Categories is '$(value Categories)'"
for key in Name Comment 'Name[lb]' 'Comment[lb]'; do
    [ -n "$(value "$key")" ] || fail "$key is missing or empty"
done
[ "$(value 'Comment[lb]')" != "$(value Comment)" ] || fail "Comment[lb] repeats the English comment"
[ -z "$(value Icon)" ] || fail "the entry names an icon, but the program has none"

[ "$failures" -eq 0 ]

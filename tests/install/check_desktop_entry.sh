#!/bin/sh
# Checks the desktop entry: desktop-file-validate reports no error, warning or hint but the one on
# its two main categories, and the entry launches the program as a desktop game should: the
# executable without field codes, no terminal, the window class of the executable, startup
# notification, the Education and Game menus, Luxembourgish name and comment, and the program's
# own icon, named by the application id.
# Usage: check_desktop_entry.sh ENTRY EXECUTABLE_NAME
set -eu
. "$(dirname "$0")/common.sh"
entry=$1
executable=$2

# The one hint accepted: the entry names two main categories, Education with the other arithmetic
# trainers and Game, so that it stands in both menus.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate exits with an error"
two_main='hint: value "Education;Math;Game;LogicGame;" for key "Categories" in group "Desktop Entry" contains more than one main category;'
echo "$report" | grep -E ': (error|warning|hint):' | grep -Fv ": $two_main" &&
    fail "desktop-file-validate remarks on the entry"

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
# Qt's X11 platform ends the launch's startup notification when the window appears.
[ "$(value StartupNotify)" = true ] || fail "StartupNotify is '$(value StartupNotify)', not true"
# A mental-arithmetic trainer in the Education menu, where schools look for one, and a game.
[ "$(value Categories)" = "Education;Math;Game;LogicGame;" ] ||
    fail "Categories is '$(value Categories)'"
for key in Name Comment 'Name[lb]' 'Comment[lb]'; do
    [ -n "$(value "$key")" ] || fail "$key is missing or empty"
done
[ "$(value 'Comment[lb]')" != "$(value Comment)" ] || fail "Comment[lb] repeats the English comment"
app_id=$(basename "$entry" .desktop)
[ "$(value Icon)" = "$app_id" ] || fail "Icon is '$(value Icon)', not the application id '$app_id'"

passed

#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks the desktop entry: desktop-file-validate reports no error, warning or hint but the one on
# its two main categories, and the entry launches the program as a desktop game should: the
# executable without field codes, no terminal, the window class of the executable, startup
# notification, the Education and Game menus, and the program's own icon, named by the application
# id. Its generic name, comment and keywords are in Luxembourgish, German and French besides
# English, and a desktop in one of these languages shows them, in Luxembourg or elsewhere.
# Usage: check_desktop_entry.sh PYTHON ENTRY EXECUTABLE_NAME
# (PYTHON, with GLib's bindings, reads the entry as a desktop does)
set -eu
. "$(dirname "$0")/common.sh"
python=$1
entry=$2
executable=$3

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
# The short texts in the languages of Luxembourg: each one translated, the game's name kept.
for key in Name GenericName Comment Keywords; do
    [ -n "$(value "$key")" ] || fail "$key is missing or empty"
    for language in lb de fr; do
        translated=$(value "${key}[$language]")
        if [ "$key" = Name ]; then
            [ -z "$translated" ] || [ "$translated" = "$(value Name)" ] ||
                fail "${key}[$language] is '$translated', not the game's name"
        elif [ -z "$translated" ] || [ "$translated" = "$(value "$key")" ]; then
            fail "${key}[$language] is missing or repeats the English"
        fi
    done
done
for language in lb de fr; do
    case $(value "Keywords[$language]") in
    "" | *\;) ;;
    *) fail "Keywords[$language] does not end its list with ';'" ;;
    esac
done

# The name and the comment as a desktop in each language shows them: GLib's own reading of the
# entry, which picks the entry's locale strings by LANGUAGE before LC_ALL, LC_MESSAGES and LANG.
comment=$(value Comment)
while IFS='|' read -r language name expected; do
    shown=$(env LC_ALL=C.UTF-8 LANGUAGE="$language" "$python" -c '
import sys
from gi.repository import GLib
entry = GLib.KeyFile()
entry.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
for key in ("Name", "Comment"):
    print(entry.get_locale_string("Desktop Entry", key, None))
' "$entry") || fail "GLib does not read the entry under LANGUAGE=$language"
    [ "$shown" = "$(printf '%s\n%s' "$name" "${expected:-$comment}")" ] ||
        fail "under LANGUAGE=$language GLib gives '$(echo "$shown" | paste -sd '|')'"
done <<'CASES'
en_GB|Moventa|
lb|Moventa|Erreech d'Zilzuel aus den Zuelen mat Plus, Minus, Mol a Gedeelt
lb_LU|Moventa|Erreech d'Zilzuel aus den Zuelen mat Plus, Minus, Mol a Gedeelt
de|Moventa|Erreiche die Zielzahl aus den gezogenen Zahlen mit plus, minus, mal und geteilt
de_LU|Moventa|Erreiche die Zielzahl aus den gezogenen Zahlen mit plus, minus, mal und geteilt
de_DE|Moventa|Erreiche die Zielzahl aus den gezogenen Zahlen mit plus, minus, mal und geteilt
fr|Moventa|Atteignez le nombre cible avec les nombres tirés, en additionnant, soustrayant, multipliant et divisant
fr_LU|Moventa|Atteignez le nombre cible avec les nombres tirés, en additionnant, soustrayant, multipliant et divisant
fr_FR|Moventa|Atteignez le nombre cible avec les nombres tirés, en additionnant, soustrayant, multipliant et divisant
CASES
app_id=$(basename "$entry" .desktop)
[ "$(value Icon)" = "$app_id" ] || fail "Icon is '$(value Icon)', not the application id '$app_id'"

passed

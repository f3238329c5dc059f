#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks the catalogues of the desktop entry's and the metainfo's texts: LINGUAS names every one,
# msgfmt checks each without a warning, and each translates every text that the templates hold
# now, none of them fuzzy, so that a text changed in a template goes out neither in English nor
# with the translation of its old wording.
# Usage: check_translations.sh PO_DIR WORK_DIR TEMPLATE_DIR "TEMPLATE..." XGETTEXT_OPTION...
# (the templates, relative to TEMPLATE_DIR, extracted with the options that the build's
# moventa_update_po target uses)
set -eu
. "$(dirname "$0")/common.sh"
po_dir=$1
work_dir=$2
template_dir=$3
templates=$4
shift 4

rm -rf "$work_dir"
mkdir -p "$work_dir"
template_catalogue=$work_dir/moventa.pot
# The template catalogue, as the build's target extracts it, in the templates' folder.
extract() (
    cd "$template_dir"
    # shellcheck disable=SC2086 # the templates are one word each
    xgettext "$@" -o "$template_catalogue" $templates
)
step "$work_dir/xgettext.log" "xgettext of the templates" extract "$@"
made "$template_catalogue"

languages=$(grep -v '^#' "$po_dir/LINGUAS")
[ -n "$languages" ] || fail "LINGUAS names no language"
for catalogue in "$po_dir"/*.po; do
    language=$(basename "$catalogue" .po)
    echo "$languages" | grep -qx "$language" || fail "LINGUAS leaves out $language.po"
done
for language in $languages; do
    catalogue=$po_dir/$language.po
    if [ ! -f "$catalogue" ]; then
        fail "LINGUAS names $language, which has no catalogue"
        continue
    fi
    report=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1) ||
        fail "msgfmt --check refuses $language.po"
    echo "$report" | grep -Eqx '[0-9]+ translated messages?\.' ||
        fail "msgfmt on $language.po: $(echo "$report" | paste -sd ' ')"
    if ! msgcmp "$catalogue" "$template_catalogue" >"$work_dir/$language.msgcmp" 2>&1; then
        cat "$work_dir/$language.msgcmp"
        fail "$language.po does not translate every text of the templates"
    fi
done

passed

#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Installs the build into an empty prefix and composes the AppStream catalogue from it, as a
# distribution does for its software centres: the run succeeds without an error or warning hint
# but the missing homepage (common.sh), and the catalogue lists the component with its icon,
# cached at the sizes software centres show, and with the name, summary and description of the
# metainfo in English, Luxembourgish, German and French, each description whole.
# Usage: check_software_centre.sh PYTHON BUILD_DIR WORK_DIR APP_ID
# (PYTHON reads the catalogue)
set -eu
. "$(dirname "$0")/common.sh"
python=$1
build_dir=$2
work_dir=$3
app_id=$4

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

result=$work_dir/result
status=0
report=$(appstreamcli compose --no-net --no-color --print-report=full --prefix=/ --origin=moventa \
    --result-root="$result" --hints-dir="$work_dir/hints" "$prefix" 2>&1) || status=$?
# The report is coloured even with --no-color.
report=$(printf '%s\n' "$report" | sed 's/\x1b\[[0-9;]*m//g')
echo "$report"
[ "$status" -eq 0 ] || fail "appstreamcli compose ends with status $status"
echo "$report" | appstream_remarks | grep -E '^ *[EW]: ' >/dev/null &&
    fail "the compose run has error or warning hints"

catalogue=$result/share/swcatalog/xml/moventa.xml.gz
if [ ! -f "$catalogue" ]; then
    fail "no catalogue $catalogue"
    exit 1
fi
zcat "$catalogue" >"$work_dir/catalogue.xml"

# The catalogue against the installed metainfo: every check prints one line of its own on failure.
if ! "$python" - "$work_dir/catalogue.xml" "$prefix/share/metainfo/$app_id.metainfo.xml" \
    "$result/share/swcatalog/icons/moventa" "$app_id" >"$work_dir/mismatches" <<'PYTHON'
import os
import sys
import xml.etree.ElementTree as ElementTree

catalogue_file, metainfo_file, icons_dir, app_id = sys.argv[1:]
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
components = [c for c in ElementTree.parse(catalogue_file).getroot().iter("component")
              if c.findtext("id") == app_id]
if len(components) != 1:
    print(f"the catalogue lists {len(components)} components {app_id}")
    sys.exit()
component = components[0]
metainfo = ElementTree.parse(metainfo_file).getroot()


def texts(element, tag, lang, fallback=False):
    """The tag's texts in the language (None: untranslated); with fallback, the untranslated ones
    where the language has none, as a reader sees them."""
    chosen = [e for e in element.findall(tag) if e.get(LANG) == lang]
    if not chosen and fallback:
        chosen = [e for e in element.findall(tag) if e.get(LANG) is None]
    return [" ".join("".join(e.itertext()).split()) for e in chosen]


def paragraphs(element, lang):
    """The description's paragraphs in the language: per paragraph in metainfo, per description
    in the catalogue."""
    found = []
    for description in element.findall("description"):
        for p in description.findall("p"):
            p_lang = p.get(LANG) or description.get(LANG)
            if p_lang == lang:
                found.append(" ".join("".join(p.itertext()).split()))
    return found


if component.get("type") != "desktop-application":
    print(f"the component is a {component.get('type')}, not a desktop-application")
if component.findtext("launchable") != f"{app_id}.desktop":
    print(f"the launchable is {component.findtext('launchable')}")
english = paragraphs(metainfo, None)
for lang in (None, "lb", "de", "fr"):
    name = lang or "English"
    # The game's name is the same in every language, and the catalogue keeps it once.
    shown, written = texts(component, "name", lang, True), texts(metainfo, "name", lang, True)
    if not shown or shown != written:
        print(f"the {name} name is {shown}, the metainfo's {written}")
    shown, written = texts(component, "summary", lang), texts(metainfo, "summary", lang)
    if not shown or shown != written:
        print(f"the {name} summary is {shown}, the metainfo's {written}")
    shown, written = paragraphs(component, lang), paragraphs(metainfo, lang)
    if not shown or shown != written:
        print(f"the {name} description has {len(shown)} paragraphs unlike the metainfo's "
              f"{len(written)}")
    if len(written) != len(english):
        print(f"the metainfo's {name} description has {len(written)} paragraphs, the English "
              f"{len(english)}")

icons = {(i.get("type"), i.get("width")): i.text for i in component.findall("icon")}
if icons.get(("stock", None)) != app_id:
    print(f"no stock icon {app_id}: {icons}")
# The cached icons are PNG files, or JPEG XL ones from AppStream 1.2 on.
for size in ("64", "128"):
    cached = icons.get(("cached", size))
    if cached not in (f"{app_id}.png", f"{app_id}.jxl"):
        print(f"no cached icon of {size} pixels: {icons}")
    elif not os.path.isfile(os.path.join(icons_dir, f"{size}x{size}", cached)):
        print(f"the cached icon of {size} pixels is not in {icons_dir}")
PYTHON
then
    fail "the catalogue could not be read"
fi
while IFS= read -r mismatch; do
    fail "$mismatch"
done <"$work_dir/mismatches"

passed

# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""xprop's report of a window's properties (`xprop -id WINDOW NAME...` or `xprop -root NAME...`)."""

import re

# "NAME(TYPE) = VALUE" or, with -notype, "NAME = VALUE"; an unset property is "NAME:  not found."
# (or "no such atom on any window.") and has no value.
_VALUE = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)(?:\([A-Za-z0-9_]+\))? = (.*)$")


def values(text, name):
    """The values of the property name, in order, as xprop prints them, or None when the report
    gives it no value (unset, or a window that no longer exists)."""
    for line in text.splitlines():
        found = _VALUE.match(line)
        if found and found.group(1) == name:
            value = found.group(2).strip()
            return tuple(part.strip() for part in value.split(",")) if value else ()
    return None


def cardinals(text, name):
    """The whole numbers of a CARDINAL property such as _NET_FRAME_EXTENTS, or None when unset.
    Raises ValueError when its values are no numbers."""
    found = values(text, name)
    return None if found is None else tuple(int(value) for value in found)

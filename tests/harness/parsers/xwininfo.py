# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""xwininfo's description of one window (`xwininfo -id WINDOW`, `-name NAME` or `-root`)."""

import re
from dataclasses import dataclass

_WINDOW_ID = re.compile(r'^xwininfo: Window id: (0x[0-9a-f]+)(?: (?:"((?:[^"\\]|\\.)*)"|(.*)))?$')
_FIELD = re.compile(r"^\s+([A-Za-z][A-Za-z -]*[A-Za-z]):\s+(.*)$")


@dataclass(frozen=True)
class WindowInfo:
    id: int
    name: str  # None when the window has no name
    x: int  # absolute upper-left corner, on the screen
    y: int
    width: int
    height: int
    border: int
    map_state: str
    fields: dict


def parse(text):
    """The window of one xwininfo report. Raises ValueError on text that is none."""
    window_id = name = None
    fields = {}
    for line in text.splitlines():
        found = _WINDOW_ID.match(line)
        if found:
            window_id = int(found.group(1), 16)
            name = found.group(2)
            if name is not None:
                name = re.sub(r"\\(.)", r"\1", name)
            continue
        found = _FIELD.match(line)
        if found:
            fields[found.group(1)] = found.group(2).strip()
    if window_id is None:
        raise ValueError("no xwininfo report: no window id")
    try:
        return WindowInfo(window_id, name, int(fields["Absolute upper-left X"]),
                          int(fields["Absolute upper-left Y"]), int(fields["Width"]),
                          int(fields["Height"]), int(fields["Border width"]), fields["Map State"],
                          fields)
    except KeyError as missing:
        raise ValueError(f"no xwininfo report: no field {missing}") from None


@dataclass(frozen=True)
class TreeWindow:
    id: int
    name: str  # None when the window has no name
    instance: str  # the two parts of WM_CLASS, None when the window has none
    wm_class: str
    x: int  # absolute upper-left corner, on the screen
    y: int
    width: int
    height: int
    depth: int  # 1 for a top-level window (a child of the root), 2 for its children, ...


_QUOTED = r'"((?:[^"\\]|\\.)*)"'
_TREE_LINE = re.compile(
    rf"^( +)(0x[0-9a-f]+) (?:{_QUOTED}|\(has no name\)): \((?:{_QUOTED} {_QUOTED})?\)"
    r"\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)$")
_ROOT_CHILD_INDENT = 5


def _unquoted(text):
    return None if text is None else re.sub(r"\\(.)", r"\1", text)


def tree(text):
    """The windows below the root in `xwininfo -root -tree` (or -children), in the order printed.
    Raises ValueError on text that is no such report."""
    if not any(line.startswith("  Root window id: ") for line in text.splitlines()):
        raise ValueError("no xwininfo tree: no root window id")
    windows = []
    for line in text.splitlines():
        found = _TREE_LINE.match(line)
        if not found:
            continue
        indent, window_id, name, instance, wm_class, width, height, x, y = found.groups()
        windows.append(TreeWindow(int(window_id, 16), _unquoted(name), _unquoted(instance),
                                  _unquoted(wm_class), int(x), int(y), int(width), int(height),
                                  1 + (len(indent) - _ROOT_CHILD_INDENT) // 3))
    return windows

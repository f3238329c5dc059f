# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""KWin's log: what the session's KWin scripts printed (with the scripting category's debug output
on, each print() is a line "js: TEXT", in KWin 5 as in KWin 6), the errors that stopped a script
("kwin_scripting: FILE:LINE: error: WHAT"), and the frames that the checks' script prints there
as "moventa frame X Y WIDTH HEIGHT" (KDE's frameGeometry of the window, its title bar
included)."""

import re

from .weston import Box

_PRINTED = re.compile(r"^js: (.*)$")
_ERROR = re.compile(r"^kwin_scripting: (.*:\d+: error: .*)$")
_FRAME = re.compile(r"^moventa frame (-?\d+) (-?\d+) (\d+) (\d+)$")


def printed(log):
    """The lines that the scripts printed, in order."""
    return [found.group(1) for found in map(_PRINTED.match, log.splitlines()) if found]


def script_errors(log):
    """The errors of the scripts that KWin ran, each as "FILE:LINE: error: WHAT"."""
    return [found.group(1) for found in map(_ERROR.match, log.splitlines()) if found]


def frames(log):
    """Each frame that the frame script printed, in order, as a box on the output."""
    boxes = []
    for line in printed(log):
        found = _FRAME.match(line)
        if found:
            x, y, width, height = (int(part) for part in found.groups())
            boxes.append(Box(x, y, x + width, y + height))
    return boxes

# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""weston's own means of looking at a session: the scene graph that `weston-debug scene-graph`
prints. A client's Wayland protocol log is parsers.protocol's. Up to weston 14 a view's line names
its surface and its address; weston 16 names neither and quotes the description:

    View 0 (role xdg_toplevel, PID 17561, surface ID 7, top-level window 'Moventa' of APP_ID,
        0x5577408b82b0):
    View 4-1-1 (role xdg_toplevel, PID 2629, 'top-level window 'Moventa' of APP_ID'):

(the first on one line).
"""

import re
from dataclasses import dataclass

_VIEW = re.compile(r"^\tView [\d-]+ \(role ([^,]*), PID (\d+), "
                   r"(?:surface ID \d+, (.*), 0x[0-9a-f]+|'(.*)')\):$")
_BOX = r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)"
_POSITION = re.compile(r"^\t\tposition: " + _BOX + "$")
_OUTPUT_POSITION = re.compile(r"^\tposition: " + _BOX + "$")
_OPAQUE = re.compile(r"^\t\t\[opaque: " + _BOX + r"\]$")
_OUTPUT = re.compile(r"^Output \d+ \((.*)\):$")
_LAYER = re.compile(r"^Layer (\d+) ")
_TOP_LEVEL = re.compile(r"^top-level window '((?:[^'\\]|\\.)*)' of (\S+)$")


@dataclass(frozen=True)
class Box:
    left: int
    top: int
    right: int
    bottom: int

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top


@dataclass
class View:
    layer: int
    role: str  # "xdg_toplevel", or "(null)" for the shell's own surfaces
    pid: int
    description: str  # "top-level window 'TITLE' of APP_ID", "panel for output NAME", ...
    position: Box = None  # where the compositor shows the surface, its decorations included
    opaque: Box = None  # the part it paints opaque; None when it tells no such box
    fully_opaque: bool = False

    @property
    def title_and_app_id(self):
        """(title, app id) of a top-level window, or None."""
        found = _TOP_LEVEL.match(self.description)
        return (found.group(1), found.group(2)) if found else None


@dataclass
class SceneGraph:
    outputs: list  # (name, Box)
    views: list

    def top_levels(self):
        return [view for view in self.views if view.role == "xdg_toplevel"]

    def has_panel(self):
        return any(view.description.startswith("panel for output") for view in self.views)

    def panel(self):
        """The view of the desktop shell's panel, or None."""
        return next((view for view in self.views
                     if view.description.startswith("panel for output")), None)


def parse_scene_graph(text):
    outputs, views = [], []
    layer = None
    output_name = None
    for line in text.splitlines():
        if found := _OUTPUT.match(line):
            output_name = found.group(1)
        elif found := _LAYER.match(line):
            layer = int(found.group(1))
            output_name = None
        elif found := _VIEW.match(line):
            role, pid, described, quoted = found.groups()
            views.append(View(layer, role, int(pid), described if quoted is None else quoted))
        elif (found := _OUTPUT_POSITION.match(line)) and output_name is not None:
            outputs.append((output_name, Box(*(int(part) for part in found.groups()))))
            output_name = None
        elif (found := _POSITION.match(line)) and views:
            views[-1].position = Box(*(int(part) for part in found.groups()))
        elif found := _OPAQUE.match(line):
            if views:
                views[-1].opaque = Box(*(int(part) for part in found.groups()))
        elif line == "\t\t[fully opaque]" and views:
            views[-1].fully_opaque = True
    return SceneGraph(outputs, views)


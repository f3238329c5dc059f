# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The stored layout of the main window (a Qt Designer file): where each control stands in the
client area, and where a click on it lands on the screen; and the table of the places as designed
(tests/support/designed_places.txt), which the window tests read too."""

import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass
from pathlib import Path

DEFAULT_LAYOUT = Path(__file__).resolve().parents[2] / "window" / "layout" / "TFMOVENTA.ui"
DESIGNED_PLACES = Path(__file__).resolve().parents[1] / "support" / "designed_places.txt"


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


def _rect(widget):
    for prop in widget.findall("property"):
        if prop.get("name") == "geometry":
            rect = prop.find("rect")
            return Rect(*(int(rect.findtext(part)) for part in ("x", "y", "width", "height")))
    return None


class Layout:
    """The controls of the client area (the main window's central widget) by object name, each
    with its place in the client area, and the client area's designed size."""

    def __init__(self, path=DEFAULT_LAYOUT):
        root = ElementTree.parse(path).getroot()
        window = root.find("widget")
        if window is None or window.get("class") != "QMainWindow":
            raise ValueError(f"{path}: no main window")
        window_rect = _rect(window)
        menu_bar = next((child for child in window.findall("widget")
                         if child.get("class") == "QMenuBar"), None)
        central = next((child for child in window.findall("widget")
                        if child.get("name") == "centralWidget"), None)
        if window_rect is None or central is None:
            raise ValueError(f"{path}: no geometry or no central widget")
        menu_height = _rect(menu_bar).height if menu_bar is not None else 0
        self.client_width = window_rect.width
        self.client_height = window_rect.height - menu_height
        self.controls = {}
        self.classes = {}
        self._collect(central, 0, 0)

    def _collect(self, parent, left, top):
        for widget in parent.findall("widget"):
            rect = _rect(widget)
            if rect is None:
                continue
            placed = Rect(left + rect.x, top + rect.y, rect.width, rect.height)
            self.controls[widget.get("name")] = placed
            self.classes[widget.get("name")] = widget.get("class")
            self._collect(widget, placed.x, placed.y)

    def control(self, name):
        try:
            return self.controls[name]
        except KeyError:
            raise KeyError(f"the layout has no control \"{name}\"") from None


def designed_places(path=DESIGNED_PLACES):
    """The table of designed places: each control's object name, in the table's order, to its
    class and its Rect in the client area."""
    places = {}
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) != 6:
            raise ValueError(f"{path}:{number}: not a control's place: {line}")
        places[fields[0]] = (fields[1], Rect(*(int(field) for field in fields[2:])))
    return places


def screen_point(client_origin, control, scale=1.0, scroll=(0, 0)):
    """Where a click in the middle of a control lands on the screen: client_origin is the screen
    point of the client area's top left corner, scale the window's scale factor (device pixels a
    layout pixel) and scroll how far the client area is scrolled, in layout pixels."""
    x, y = control.centre
    return (client_origin[0] + round((x - scroll[0]) * scale),
            client_origin[1] + round((y - scroll[1]) * scale))


if __name__ == "__main__":
    # For the shell's players: "WIDTH HEIGHT" of the client area, or "X Y WIDTH HEIGHT" of each
    # control named.
    import sys

    stored = Layout()
    if len(sys.argv) == 1:
        print(stored.client_width, stored.client_height)
    for control_name in sys.argv[1:]:
        place = stored.control(control_name)
        print(place.x, place.y, place.width, place.height)

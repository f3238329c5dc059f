# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""A Wayland client's protocol log, as libwayland writes it with WAYLAND_DEBUG=client, one message
a line: the requests that the client sent ("->") and the events that the compositor sent it. It
tells, under any compositor, what the window asked for and what it was told. libwayland 1.21
names an object interface@id; 1.23 names it interface#id and the queue of each message first;
1.26 stamps each message with the time of day instead of a count of milliseconds:

    [3608602.598] xdg_toplevel@27.configure(824, 512, array[4])
    [3608602.625]  -> xdg_surface@26.set_window_geometry(0, 0, 824, 512)
    [ 988806.708] {Default Queue} xdg_toplevel#15.configure(0, 0, array[0])
    [ 988806.723] {Default Queue}  -> xdg_surface#14.set_window_geometry(0, 0, 830, 545)
    [19:15:42.100950] {Default Queue}  -> wl_surface#13.set_opaque_region(wl_region#14)

Lines that are no message (what the program itself writes to standard error) are kept apart.
"""

import re
from dataclasses import dataclass

from .weston import Box

_MESSAGE = re.compile(r"^\[\s*((?:\d+:\d+:)?\d+\.\d+)\]\s+(?:\{[^}]*\}\s+)?(-> )?\s*"
                      r"([A-Za-z_][A-Za-z0-9_]*)[@#](\d+)\.([a-z_][a-z0-9_]*)\((.*)\)\s*$")
_ARGUMENT = re.compile(r'"(?:[^"\\]|\\.)*"|[^,]+')
_OBJECT = re.compile(r"^(?:new id )?([A-Za-z_][A-Za-z0-9_]*)[@#](\d+)$")


@dataclass(frozen=True)
class Message:
    time: float  # milliseconds, as libwayland stamps them
    request: bool  # sent by the client; an event otherwise
    interface: str
    id: int
    name: str
    arguments: tuple  # each as written: 824, "Moventa", wl_surface@7, nil, array[4], 14.00000000

    def integers(self, count=None):
        """The first count arguments (all when None) as whole numbers."""
        chosen = self.arguments if count is None else self.arguments[:count]
        return tuple(int(float(argument)) for argument in chosen)

    def object(self, index):
        """(interface, id) of the argument index that names an object, or None for nil."""
        found = _OBJECT.match(self.arguments[index])
        return (found.group(1), int(found.group(2))) if found else None


def _milliseconds(stamp):
    """A message's stamp in milliseconds: a count of them, or a time of day (hours:minutes:seconds)
    counted from midnight."""
    if ":" not in stamp:
        return float(stamp)
    hours, minutes, seconds = stamp.split(":")
    # To the microsecond, the stamp's own precision.
    return round(((int(hours) * 60 + int(minutes)) * 60 + float(seconds)) * 1000, 3)


def parse_message(line):
    """The message of one line of the log, or None for a line that is none."""
    found = _MESSAGE.match(line.rstrip("\n"))
    if not found:
        return None
    time, arrow, interface, object_id, name, arguments = found.groups()
    return Message(_milliseconds(time), arrow is not None, interface, int(object_id), name,
                   tuple(part.strip() for part in _ARGUMENT.findall(arguments) if part.strip()))


class ProtocolLog:
    """The messages of one log, and what they say of the client's one top-level window."""

    def __init__(self, text):
        self.messages = []
        self.other_lines = []
        for line in text.splitlines():
            message = parse_message(line)
            if message is not None:
                self.messages.append(message)
            elif line.strip():
                self.other_lines.append(line)

    def requests(self, interface, name):
        return [m for m in self.messages
                if m.request and (m.interface, m.name) == (interface, name)]

    def events(self, interface, name):
        return [m for m in self.messages
                if not m.request and (m.interface, m.name) == (interface, name)]

    def configured_sizes(self):
        """Each size that the compositor configured the top-level window to, in order; (0, 0)
        leaves the size to the window."""
        return [m.integers(2) for m in self.events("xdg_toplevel", "configure")]

    def window_sizes(self):
        """Each size that the window declared as its geometry (its visible part, a frame that the
        toolkit draws included), in order."""
        return [m.integers(4)[2:] for m in self.requests("xdg_surface", "set_window_geometry")]

    def opaque_areas(self):
        """Each area that the window declared opaque, in order: the box around the rectangles
        added to the region it set; None for a region set to nil or with a part taken away."""
        regions, areas = {}, []
        for message in self.messages:
            if not message.request:
                continue
            if (message.interface, message.name) == ("wl_compositor", "create_region"):
                regions[message.object(0)[1]] = []
            elif (message.interface, message.name) == ("wl_region", "add"):
                x, y, width, height = message.integers(4)
                regions.setdefault(message.id, []).append(Box(x, y, x + width, y + height))
            elif (message.interface, message.name) == ("wl_region", "subtract"):
                regions[message.id] = None
            elif (message.interface, message.name) == ("wl_surface", "set_opaque_region"):
                region = message.object(0)
                boxes = regions.get(region[1]) if region else None
                areas.append(Box(min(b.left for b in boxes), min(b.top for b in boxes),
                                 max(b.right for b in boxes), max(b.bottom for b in boxes))
                             if boxes else None)
        return areas

    def acknowledged(self):
        """Whether the window has acknowledged the last configure of its surface (and had one)."""
        configures = self.events("xdg_surface", "configure")
        if not configures:
            return False
        serial = configures[-1].arguments[0]
        return any(ack.arguments[0] == serial and ack.time >= configures[-1].time
                   for ack in self.requests("xdg_surface", "ack_configure"))

    def pointer_at(self):
        """Where the compositor last put the pointer on the window's surface, in the surface's
        own coordinates (whole pixels); None while it is on none of the client's surfaces."""
        place = None
        for message in self.messages:
            if message.request or message.interface != "wl_pointer":
                continue
            if message.name == "enter":
                place = tuple(round(float(part)) for part in message.arguments[2:4])
            elif message.name == "motion" and place is not None:
                place = tuple(round(float(part)) for part in message.arguments[1:3])
            elif message.name == "leave":
                place = None
        return place

    def errors(self):
        """The protocol errors that the compositor raised, each as libwayland wrote it."""
        return [f"{m.interface}@{m.id}.error({', '.join(m.arguments)})"
                for m in self.events("wl_display", "error")]

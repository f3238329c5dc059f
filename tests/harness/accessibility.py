# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The game's accessibility tree as assistive tools read it: an X11 session of the harness's with
accessibility turned on, the tree read through its bus, and the game started there at a desktop
resolution (Xft.dpi)."""

import os
import shutil
from contextlib import contextmanager

import gi

from . import Failure
from .layout import Rect
from .player import X11Player
from .session import X11Session
from .wait import wait_until

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402


def enable_accessibility():
    """Turns accessibility on for the session, as a desktop does when a screen reader runs."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def application():
    for app in children(Atspi.get_desktop(0)):
        if app.get_name() == "moventa":
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


class Tree:
    """The game's accessibility tree, read through the session's bus, which this process has in
    its environment by now. Every wait ends at deadline seconds."""

    def __init__(self, deadline):
        self.atspi = Atspi
        self.application = application
        self.children = children
        self.deadline = deadline
        enable_accessibility()

    def frame(self, program):
        def found():
            if program.poll() is not None:
                raise Failure(f"the program ended with status {program.returncode}")
            app = self.application()
            for window in self.children(app) if app is not None else ():
                if window.get_role() == self.atspi.Role.FRAME and window.get_name() == "Moventa":
                    return window
            return None

        return wait_until(found, self.deadline, "the window \"Moventa\" in the tree")

    def extents(self, node):
        box = node.get_extents(self.atspi.CoordType.SCREEN)
        return Rect(box.x, box.y, box.width, box.height)

    def showing(self, node):
        return node.get_state_set().contains(self.atspi.StateType.SHOWING)

    def characters(self, node):
        """The union of the places of node's characters, or None while it has no text."""
        count = self.atspi.Text.get_character_count(node)
        boxes = [self.atspi.Text.get_character_extents(node, k, self.atspi.CoordType.SCREEN)
                 for k in range(count)]
        if not boxes:
            return None
        left, top = min(box.x for box in boxes), min(box.y for box in boxes)
        right = max(box.x + box.width for box in boxes)
        bottom = max(box.y + box.height for box in boxes)
        return Rect(left, top, right - left, bottom - top)

    def child_of_role(self, node, role):
        return next((child for child in self.children(node) if child.get_role() == role), None)


@contextmanager
def accessible_session(output, screen, deadline):
    """A fresh OUTPUT_DIR and an X11 session with its bus in output/session on a screen of that
    size, whose environment this process takes (the accessibility library finds the bus there),
    with accessibility turned on: yields the session and its Tree."""
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session", screen=screen) as session:
        os.environ.update(session.env)
        yield session, Tree(deadline)


@contextmanager
def game_at(session, program, resolution, factor, deadline):
    """The program started in session under the desktop resolution given (Xft.dpi, through xrdb),
    at which the game scales itself by factor: yields the player once the main window is found,
    and stops the program after."""
    session.set_resolution(resolution)
    player = X11Player(session, scale=factor, deadline=deadline)
    player.start([program])
    try:
        player.find_main_window()
        yield player
    finally:
        player.stop()

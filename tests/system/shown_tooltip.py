"""Reads the program's tooltips the way a screen reader does, through the accessibility bus.

Usage: shown_tooltip.py enable
           turns accessibility on for the session (before the program starts, as a desktop does
           when a screen reader runs)
       shown_tooltip.py wait TEXT SECONDS
           waits until moventa shows a tooltip that reads TEXT; exits with 1 when none has shown
           within SECONDS (printing the tooltips that did show, if any)
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402


def enable():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def shown_tooltips():
    """The texts of the tooltips that moventa shows now."""
    desktop = Atspi.get_desktop(0)
    texts = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "moventa":
            continue
        app.set_cache_mask(Atspi.Cache.NONE)
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if (window is not None and window.get_role() == Atspi.Role.TOOL_TIP and
                    window.get_state_set().contains(Atspi.StateType.SHOWING)):
                texts.append(window.get_name())
    return texts


def wait(text, seconds):
    end = time.monotonic() + seconds
    seen = set()
    while time.monotonic() < end:
        texts = shown_tooltips()
        if text in texts:
            return 0
        seen.update(texts)
        time.sleep(0.05)
    others = f" (there showed: {', '.join(sorted(seen))})" if seen else ""
    print(f"no tooltip \"{text}\" within {seconds} s{others}", file=sys.stderr)
    return 1


def main(arguments):
    if arguments[:1] == ["enable"]:
        enable()
        return 0
    if len(arguments) == 3 and arguments[0] == "wait":
        return wait(arguments[1], float(arguments[2]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa in a Wayland session of its own (weston's headless compositor) and
checks its window as the compositor holds it: a top-level window titled "Moventa" whose app id is
the desktop entry's name, lu.moventa.moventa, that asks for no largest size (so that it can take
the size of a maximise, which xdg-shell requires exactly), and that it may shrink to 400x300. On
an output that holds the window it opens at the designed size; on a smaller one its frame (Qt's
own title bar) lies on the output, below weston's panel, and the window is smaller, its client
area scrolling.

Usage: wayland_window.py PROGRAM WIDTHxHEIGHT OUTPUT_DIR
OUTPUT_DIR receives the program's Wayland protocol log, the scene graph and a screenshot.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.compositors import WaylandClient, top_level  # noqa: E402
from harness.layout import Layout  # noqa: E402
from harness.parsers import weston  # noqa: E402
from harness.session import WaylandSession  # noqa: E402

MENU_BAR_AT_MOST = 40  # a menu bar of one line, whatever the font
QT_LARGEST_SIZE = 16777215  # QWIDGETSIZE_MAX, the largest size of a window that has none


def screenshot(session, output, name):
    session.run(["weston-screenshooter"], cwd=output, capture_output=True)
    shots = sorted(output.glob("wayland-screenshot-*.png"))
    if shots:
        shots[-1].rename(output / name)
    else:
        print("note: no screenshot")


def asked_sizes(log, frame, window):
    """Findings on the least and the largest size that the window last asked for. The window may
    shrink to its least size, and must have no largest one. Qt 6.4 asks for the least size of
    the window's own area and for no largest size by (0, 0); Qt 6.8 asks for both as sizes of
    the window geometry, Qt's own frame around the area included, which makes its "none" Qt's
    largest size (16777215) with the frame added."""
    found = []
    sent = {request: log.requests("xdg_toplevel", request)
            for request in ("set_app_id", "set_min_size", "set_max_size")}
    app_id = sent["set_app_id"][-1].arguments if sent["set_app_id"] else None
    if app_id != ('"lu.moventa.moventa"',):
        found.append(f"the window asked set_app_id{app_id}, not set_app_id(lu.moventa.moventa)")
    margins = (frame.width - window.width, frame.height - window.height)
    least = sent["set_min_size"][-1].integers() if sent["set_min_size"] else None
    if least not in ((400, 300), (400 + margins[0], 300 + margins[1])):
        found.append(f"the window asked set_min_size{least}, not 400x300 for its own area")
    largest = sent["set_max_size"][-1].integers() if sent["set_max_size"] else None
    if largest != (0, 0) and not (largest and min(largest) >= QT_LARGEST_SIZE):
        found.append(f"the window asked set_max_size{largest}, not for no largest size")
    return found


def check(client, scene_text, session, layout):
    """The findings on the settled window, one message each."""
    view = top_level(scene_text)
    found = []
    if view.title_and_app_id != ("Moventa", "lu.moventa.moventa"):
        found.append(f"the window is not titled Moventa with the app id lu.moventa.moventa: "
                     f"{view.description}")
    frame, window = view.position, view.opaque
    if window is None:
        return found + ["the window's view has no opaque area"]
    found += asked_sizes(client.log(), frame, window)
    print(f"window {window.width}x{window.height} in a frame of {frame.width}x{frame.height} at "
          f"{frame.left},{frame.top} on the output {session.width}x{session.height}")
    panel = weston.parse_scene_graph(scene_text).panel().position
    if not (frame.left >= 0 and frame.top >= panel.bottom and frame.right <= session.width
            and frame.bottom <= session.height):
        found.append(f"the frame {frame.width}x{frame.height} at {frame.left},{frame.top} does "
                     f"not lie on the output {session.width}x{session.height} below the panel")
    # The designed window: the client area and a menu bar of one line above it, in Qt's frame.
    designed_width = layout.client_width
    designed_height_at_most = layout.client_height + MENU_BAR_AT_MOST
    fits = (designed_height_at_most + frame.height - window.height <= session.height - panel.bottom
            and designed_width + frame.width - window.width <= session.width)
    if fits and not (window.width == designed_width
                     and layout.client_height < window.height <= designed_height_at_most):
        found.append(f"the window is {window.width}x{window.height} on an output that holds its "
                     f"designed size")
    if not fits and not (window.width <= designed_width and window.height <= layout.client_height):
        found.append(f"the window is {window.width}x{window.height} on an output too small for "
                     f"its designed size")
    return found


def main(program, size, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with (WaylandSession(output / "session", size) as session,
          WaylandClient(session, output / "protocol.log", [program]) as client):
        # The program's first frames settle its size (it fits its frame once it knows it).
        latest = {}

        def settled_view():
            latest["scene"] = session.scene_graph()
            view = top_level(latest["scene"])
            window = client.window()
            return view and window and (view.position, view.opaque, window)

        client.wait_until_settled("a settled top-level window", settled_view)
        scene = latest["scene"]
        (output / "scene.txt").write_text(scene)
        screenshot(session, output, f"window_{size}.png")
        found = check(client, scene, session, Layout())
        client.alive()
    if found:
        print(scene)
        raise Failure("\n".join(found))


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], Path(sys.argv[3]).absolute())

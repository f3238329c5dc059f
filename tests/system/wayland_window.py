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


def screenshot(session, output, name):
    session.run(["weston-screenshooter"], cwd=output, capture_output=True)
    shots = sorted(output.glob("wayland-screenshot-*.png"))
    if shots:
        shots[-1].rename(output / name)
    else:
        print("note: no screenshot")


def check(client, scene_text, session, layout):
    """The findings on the settled window, one message each."""
    view = top_level(scene_text)
    log = client.log()
    found = []
    if view.title_and_app_id != ("Moventa", "lu.moventa.moventa"):
        found.append(f"the window is not titled Moventa with the app id lu.moventa.moventa: "
                     f"{view.description}")
    for request, wanted in (("set_app_id", '"lu.moventa.moventa"'), ("set_min_size", "400, 300"),
                            ("set_max_size", "0, 0")):
        sent = log.requests("xdg_toplevel", request)
        asked = ", ".join(sent[-1].arguments) if sent else None
        if asked != wanted:
            found.append(f"the window asked {request}({asked}), not {request}({wanted})")
    frame, window = view.position, view.opaque
    if window is None:
        return found + ["the window's view has no opaque area"]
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

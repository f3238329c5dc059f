# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa at several desktop resolutions (Xft.dpi) under X11, where the game
scales itself by the toolkit's factor above 120 ppi, and reads the places that the accessibility
tree gives its controls, as a screen reader reads them to click or route the pointer there. Each
must be where the X server shows the control: the window as xwininfo has it, and each control of
the client area at its place in the stored layout, scaled by the factor; the menu bar above the
client area, as high as the window's part above it, with its menus' items inside it. Once a
puzzle is drawn, the characters of the target's field are inside the field and as high up as its
middle, where the field draws them (a screen reader puts a line's words together by their
heights).

The comparison is printed as a table of each resolution and control: where the layout and the
X server put it, and where the accessibility tree says it is.

Usage: accessible_extents.py PROGRAM OUTPUT_DIR
"""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, report, run_check  # noqa: E402
from harness.accessibility import accessible_session, game_at  # noqa: E402
from harness.layout import Rect  # noqa: E402

# The desktop's resolution and the factor by which the game scales itself at it.
RESOLUTIONS = [(96, 1.0), (144, 1.2), (192, 1.6)]
# A screen on which the window fits at the largest factor, unscrolled.
SCREEN = "1920x1200x24"
# The toolkit rounds each place and size to whole pixels by itself.
SLACK = 1
TARGET = "edResult"
DEADLINE_SECONDS = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "60"))


def scaled(origin, rect, factor):
    return Rect(origin[0] + round(rect.x * factor), origin[1] + round(rect.y * factor),
                round(rect.width * factor), round(rect.height * factor))


def near(one, other):
    return all(abs(a - b) <= SLACK for a, b in zip(
        (one.x, one.y, one.width, one.height), (other.x, other.y, other.width, other.height)))


def within(inner, outer):
    return (outer.x - SLACK <= inner.x and inner.x + inner.width <= outer.x + outer.width + SLACK
            and outer.y - SLACK <= inner.y
            and inner.y + inner.height <= outer.y + outer.height + SLACK)


def centred(inner, outer):
    """Whether inner is inside outer, its middle as high as outer's."""
    middle = 2 * inner.y + inner.height - (2 * outer.y + outer.height)
    return within(inner, outer) and abs(middle) <= 2 * SLACK + 1


def show(rect):
    return f"{rect.width}x{rect.height}+{rect.x}+{rect.y}"


def measure(session, tree, program_path, resolution, factor, rows):
    with game_at(session, program_path, resolution, factor, DEADLINE_SECONDS) as player:
        window = player.placement(player.main_window)
        frame = tree.frame(player.program)
        layout = player.layout
        rows.append((resolution, "the window", window, tree.extents(frame)))

        client = tree.child_of_role(frame, tree.atspi.Role.FILLER)
        controls = list(tree.children(client)) if client is not None else []
        if len(controls) != len(layout.controls):
            raise Failure(f"at {resolution} ppi the client area has {len(controls)} controls in "
                          f"the tree, the layout {len(layout.controls)}")
        for node, name in zip(controls, layout.controls):
            if tree.showing(node):
                rows.append((resolution, name, scaled(player.client_origin, layout.control(name),
                                                      factor), tree.extents(node)))
        target = controls[list(layout.controls).index(TARGET)]
        player.click("btQuestion")
        text = player.wait_for("the target of a puzzle", lambda: tree.characters(target))
        rows.append((resolution, "the target's text",
                     scaled(player.client_origin, layout.control(TARGET), factor), text))

        menu_bar = tree.child_of_role(frame, tree.atspi.Role.MENU_BAR)
        bar = Rect(window.x, window.y, window.width, player.client_origin[1] - window.y)
        rows.append((resolution, "the menu bar", bar, tree.extents(menu_bar)))
        for item in tree.children(menu_bar):
            rows.append((resolution, f"menu \"{item.get_name()}\"", bar, tree.extents(item)))


def main(program_path, output):
    rows = []
    with accessible_session(output, SCREEN, DEADLINE_SECONDS) as (session, tree):
        for resolution, factor in RESOLUTIONS:
            measure(session, tree, program_path, resolution, factor, rows)

    failures = []
    print(f"{'ppi':>4}  {'control':<22} {'on the screen':<20} {'in the tree':<20}")
    for resolution, name, expected, reported in rows:
        # A menu's item is somewhere in the menu bar, a field's text in the middle of the field;
        # every other control just where it is shown.
        if name.startswith("menu \""):
            right = within(reported, expected)
        elif name.endswith("text"):
            right = centred(reported, expected)
        else:
            right = near(reported, expected)
        print(f"{resolution:>4}  {name:<22} {show(expected):<20} {show(reported):<20}"
              f"{'' if right else ' WRONG'}")
        if not right:
            failures.append(f"at {resolution} ppi the tree places {name} at {show(reported)}, "
                            f"the screen at {show(expected)}")
    return report(failures, "every control is where the screen shows it, at every resolution")


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())

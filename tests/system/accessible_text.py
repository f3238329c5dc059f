# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Reads the real moventa's texts through the accessibility tree, as assistive tools read them,
at 96 and 144 ppi (where the game scales itself).

The rules text, line by line (getTextAtOffset by lines): each line's first character must lie
below the one before, inside the text's box, so that a screen reader's flat review reads the
lines in their order. The fields, by words and by sentences at each offset to the end of their
text (the target, and a line of the solution being entered): each question must be answered,
within a timeout, with a piece of the text that holds the offset.

Usage: accessible_text.py PROGRAM OUTPUT_DIR
"""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import report, run_check  # noqa: E402
from harness.accessibility import accessible_session, game_at  # noqa: E402

RESOLUTIONS = [(96, 1.0), (144, 1.2)]
DEADLINE_SECONDS = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "60"))
# How long a question may take: the toolkit answers at once, or never.
ANSWER_MILLISECONDS = 5000


def lines_of(tree, node):
    """The lines of node's text, in order: (start offset, text, the place of its first character)."""
    Text = tree.atspi.Text
    count = Text.get_character_count(node)
    lines, offset = [], 0
    while offset < count:
        line = Text.get_text_at_offset(node, offset, tree.atspi.TextBoundaryType.LINE_START)
        if not lines or line.start_offset != lines[-1][0]:
            box = Text.get_character_extents(node, line.start_offset, tree.atspi.CoordType.SCREEN)
            lines.append((line.start_offset, line.content, box))
        offset = max(offset + 1, line.end_offset)
    return lines


def rules_in_order(tree, node, resolution, failures):
    box = tree.extents(node)
    lines = lines_of(tree, node)
    if len(lines) < 2:
        failures.append(f"at {resolution} ppi the rules text has {len(lines)} lines")
    for (_, before, above), (_, line, place) in zip(lines, lines[1:]):
        if place.y <= above.y or not box.y <= place.y < box.y + box.height:
            failures.append(f"at {resolution} ppi the rules' line \"{line.strip()[:40]}\" is "
                            f"placed at height {place.y}, the line before it, "
                            f"\"{before.strip()[:40]}\", at {above.y}, the text's box from "
                            f"{box.y} to {box.y + box.height}")
            return
    print(f"{resolution} ppi: the rules' {len(lines)} lines, at heights "
          f"{[place.y for _, _, place in lines]}")


def pieces_answered(tree, node, name, resolution, failures):
    Text = tree.atspi.Text
    text = Text.get_text(node, 0, -1)
    for boundary in ("WORD_START", "SENTENCE_START"):
        for offset in range(len(text) + 1):
            try:
                piece = Text.get_text_at_offset(node, offset,
                                                getattr(tree.atspi.TextBoundaryType, boundary))
            except Exception as error:  # the bindings raise GLib's error when no answer comes
                failures.append(f"at {resolution} ppi the field {name} (\"{text}\") gave no "
                                f"{boundary.lower()} piece at offset {offset}: {error}")
                return False
            holds = piece.start_offset <= offset <= piece.end_offset
            if text[piece.start_offset:piece.end_offset] != piece.content or not holds:
                failures.append(f"at {resolution} ppi the field {name} (\"{text}\") gave "
                                f"\"{piece.content}\" from {piece.start_offset} to "
                                f"{piece.end_offset} as its {boundary.lower()} piece at {offset}")
    print(f"{resolution} ppi: the field {name} (\"{text}\") told its words and sentences")
    return True


def read(session, tree, program_path, resolution, factor, failures):
    with game_at(session, program_path, resolution, factor, DEADLINE_SECONDS) as player:
        frame = tree.frame(player.program)
        client = tree.child_of_role(frame, tree.atspi.Role.FILLER)
        controls = dict(zip(player.layout.controls, tree.children(client)))
        rules_in_order(tree, controls["memoRules"], resolution, failures)

        player.click("btQuestion")
        player.wait_for("the target of a puzzle",
                        lambda: tree.atspi.Text.get_character_count(controls["edResult"]))
        number = next(control for name, control in controls.items()
                      if name.startswith("btNumber") and tree.showing(control))
        first = number.get_name()
        player.click(next(name for name, control in controls.items() if control == number))
        player.click("btPlus")
        line = controls["edSolution1"]
        player.wait_for("the line being entered",
                        lambda: tree.atspi.Text.get_text(line, 0, -1) == f"{first} + ")
        for name in ("edResult", "edSolution1"):
            if not pieces_answered(tree, controls[name], name, resolution, failures):
                break


def main(program_path, output):
    failures = []
    with accessible_session(output, "1600x1200x24", DEADLINE_SECONDS) as (session, tree):
        tree.atspi.set_timeout(ANSWER_MILLISECONDS, ANSWER_MILLISECONDS)
        for resolution, factor in RESOLUTIONS:
            read(session, tree, program_path, resolution, factor, failures)
    return report(failures, "the rules are read in their order, and the fields by words and "
                            "sentences")


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())

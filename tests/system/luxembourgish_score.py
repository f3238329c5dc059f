# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Plays the real moventa under the Luxembourgish locale of the C library, as on a player's machine
where lb_LU.UTF-8 is generated, and reads the score off the screen the way a screen reader does.

The program runs in an X11 session of the harness's (an Xvfb display without a window manager and
a session bus of its own), started by the harness's player with LC_ALL=lb_LU.UTF-8; the toolkit
then switches the C library to that locale, so a number formatted through the C library would
carry a decimal comma there. Two puzzles are solved and one is given up, all with real clicks of
the X server at the places that the accessibility tree gives; the score must then read
"66,67 %", with the decimal comma of the Luxembourgish regional settings.

Usage: luxembourgish_score.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders and pictures of the final score (and of a failure).
MOVENTA_CHAIN_SEARCH names the program that finds each puzzle's chain (tests/harness/chains.py).
"""

import locale
import os
import shutil
import sys
from pathlib import Path

# The session's environment holds no Python settings: no byte code goes into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from harness import Failure, run_check  # noqa: E402
from harness.accessibility import Atspi, application, children, enable_accessibility  # noqa: E402
from harness.chains import solve  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.screen_reader import spoken_line  # noqa: E402
from harness.session import X11Session  # noqa: E402

LOCALE = "lb_LU.UTF-8"
DEADLINE_SECONDS = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "60"))


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def top_level(app, role, name):
    for window in children(app):
        if window.get_role() == role and window.get_name() == name:
            return window
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def enabled(node):
    return node.get_state_set().contains(Atspi.StateType.ENABLED)


def has_text(node):
    return "Text" in node.get_interfaces()


def text_of(node):
    if not has_text(node):
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def click(player, node):
    """A click of the player's mouse through the X server, in the middle of the control."""
    box = node.get_extents(Atspi.CoordType.SCREEN)
    player.click_at(box.x + box.width // 2, box.y + box.height // 2)


def labels_of(node):
    """The texts of the labels that name node."""
    return [relation.get_target(k).get_name() for relation in node.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for k in range(relation.get_n_targets())]


class Window:
    def __init__(self, app, player):
        self.app = app
        self.player = player
        self.frame = player.wait_for("the window \"Moventa\"",
                                     lambda: top_level(app, Atspi.Role.FRAME, "Moventa"))
        self.controls = list(descendants(self.frame))

    def button(self, name):
        for node in self.controls:
            if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
                return node
        raise Failure(f"no button \"{name}\" on the window")

    def field(self, label):
        """A text field by the label that names it, as its relation to the label tells."""
        for node in self.controls:
            if node.get_role() != Atspi.Role.LABEL and has_text(node) and label in labels_of(node):
                return node
        raise Failure(f"no field labelled \"{label}\" on the window")

    def number_buttons(self):
        buttons = [node for node in self.controls if node.get_role() == Atspi.Role.PUSH_BUTTON and
                   node.get_name().lstrip("-").isdigit() and showing(node)]
        return {int(node.get_name()): node for node in buttons}

    def press(self, node, what):
        self.player.wait_for(f"\"{what}\" to be enabled", lambda: enabled(node))
        click(self.player, node)

    def wait_text(self, node, expected, what):
        try:
            self.player.wait_for(f"{what} to read \"{expected}\"",
                                 lambda: text_of(node) == expected)
        except Failure as failure:
            raise Failure(f"{failure}; it reads \"{text_of(node)}\"") from None

    def answer_box(self, caption, expected_text, step=None):
        """Closes the message box with its OK button, once it says expected_text; a screen
        reader hears the step that brought it (a line of the game's), in words, before its
        text."""
        if step is not None:
            expected_text = f"{spoken_line(step)}. {expected_text}"
        box = self.player.wait_for(f"message box \"{caption}\"",
                                   lambda: top_level(self.app, Atspi.Role.ALERT, caption) or
                                   top_level(self.app, Atspi.Role.DIALOG, caption))
        labels = [node for node in descendants(box) if node.get_role() == Atspi.Role.LABEL]
        texts = {node.get_name() for node in labels} | {text_of(node) for node in labels}
        if expected_text not in texts:
            raise Failure(f"the box \"{caption}\" says {sorted(texts - {None})}, "
                          f"not \"{expected_text}\"")
        ok = [node for node in descendants(box) if node.get_role() == Atspi.Role.PUSH_BUTTON]
        if len(ok) != 1:
            raise Failure(f"the box \"{caption}\" has {len(ok)} buttons, not one")
        click(self.player, ok[0])
        self.player.wait_for(f"the box \"{caption}\" to close",
                             lambda: top_level(self.app, Atspi.Role.ALERT, caption) is None and
                             top_level(self.app, Atspi.Role.DIALOG, caption) is None)


def solve_puzzle(window, lines, target_field):
    question = window.button("Fro")
    window.press(question, "Fro")
    window.player.wait_for("a new puzzle",
                           lambda: not enabled(question) and text_of(target_field))
    numbers = window.number_buttons()
    target = int(text_of(target_field))
    chain = solve(list(numbers), target)
    if chain is None:
        raise Failure(f"no chain of {sorted(numbers)} reaches {target}")
    order, ops, expected_lines = chain
    print(f"puzzle {sorted(numbers)} -> {target}: {', '.join(expected_lines)}")

    window.press(numbers[order[0]], str(order[0]))
    window.wait_text(lines[0], f"{order[0]} ", "line 1")
    for k, (operator, right) in enumerate(zip(ops, order[1:])):
        window.press(window.button(operator), operator)
        left = expected_lines[k].split(" ")[0]
        window.wait_text(lines[k], f"{left} {operator} ", f"line {k + 1}")
        window.press(numbers[right], str(right))
        if k + 1 < len(ops):
            window.wait_text(lines[k], expected_lines[k], f"line {k + 1}")
    window.answer_box("Resultat", "Gudd! Dat ass alles richteg!", expected_lines[-1])
    for k, line in enumerate(expected_lines):
        window.wait_text(lines[k], line, f"line {k + 1}")


def locale_failure():
    """Why the C library's Luxembourgish locale cannot set the trap, or None when it can: it must
    really exist and write a decimal comma, as that is what printf-style formatting inside the
    program would follow."""
    try:
        locale.setlocale(locale.LC_ALL, LOCALE)
    except locale.Error:
        return f"the C library has no locale {LOCALE}; scripts/install-deps generates it"
    separator = locale.localeconv()["decimal_point"]
    locale.setlocale(locale.LC_ALL, "C")
    if separator != ",":
        return f"the C library's {LOCALE} has the decimal point \"{separator}\", not \",\""
    return None


def play(player, program):
    """Plays two solved puzzles and one given up, reads the score and leaves by "Verloossen"."""
    enable_accessibility()
    application()  # finds the accessibility bus before the program starts
    player.start([program], {"LC_ALL": LOCALE, "LANG": LOCALE})
    app = player.wait_for("the program on the accessibility bus", application)
    window = Window(app, player)
    lines = [window.field(f"{k}.") for k in range(1, 8)]
    target = window.field("Zilzuel:")
    score = window.field("Richteg Äntwerten:")

    solve_puzzle(window, lines, target)
    window.wait_text(score, "100 %", "the score")
    solve_puzzle(window, lines, target)
    window.wait_text(score, "100 %", "the score")

    window.press(window.button("Fro"), "Fro")
    window.press(window.button("Léisung"), "Léisung")
    window.wait_text(score, "66,67 %", "the score")
    player.picture("luxembourgish_score")
    print(f"the score reads \"{text_of(score)}\" under {LOCALE}")

    game = next(node for node in window.controls if node.get_role() == Atspi.Role.MENU_ITEM and
                node.get_name() == "Spill")
    click(player, game)
    leave = next(node for node in descendants(game) if node.get_name() == "Verloossen")
    player.wait_for("the menu \"Spill\"", lambda: showing(leave))
    click(player, leave)
    status = player.wait_for_end("\"Verloossen\"")
    if status != 0:
        raise Failure(f"the program ended with status {status} after \"Verloossen\"")


def main(program, output):
    failure = locale_failure()
    if failure:
        raise Failure(failure)
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session") as session:
        # The accessibility library reads the tree in this process: it finds the session's bus,
        # and through it the accessibility bus, in the environment, as the session's commands do.
        os.environ.clear()
        os.environ.update(session.env)
        player = X11Player(session, deadline=DEADLINE_SECONDS, picture_dir=output)
        try:
            play(player, program)
        except Failure:
            player.picture("failure")
            raise
        finally:
            player.stop()
    print("the real program shows the Luxembourgish decimal comma and ends with status 0")


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())

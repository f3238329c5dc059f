"""Plays the real moventa under the Luxembourgish locale of the C library, as on a player's machine
where lb_LU.UTF-8 is generated, and reads the score off the screen the way a screen reader does.

Runs in a session of luxembourgish_locale.py (an Xvfb display without a window manager and a session
bus of its own). The program is started with LC_ALL=lb_LU.UTF-8; the toolkit then switches the C
library to that locale, so a number formatted through the C library would carry a decimal comma
there. Two puzzles are solved and one is given up, all with real clicks of the X server at the
places that the accessibility tree gives; the score must then read "66,67 %", with the decimal comma
of the Luxembourgish regional settings.

Usage: luxembourgish_score.py PROGRAM OUTPUT_DIR
Exits with 0 when everything held, 1 with a message otherwise.
"""

import itertools
import locale
import os
import subprocess
import sys
from pathlib import Path

import gi

# The session's environment holds no Python settings: no byte code goes into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from harness import Failure  # noqa: E402
from harness.wait import wait_until  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

LOCALE = "lb_LU.UTF-8"
DEADLINE_SECONDS = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "60"))


def wait_for(what, condition, program):
    """Polls condition until it returns something true; fails at the deadline or when the program
    has ended."""
    def alive():
        if program.poll() is not None:
            raise Failure(f"the program ended with status {program.returncode} "
                          f"while waiting for {what}")
        return True

    return wait_until(condition, DEADLINE_SECONDS, what, alive=alive)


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


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def application():
    for app in children(Atspi.get_desktop(0)):
        if app.get_name() == "moventa":
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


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


def click(node):
    """A click of the player's mouse through the X server, in the middle of the control."""
    box = node.get_extents(Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


# The operators in play at start: plus, minus and times.
STEPS = {"+": lambda left, right: left + right,
         "-": lambda left, right: left - right,
         "x": lambda left, right: left * right}


def solve(numbers, target):
    """A chain that the game accepts step by step and that reaches the target: no result repeats
    a drawn number or an earlier result."""
    for order in itertools.permutations(numbers):
        for ops in itertools.product(STEPS, repeat=len(numbers) - 1):
            value, results, lines = order[0], [], []
            for operator, right in zip(ops, order[1:]):
                result = STEPS[operator](value, right)
                if result in numbers or result in results:
                    break
                lines.append(f"{value} {operator} {right} = {result}")
                results.append(result)
                value = result
            else:
                if value == target:
                    return order, ops, lines
    return None


class Window:
    def __init__(self, app, program):
        self.app = app
        self.program = program
        self.frame = wait_for("the window \"Moventa\"",
                              lambda: top_level(app, Atspi.Role.FRAME, "Moventa"), program)
        self.controls = list(descendants(self.frame))

    def button(self, name):
        for node in self.controls:
            if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
                return node
        raise Failure(f"no button \"{name}\" on the window")

    def field(self, name):
        """A text field by its accessible name, which its label gives."""
        for node in self.controls:
            if node.get_role() != Atspi.Role.LABEL and node.get_name() == name and has_text(node):
                return node
        raise Failure(f"no field \"{name}\" on the window")

    def number_buttons(self):
        buttons = [node for node in self.controls if node.get_role() == Atspi.Role.PUSH_BUTTON and
                   node.get_name().lstrip("-").isdigit() and showing(node)]
        return {int(node.get_name()): node for node in buttons}

    def press(self, node, what):
        wait_for(f"\"{what}\" to be enabled", lambda: enabled(node), self.program)
        click(node)

    def wait_text(self, node, expected, what):
        try:
            wait_for(f"{what} to read \"{expected}\"", lambda: text_of(node) == expected,
                     self.program)
        except Failure as failure:
            raise Failure(f"{failure}; it reads \"{text_of(node)}\"") from None

    def answer_box(self, caption, expected_text):
        box = wait_for(f"message box \"{caption}\"",
                       lambda: top_level(self.app, Atspi.Role.ALERT, caption) or
                       top_level(self.app, Atspi.Role.DIALOG, caption), self.program)
        labels = [node for node in descendants(box) if node.get_role() == Atspi.Role.LABEL]
        texts = {node.get_name() for node in labels} | {text_of(node) for node in labels}
        if expected_text not in texts:
            raise Failure(f"the box \"{caption}\" says {sorted(texts - {None})}, "
                          f"not \"{expected_text}\"")
        ok = [node for node in descendants(box) if node.get_role() == Atspi.Role.PUSH_BUTTON]
        if len(ok) != 1:
            raise Failure(f"the box \"{caption}\" has {len(ok)} buttons, not one")
        click(ok[0])
        wait_for(f"the box \"{caption}\" to close",
                 lambda: top_level(self.app, Atspi.Role.ALERT, caption) is None and
                 top_level(self.app, Atspi.Role.DIALOG, caption) is None, self.program)


def solve_puzzle(window, lines, target_field):
    question = window.button("Fro")
    window.press(question, "Fro")
    wait_for("a new puzzle", lambda: not enabled(question) and text_of(target_field),
             window.program)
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
    window.answer_box("Resultat", "Gudd! Dat ass alles richteg!")
    for k, line in enumerate(expected_lines):
        window.wait_text(lines[k], line, f"line {k + 1}")


def screenshot(output, name):
    subprocess.run(["import", "-window", "root", os.path.join(output, name + ".png")], check=False)


def main():
    program_path, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)

    # The C library's locale must really exist: that is what sets the trap for printf-style
    # formatting inside the program.
    try:
        locale.setlocale(locale.LC_ALL, LOCALE)
    except locale.Error:
        print(f"FAIL: the C library has no locale {LOCALE}; scripts/install-deps generates it")
        return 1
    separator = locale.localeconv()["decimal_point"]
    locale.setlocale(locale.LC_ALL, "C")
    if separator != ",":
        print(f"FAIL: the C library's {LOCALE} has the decimal point \"{separator}\", not \",\"")
        return 1

    enable_accessibility()
    application()  # finds the accessibility bus before the program starts
    environment = dict(os.environ, LC_ALL=LOCALE, LANG=LOCALE)
    environment.pop("QT_QPA_PLATFORM", None)
    program = subprocess.Popen([program_path], env=environment)
    try:
        app = wait_for("the program on the accessibility bus", application, program)
        window = Window(app, program)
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
        screenshot(output, "luxembourgish_score")
        print(f"the score reads \"{text_of(score)}\" under {LOCALE}")

        game = next(node for node in window.controls if node.get_role() == Atspi.Role.MENU_ITEM and
                    node.get_name() == "Spill")
        click(game)
        leave = next(node for node in descendants(game) if node.get_name() == "Verloossen")
        wait_for("the menu \"Spill\"", lambda: showing(leave), program)
        click(leave)
        try:
            status = program.wait(DEADLINE_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs after \"Verloossen\"")
        if status != 0:
            raise Failure(f"the program ended with status {status} after \"Verloossen\"")
    except Failure as failure:
        screenshot(output, "failure")
        print(f"FAIL: {failure}")
        return 1
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print("the real program shows the Luxembourgish decimal comma and ends with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Plays the real moventa the way a blind player does, with Orca running: the keyboard for "Fro",
"Léisung" and the message boxes, Orca's flat review and its left click for the number and
operator buttons, and only what Orca says to know the puzzle and how it goes. Orca speaks through
speech-dispatcher's dummy output; its speech is read from its debug output.

A puzzle is solved, with a refusal and a correction on the way, and a second one is given up.
Orca must say the drawn numbers and the target when "Léisung" takes the focus, the refusal's
message, the line being entered after CE, each accepted step as its line, the verdict, the score
with its colour, and the revealed chain line by line.

Usage: screen_reader.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders, Orca's debug output and the speech heard, line by line,
in spoken.txt.

The check's Orca runs apart from any other Orca of the user, as beside a player's own: a stand-in
of one, a process named orca, runs beside it all along. Where the machine cannot start Orca apart
and another Orca runs, the check ends as not run (status 77), with the reason.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import Failure, run_check  # noqa: E402
from harness.screen_reader import NotRun, ScreenReader, apart_command, button  # noqa: E402
from harness.session import X11Session  # noqa: E402
from luxembourgish_score import solve  # noqa: E402

NOT_RUN = 77  # the status that CTest lists as not run
DEADLINE_SECONDS = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "60"))
PUZZLE = re.compile(r"Zuelen: (\d+(?:, \d+)*)\. Zilzuel: (\d+)\.")
NUMBERS_LINE = "Zuelen:"  # how the flat review's line of the number buttons starts
OPERATORS_LINE = "+"  # and the line of the operator buttons, CE and CA
STEP = re.compile(r"^notification (\d+) ([-+x:]) (\d+) = (\d+)")


def draw(reader):
    """Presses "Fro" with Space and returns the numbers and the target that Orca says as
    "Léisung" takes the focus."""
    reader.press("space")
    reader.wait_for_speech(button("Léisung"), what="the focus on \"Léisung\"")
    puzzle = reader.wait_for_speech(PUZZLE, what="the drawn puzzle")
    numbers = [int(number) for number in puzzle.group(1).split(", ")]
    print(f"heard the puzzle {numbers} -> {puzzle.group(2)}")
    return numbers, int(puzzle.group(2))


def close_box(reader, text):
    """Hears a message box's text and closes it with Return."""
    reader.wait_for_speech(text, what=f"the message \"{text}\"")
    reader.press("Return")


def solve_heard(reader):
    numbers, target = draw(reader)
    chain = solve(numbers, target)
    if chain is None:
        raise Failure(f"no chain of {numbers} reaches {target}")
    order, operators, lines = chain
    first, second = str(order[0]), str(order[1])

    # The first number, then a number where an operator is due: refused.
    reader.review_click(first, NUMBERS_LINE)
    reader.review_click(second, NUMBERS_LINE)
    close_box(reader, "Dir musst fir d'éischt een Opérateur aginn!")
    reader.wait_for_speech(button("Léisung"), what="the focus back on \"Léisung\"")

    # An operator taken back with CE: the line is heard as it reads again.
    reader.review_click(operators[0], OPERATORS_LINE)
    reader.review_click("CE", OPERATORS_LINE)
    reader.wait_for_speech(f"notification 1. {first}", what="line 1 after CE")

    for k, (operator, right) in enumerate(zip(operators, order[1:])):
        reader.review_click(operator, OPERATORS_LINE)
        reader.review_click(str(right), NUMBERS_LINE)
        if k < len(lines) - 1:
            reader.wait_for_speech(f"notification {lines[k]}",
                                   what=f"step {k + 1}, \"{lines[k]}\"")
    # The last step brings the verdict's message box: Orca 43 says the step first, Orca 48 the
    # box that opens meanwhile.
    reader.wait_for_all([f"notification {lines[-1]}", "Gudd! Dat ass alles richteg!"],
                        f"the last step, \"{lines[-1]}\", and the verdict")
    reader.press("Return")
    reader.wait_for_all(["notification Richteg Äntwerten: 100 %, gréng", button("Fro")],
                        "the score, and the focus back on \"Fro\"")


def give_up_heard(reader):
    """Draws a puzzle and gives up with Space on "Léisung": the chain is heard line by line, and
    then the score."""
    numbers, target = draw(reader)
    reader.press("space")
    left = numbers
    for k in range(len(numbers) - 1):
        step = reader.wait_for_speech(STEP, what=f"line {k + 1} of the revealed chain")
        right = int(step.group(3))
        if right not in left:
            raise Failure(f"the revealed line \"{step.group(0)}\" uses {right}, not one of {left}")
        left = [number for number in left if number != right]
    if int(step.group(4)) != target:
        raise Failure(f"the revealed chain ends on {step.group(4)}, not on the target {target}")
    reader.wait_for_speech("notification Richteg Äntwerten: 50 %, giel", what="the score")


def stand_in_orca(folder):
    """Starts a process that Orca takes for another Orca of the user: a copy of sleep named orca.
    None where the check's Orca cannot run apart from it, which would then not run at all."""
    if apart_command(["true"]) is None:
        print("Orca cannot run apart here: no stand-in of another Orca runs beside it")
        return None
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy(shutil.which("sleep"), folder / "orca")
    return subprocess.Popen([str(folder / "orca"), "600"])


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    stand_in = stand_in_orca(output / "stand-in")
    try:
        return play(program, output)
    except NotRun as reason:
        print(f"NOT RUN: {reason}")
        return NOT_RUN
    finally:
        if stand_in is not None:
            stand_in.kill()
            stand_in.wait()


def play(program, output):
    with X11Session(output / "session") as session:
        reader = ScreenReader(session, DEADLINE_SECONDS)
        reader.start()
        env = dict(session.env)
        env.pop("QT_QPA_PLATFORM", None)
        with open(output / "program.log", "w") as log:
            game = session.popen([program], env=env, stdout=log, stderr=log)
        try:
            reader.wait_for_speech(button("Fro"), what="the focus on \"Fro\" at start")
            solve_heard(reader)
            give_up_heard(reader)
        finally:
            (output / "spoken.txt").write_text("\n".join(reader.spoken()) + "\n")
            if game.poll() is None:
                game.kill()
            game.wait()
            reader.close()
    print("Orca said the puzzle, each step, the refusal, the verdict, the score and the chain")
    return 0


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())

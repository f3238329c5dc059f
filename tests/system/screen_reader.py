# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Plays the real moventa the way a blind player does, with Orca running: the keyboard for "Fro",
"Léisung" and the message boxes, Orca's flat review and its left click for the number and
operator buttons, and only what Orca says to know the puzzle and how it goes. Orca speaks through
speech-dispatcher's dummy output; its speech is read from its debug output.

A puzzle is solved, with a refusal, a correction and presses that do nothing on the way, and a
second one is given up, after which a number is pressed with no puzzle open. Orca must say the
drawn numbers and the target when "Léisung" takes the focus; after each accepted press the line
as it now reads ("1. 3 plus"), each step in words ("3 plus 4 ass 7"); the refusal's message and
then the line as it stands, not the puzzle again; "Dës Zuel ass scho benotzt." for a number used,
"Dësen Opérateur ass net erlaabt." for ":" while division is off and "Klickt fir d'éischt op Fro."
with no puzzle open; after a step, Orca's flat review of the window read anew holds each line
once under its label, the step whole; the verdict, the score with its colour and the revealed chain line by line;
and none of the game's announcements after a role word ("notification"), where the toolkit
sends announcements (Qt 6.8, with Orca 48). Qt 6.4 has none: there the game's words come as
notifications, which Orca 43 says after their role's name.

Usage: screen_reader.py PROGRAM OUTPUT_DIR [RESOLUTION]
RESOLUTION is the desktop's resolution that the game is started under (Xft.dpi), 96 unless given.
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
from harness.screen_reader import (NotRun, ScreenReader, apart_command, button,  # noqa: E402
                                   spoken_line, utterance)
from harness.session import X11Session  # noqa: E402
from harness.chains import solve  # noqa: E402

NOT_RUN = 77  # the status that CTest lists as not run
DEADLINE_SECONDS = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "60"))
PUZZLE = re.compile(r"Zuelen: (\d+(?:, \d+)*)\. Zilzuel: (\d+)\.")
NUMBERS_LINE = "Zuelen:"  # how the flat review's line of the number buttons starts
OPERATORS_LINE = "+"  # and the line of the operator buttons, CE and CA
STEP = re.compile(r"^(?:notification )?(minus )?(\d+) (plus|minus|mol|gedeelt duerch) (\d+) ass (minus )?(\d+)")
ROLE_WORD = "notification"
# The first Orca whose Debian release has a Qt that sends announcements.
ANNOUNCING_ORCA = 48
NUMBER_USED = "Dës Zuel ass scho benotzt."
OPERATOR_OFF = "Dësen Opérateur ass net erlaabt."
NO_PUZZLE = "Klickt fir d'éischt op Fro."
# The About notice as it opens: its title, then its text.
ABOUT = re.compile(r"Moventa\. Moventarium, inspiréiert .*Versioun ")
CLOSE_NOTICE = "Zoumaachen"  # the name of the notice's close button
LEAVING_REVIEW = "Leaving flat review."  # Orca's words, in the session's English
SCORE_LABEL = "Richteg Äntwerten:"
ROW_LABEL = re.compile(r"\s(\d)\.(?=\s|$)")  # "1." to "7." before the solution's lines


def draw(reader):
    """Presses "Fro" with Space and returns the numbers and the target that Orca says as
    "Léisung" takes the focus."""
    reader.press("space")
    reader.wait_for_speech(button("Léisung"), what="the focus on \"Léisung\"")
    puzzle = reader.wait_for_speech(PUZZLE, what="the drawn puzzle")
    numbers = [int(number) for number in puzzle.group(1).split(", ")]
    print(f"heard the puzzle {numbers} -> {puzzle.group(2)}")
    return numbers, int(puzzle.group(2))


def said(reader, text):
    """The game's text as Orca says it: by itself, or after the role word where the toolkit
    sends no announcements."""
    return utterance(text, None if reader.version >= ANNOUNCING_ORCA else ROLE_WORD)


def press_heard(reader, item, line_start, heard):
    """Clicks item through Orca's flat review and waits for Orca to say heard."""
    reader.review_click(item, line_start)
    reader.wait_for_speech(said(reader, heard), what=f"\"{heard}\" after a press on \"{item}\"")


def refusal_heard(reader, item, line_start, message, line):
    """A press that the game refuses: its message, and after the box the line as it stands,
    without the puzzle again."""
    reader.review_click(item, line_start)
    reader.wait_for_speech(message, what=f"the message \"{message}\"")
    reader.press_in("Fehler", "Return")
    start = reader.position()
    reader.wait_for_speech(said(reader, line), what=f"the line \"{line}\" after the refusal")
    again = [said for said in reader.spoken()[start:reader.position()] if PUZZLE.search(said)]
    if again:
        raise Failure(f"after the refusal Orca read the puzzle again: {again}")


def review_heard(reader, step, rows):
    """After a step, Orca's flat review of the window read anew: each line of the solution once
    under its label, the step whole, and an empty line not called by its label twice, nor the
    score's field by the score's label. Orca keeps what its flat review read when the review
    began, until the focus moves or the review is left: it is left first, as a player does to
    review the window as it now is."""
    reader.press("KP_Subtract")
    reader.wait_for_speech(LEAVING_REVIEW, what="Orca to leave its flat review")
    said = reader.key("Insert+KP_Home")
    for _ in range(40):
        if said.startswith(NUMBERS_LINE):
            break
        said = reader.key("KP_Page_Up")
    else:
        raise Failure(f"Orca's flat review finds no line that starts with \"{NUMBERS_LINE}\"")
    # The numbers, the operators beside the score, "Léisung:" and the lines two by two.
    read = [said] + [reader.key("KP_Page_Up") for _ in range(2 + (rows + 1) // 2)]
    print(f"flat review after the step: {read}")
    score = next((line for line in read if SCORE_LABEL in line), "")
    if score.count(SCORE_LABEL) != 1:
        raise Failure(f"flat review reads the score's label other than once: \"{score}\"")
    solution = " ".join(read[3:])
    pieces = ROW_LABEL.split(" " + solution)[1:]
    labels = [int(label) for label in pieces[0::2]]
    texts = [" ".join(text.split()) for text in pieces[1::2]]
    if labels != list(range(1, rows + 1)):
        raise Failure(f"flat review reads the labels {labels} of the lines, not 1 to {rows}, "
                      f"each once: {read}")
    if texts[0] != step:
        raise Failure(f"flat review reads line 1 as \"{texts[0]}\", not \"{step}\": {read}")
    doubled = [f"{label}." for label, text in zip(labels, texts) if text == f"{label}."]
    if doubled:
        raise Failure(f"flat review calls the empty lines {doubled} by their labels twice: {read}")


def solve_heard(reader):
    numbers, target = draw(reader)
    chain = solve(numbers, target)
    if chain is None:
        raise Failure(f"no chain of {numbers} reaches {target}")
    order, operators, lines = chain
    first, second = str(order[0]), str(order[1])
    word = spoken_line(operators[0])

    # The first number; then a number where an operator is due, refused.
    press_heard(reader, first, NUMBERS_LINE, f"1. {first}")
    refusal_heard(reader, second, NUMBERS_LINE, "Dir musst fir d'éischt een Opérateur aginn!",
                  f"1. {first}")
    # Division is not in play; an operator taken back with CE.
    press_heard(reader, ":", OPERATORS_LINE, OPERATOR_OFF)
    press_heard(reader, operators[0], OPERATORS_LINE, f"1. {first} {word}")
    press_heard(reader, "CE", OPERATORS_LINE, f"1. {first}")

    for k, (operator, right) in enumerate(zip(operators, order[1:])):
        left = lines[k].split()[0]
        press_heard(reader, operator, OPERATORS_LINE,
                    f"{k + 1}. {spoken_line(left)} {spoken_line(operator)}")
        if k < len(lines) - 1:
            press_heard(reader, str(right), NUMBERS_LINE, spoken_line(lines[k]))
            if k == 0:
                press_heard(reader, first, NUMBERS_LINE, NUMBER_USED)
                review_heard(reader, lines[0], len(lines))
            continue
        # The last step brings the verdict's message box, which says the step before its text.
        reader.review_click(str(right), NUMBERS_LINE)
        reader.wait_for_speech(f"{spoken_line(lines[-1])}. Gudd! Dat ass alles richteg!",
                               what=f"the last step, \"{lines[-1]}\", and then the verdict")
    reader.press_in("Resultat", "Return")
    reader.wait_for_all([said(reader, "Richteg Äntwerten: 100 %, gréng"), button("Fro")],
                        "the score, and the focus back on \"Fro\"")


def give_up_heard(reader):
    """Draws a puzzle and gives up with Space on "Léisung": the chain is heard line by line, and
    then the score; a number pressed then is heard to need a puzzle first."""
    numbers, target = draw(reader)
    reader.press("space")
    left = numbers
    for k in range(len(numbers) - 1):
        step = reader.wait_for_speech(STEP, what=f"line {k + 1} of the revealed chain")
        right = int(step.group(4))
        if right not in left:
            raise Failure(f"the revealed line \"{step.group(0)}\" uses {right}, not one of {left}")
        left = [number for number in left if number != right]
    if step.group(5) or int(step.group(6)) != target:
        raise Failure(f"the revealed chain ends on \"{step.group(0)}\", not on the target {target}")
    reader.wait_for_speech(said(reader, "Richteg Äntwerten: 50 %, giel"), what="the score")
    press_heard(reader, str(numbers[0]), NUMBERS_LINE, NO_PUZZLE)


def about_heard(reader):
    """"Hëllef" > "Info" from the keyboard: the About notice is read as it opens; Orca's flat review reaches its
    title and its close button by its name, and a click there closes it."""
    # Alt takes the keyboard to the menu bar, from whose first menu Left wraps round to the last.
    # A pointer event between Alt's press and its release (Orca's click before, where Orca takes
    # it for failed and clicks once more) lets the toolkit take Alt for a modifier: Alt is
    # pressed again, as a player would, until the menu bar is heard.
    for attempt in range(3):
        reader.press("alt")
        try:
            reader.wait_for_speech("Spill", what="the menu \"Spill\" after Alt", timeout=5)
            break
        except Failure as failure:
            print(f"Alt once more: {failure}")
    else:
        raise Failure("Alt does not take the keyboard to the menu bar")
    for key in ("Left", "Down"):
        reader.press(key)
    reader.wait_for_speech("Info", what="the item \"Info\" of the menu \"Hëllef\"")
    reader.press("Return")
    reader.wait_for_speech(ABOUT, what="the About notice as it opens")
    reader.review_click(CLOSE_NOTICE, "Moventa.", anywhere=True)
    reader.press("Insert+KP_Home")
    reader.wait_for_speech("Spill", what="flat review at the top of the window")
    if any(CLOSE_NOTICE in said for said in reader.heard()):
        raise Failure(f"the notice is still in Orca's flat review after its close button: "
                      f"{reader.heard()}")


def stand_in_orca(folder):
    """Starts a process that Orca takes for another Orca of the user: a copy of sleep named orca.
    None where the check's Orca cannot run apart from it, which would then not run at all."""
    if apart_command(["true"]) is None:
        print("Orca cannot run apart here: no stand-in of another Orca runs beside it")
        return None
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy(shutil.which("sleep"), folder / "orca")
    return subprocess.Popen([str(folder / "orca"), "600"])


def main(program, output, resolution=96):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    stand_in = stand_in_orca(output / "stand-in")
    try:
        return play(program, output, resolution)
    except NotRun as reason:
        print(f"NOT RUN: {reason}")
        return NOT_RUN
    finally:
        if stand_in is not None:
            stand_in.kill()
            stand_in.wait()


def play(program, output, resolution):
    with X11Session(output / "session") as session:
        session.set_resolution(resolution)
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
            about_heard(reader)
            prefaced = [line for line in reader.spoken() if line.startswith(ROLE_WORD)]
            if prefaced and reader.version >= ANNOUNCING_ORCA:
                raise Failure(f"Orca said the role's name before the game's words: {prefaced}")
        finally:
            (output / "spoken.txt").write_text("\n".join(reader.spoken()) + "\n")
            if game.poll() is None:
                game.kill()
            game.wait()
            reader.close()
    print("Orca said the puzzle, each press and step, the refusal and the line after it, the "
          "presses that do nothing, the verdict, the score and the chain, in the game's words")
    return 0


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute(),
              *[int(argument) for argument in sys.argv[3:4]])

# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""A screen reader in an X11 session: Debian's Orca over the session's accessibility bus, speaking
through speech-dispatcher's dummy output module (no audio), under a window manager that gives the
program's window the keyboard as a desktop does. What Orca says is read from its debug output.

Orca opens its debug file with Python's default buffering, which holds the last lines back while
Orca waits; on a terminal it writes each line at once, so its debug output goes to a
pseudo-terminal of its own, whose lines a thread copies into the session's orca.debug.

Orca does not start while another Orca of the same user runs, anywhere on the machine (it asks
pgrep), as the player's own does. The check's Orca runs apart, in a process namespace of its own
where it sees only itself; where the machine gives no such namespace (a chroot), another Orca of
the user means the check cannot run here, which NotRun tells.
"""

import fcntl
import os
import re
import subprocess
import threading
import time
import tty
from pathlib import Path

from . import Failure, run_check
from .wait import wait_until, while_running

# speech-dispatcher's dummy module plays a sound file through an audio output; ALSA's null device
# takes it, so that no sound card is needed.
SPEECHD_CONFIGURATION = """\
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""

# How Orca says an item of one punctuation character in its flat review.
REVIEW_NAMES = {"+": "plus", "-": "minus", "x": "x", ":": "colon"}
# Orca takes a key pressed again within its double-click time (doubleClickTimeout, 0.5 s) for a
# double or triple press, which runs another command or none: a player who means one press each
# presses a key again later than that.
REPEAT_APART = 0.6

# Orca logs each mouse event it synthesizes as it starts it, and reads the pointer back once the
# event is done.
GENERATING = re.compile(r"EVENT SYNTHESIZER: Generating (\w+) mouse event at (\d+),(\d+)")
POINTER_READ = "EVENT SYNTHESIZER: Mouse coordinates:"
# Orca 48 clicks an item by its accessible action where it has one, and logs the action done.
PERFORMED = re.compile(r"AXEventSynthesizer: ' ?(\w+) ?' on (.*) performed successfully")
VERSION = re.compile(r"(\d+)\.\d+")
NOTIFICATION = "notification"  # Orca's name of the role, in the session's English

# Each utterance, as Orca writes it: the text in quotes, then the voice it speaks in, a dict in
# Orca 43 ({'established': False}, now and then in a list) and a nested one in Orca 48
# ({'established': False, 'family': {'name': None, ...}}), or no voice at all.
SPEECH_OUTPUT = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\s*\[?\{'.*\}\]?|\s*None)?\s*$")
SPEECH_OUTPUT_START = "SPEECH OUTPUT: '"
# Each entry of Orca's debug output starts with the time of day.
DEBUG_ENTRY = re.compile(r"\d\d:\d\d:\d\d\.\d+ - ")


# A process namespace of its own, with its own /proc, under a user namespace that maps the user to
# itself (the bus tells the user by its id); the namespace ends with the process that unshare
# started.
APART = ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--kill-child",
         "--mount-proc"]


class NotRun(Exception):
    """The check cannot run on this machine now, for the reason given; it neither fails nor
    passes."""


def apart_command(args):
    """args run in a process namespace of their own, or None where the machine gives none."""
    try:
        tried = subprocess.run(APART + ["true"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return APART + list(args) if tried.returncode == 0 else None


def other_screen_readers():
    """The process ids of the Orcas of this user that Orca itself would find, as it finds them."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                           text=True)
    return [int(pid) for pid in found.stdout.split()]


# The game's marks as the game says them, and a negative number's sign.
SPOKEN_MARKS = {"+": "plus", "-": "minus", "x": "mol", ":": "gedeelt duerch", "=": "ass"}


def spoken_line(line):
    """A line of the game as the game has it said: "34 x 3 = 102" as "34 mol 3 ass 102", a
    negative number "-2" as "minus 2"."""
    words = []
    for token in line.split():
        if token in SPOKEN_MARKS:
            words.append(SPOKEN_MARKS[token])
        elif token.startswith("-") and len(token) > 1:
            words += ["minus", token[1:]]
        else:
            words.append(token)
    return " ".join(words)


def utterance(text, role=None):
    """What Orca says of a message text, as a pattern: the text alone, with or without the full
    stop that Orca may add; after the role word role, where given, or without it."""
    before = f"(?:{re.escape(role)} )?" if role else ""
    return re.compile("^" + before + re.escape(text.rstrip(".")) + r"\.?\s*$")


def button(name):
    """What Orca says of the button name as it takes the focus: Orca 43 names the role "push
    button", Orca 48 "button"."""
    return re.compile(re.escape(name) + r" (?:push )?button")


def synthesized_mouse_events(debug_text):
    """The mouse events that Orca has synthesized and finished, in order, from its debug output:
    (kind, x, y), kind as Orca names it ("abs" for a move, "b1c" for a left click)."""
    events = []
    for found in GENERATING.finditer(debug_text):
        if POINTER_READ not in debug_text[found.end():]:
            break
        events.append((found.group(1), int(found.group(2)), int(found.group(3))))
    return events


def performed_actions(debug_text):
    """The actions that Orca has done on the items it clicked, in order: (action, item as Orca
    names it, such as "[button: '15']")."""
    return [found.groups() for found in PERFORMED.finditer(debug_text)]


def major_version(version_text):
    """Orca's major version from what `orca --version` prints ("43.1", or "Orca version 48.1,
    AT-SPI2 version: 2.56.2")."""
    found = VERSION.search(version_text)
    if not found:
        raise Failure(f"no version in Orca's words: {version_text!r}")
    return int(found.group(1))


def spoken_lines(debug_text):
    """What Orca said, one entry per utterance, in order, from its debug output. An utterance of a
    text that breaks its lines (Orca 48 says a label's so) goes on over the debug output's next
    lines, up to the one that ends it; its lines are joined by a space."""
    lines = []
    debug_lines = debug_text.splitlines()
    for index, line in enumerate(debug_lines):
        if SPEECH_OUTPUT_START not in line:
            continue
        text = line
        for more in debug_lines[index + 1:]:
            if SPEECH_OUTPUT.search(text) or DEBUG_ENTRY.match(more):
                break
            text += " " + more
        found = SPEECH_OUTPUT.search(text)
        if found:
            lines.append(found.group(1))
    return lines


def _said(expected, line):
    """The match of expected (a compiled pattern) in line, or line if it contains expected (a
    string); None or False otherwise."""
    if isinstance(expected, re.Pattern):
        return expected.search(line)
    return expected in line and line


def announcements(utterances):
    """What Orca said, one entry per announcement: Orca 43 says a notification as one utterance
    "notification TEXT", Orca 48 as two, its role and then its text, which are joined here into
    Orca 43's one. A role whose text is not said yet is left out until it is."""
    joined, role_said = [], False
    for utterance in utterances:
        if role_said:
            joined.append(f"{NOTIFICATION} {utterance}")
            role_said = False
        elif utterance == NOTIFICATION:
            role_said = True
        else:
            joined.append(utterance)
    return joined


class _PtyCopy(threading.Thread):
    """Copies what is written to a pseudo-terminal into a file, until the last writer is gone."""

    def __init__(self, master, path):
        super().__init__(daemon=True)
        self.master = master
        self.path = path
        self.lock = threading.Lock()
        self.text = ""

    def run(self):
        with open(self.path, "w", encoding="utf-8") as log:
            while True:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                text = chunk.decode("utf-8", errors="replace").replace("\r\n", "\n")
                log.write(text)
                log.flush()
                with self.lock:
                    self.text += text

    def read(self):
        with self.lock:
            return self.text


class ScreenReader:
    """Orca in session (an X11Session with a bus), with speech-dispatcher and openbox started as
    the session's servers. Every wait ends at deadline seconds."""

    def __init__(self, session, deadline=60):
        self.session = session
        self.deadline = deadline
        self._copy = None
        self._slave = None
        self._heard = 0
        self._last_press = (None, 0.0)
        self.version = None

    def start(self):
        session = self.session
        if session.bus_address is None:
            raise Failure("a screen reader needs a session with a bus")
        configuration = session.scratch / "config" / "speech-dispatcher"
        configuration.mkdir(parents=True, exist_ok=True)
        (configuration / "speechd.conf").write_text(SPEECHD_CONFIGURATION)
        session.start_server(["speech-dispatcher", "--run-single", "--timeout", "0",
                              "--config-dir", str(configuration)],
                             session.scratch / "speech-dispatcher.log", dict(session.env))
        session.start_window_manager()
        self.version = major_version(session.run(["orca", "--version"], capture_output=True,
                                                 text=True, timeout=60).stdout)

        master, self._slave = os.openpty()
        tty.setraw(self._slave)
        self._copy = _PtyCopy(master, session.scratch / "orca.debug")
        self._copy.start()
        log = session.scratch / "orca.log"
        command = ["orca", "--debug-file", os.ttyname(self._slave)]
        apart = apart_command(command)
        if apart is not None:
            orca = session.start_server(apart, log, dict(session.env))
        else:
            # Beside the Orca of another check, which holds the lock while it lives, this one
            # waits its turn; beside any other it cannot start.
            lock = self.take_turn()
            try:
                others = other_screen_readers()
                if others:
                    raise NotRun(f"another Orca of this user runs (process {others[0]}), beside "
                                 "which Orca does not start, and this machine gives no process "
                                 "namespace to start the check's Orca apart")
                orca = session.start_server(command, log, dict(session.env), pass_fds=(lock,))
            finally:
                os.close(lock)
        alive = while_running(orca, lambda status: f"Orca ended with status {status} at start: "
                              f"{log.read_text(errors='replace').strip()[-1000:]}")

        try:
            wait_until(lambda: "Screen reader on." in self.spoken(), self.deadline,
                       "Orca to start speaking", alive=alive)
        except Failure as failure:
            raise Failure(f"{failure}; Orca said: {self.spoken()}") from None

    def take_turn(self):
        """An open file holding this user's screen reader lock, taken once another check's Orca
        has ended."""
        lock = os.open(f"/tmp/moventa-screen-reader-{os.getuid()}.lock",
                       os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW, 0o600)

        def taken():
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return False
            return True

        try:
            wait_until(taken, 2 * self.deadline, "the Orca of another check on this machine to end",
                       interval=0.2)
        except BaseException:
            os.close(lock)
            raise
        return lock

    # What Orca said.

    def close(self):
        """Lets the copy of Orca's debug output end with Orca; the session stops Orca."""
        if self._slave is not None:
            os.close(self._slave)
            self._slave = None

    def spoken(self):
        return announcements(spoken_lines(self._copy.read())) if self._copy else []

    def mark(self):
        """From now on, only what Orca says after this call counts as heard."""
        self._heard = len(self.spoken())

    def heard(self):
        return self.spoken()[self._heard:]

    def position(self):
        """How many utterances count as heard: spoken()[a:b] between two positions is what Orca
        said between them."""
        return self._heard

    def wait_for_speech(self, expected, what=None, timeout=None):
        """Waits until Orca says a line that contains expected (a string) or matches it (a
        compiled pattern), after the mark; returns that line or its match and moves the mark
        beyond it."""
        def found():
            for index, line in enumerate(self.heard()):
                match = _said(expected, line)
                if match:
                    self._heard += index + 1
                    return match
            return None

        return self._wait_after_mark(
            found, what or f"Orca to say \"{getattr(expected, 'pattern', expected)}\"", timeout)

    def _wait_after_mark(self, found, what, timeout):
        """wait_until(found) within timeout (the deadline by default); a Failure tells what
        Orca said after the mark."""
        try:
            return wait_until(found, self.deadline if timeout is None else timeout, what)
        except Failure as failure:
            raise Failure(f"{failure}; Orca said since: {self.heard()}") from None

    # The keyboard, and Orca's own commands on it.

    def _down(self, keys, command="key"):
        """Sends keys through xdotool's command (key, keydown), once the last press of the same
        keys was sent long enough ago for Orca to take this one for a press of its own."""
        last, sent = self._last_press
        if last == keys:
            time.sleep(max(0.0, sent + REPEAT_APART - time.monotonic()))
        self.session.run(["xdotool", command, keys], check=True)
        self._last_press = (keys, time.monotonic())

    def press(self, key):
        """Presses key through the X server; only what Orca says after it counts as heard."""
        self.mark()
        self._down(key)

    def press_in(self, title, key):
        """Presses key once the window titled title has the keyboard: the toolkit gives a box's
        button the focus, and Orca says so, as the box is shown, before the window manager has
        given the box the keyboard; a key sent then goes to the window below."""
        def focused():
            named = self.session.run(["xdotool", "getwindowfocus", "getwindowname"],
                                     capture_output=True, text=True)
            return named.returncode == 0 and named.stdout.strip() == title

        wait_until(focused, self.deadline, f"the window \"{title}\" to have the keyboard")
        self.press(key)

    def key(self, key):
        """Presses key and returns the first thing that Orca says after it (a flat review
        command says one line or one item), past Orca 48's echo of the key's modifier."""
        echoes = "|".join(re.escape(part.lower()) for part in key.split("+")[:-1])
        answer = re.compile(f"^(?!(?:{echoes})\\s*$).*" if echoes else ".*")
        self.press(key)
        return self.wait_for_speech(answer, what=f"Orca to answer {key}").group(0)

    def review_click(self, item, line_start, anywhere=False):
        """Clicks a control the way a player without a pointer does: Orca's flat review goes to
        the top of the window, down line by line to the line that starts with line_start (or holds
        it, where anywhere), along it item by item to item, and Orca's left click (KP_Divide)
        clicks there."""
        said = self.key("Insert+KP_Home")
        for _ in range(40):
            if said.strip().startswith(line_start) or (anywhere and line_start in said):
                break
            said = self.key("KP_Page_Up")
        else:
            raise Failure(f"Orca's flat review finds no line that starts with \"{line_start}\"")
        said = self.key("KP_Begin")
        for _ in range(40):
            if said.strip() in (item, REVIEW_NAMES.get(item)):
                break
            said = self.key("KP_Right")
        else:
            raise Failure(f"Orca's flat review finds no \"{item}\" on the line that starts with "
                          f"\"{line_start}\"")
        self.mark()
        if self.version >= 48:
            # Orca 48 clicks the item by its own action (a button's press). It cannot route the
            # pointer to a button, which has no text whose place it could take.
            self.action_command("KP_Divide", f"Orca to press \"{item}\"")
            return
        # Orca 43 clicks by a pointer event that it synthesizes, and reads the pointer back
        # after its click; where the X server has not moved it yet, it takes the click for
        # failed and clicks once more. With the pointer routed there first (Orca's
        # Insert+KP_Divide) and arrived, the one click stands.
        self.route_pointer()
        self.mark()
        self.mouse_command("KP_Divide", "b1c", "Orca to click")

    def route_pointer(self):
        """Orca's command that moves the pointer to the flat review's item; waits until the
        pointer is there."""
        _, x, y = self.mouse_command("Insert+KP_Divide", "abs", "Orca to route the pointer")
        target = f"x:{x} y:{y} "

        def arrived():
            where = self.session.run(["xdotool", "getmouselocation"], capture_output=True,
                                     text=True).stdout
            return where.startswith(target)

        wait_until(arrived, self.deadline, f"the pointer at {target}")

    def mouse_command(self, keys, kind, what):
        """Presses keys, an Orca command that synthesizes a mouse event of kind, and lets them go
        once Orca has done it, as a finger on a key does; returns the event.

        Orca runs the command on the key's press and waits for the accessibility registry to make
        the event. A release that comes before it is done (xdotool's press and release come
        together) is a key event the registry must hand to Orca, which is busy waiting for the
        registry: the two wait on each other for three seconds, and whatever the click opened
        meanwhile comes to Orca before its own press. Orca 43 then takes the press for one in the
        message box the click opened, moves there without a word and says only its button."""
        done = len(synthesized_mouse_events(self._copy.read()))

        def made():
            return [event for event in synthesized_mouse_events(self._copy.read())[done:]
                    if event[0] == kind]

        self._down(keys, "keydown")
        try:
            return wait_until(made, self.deadline, what)[-1]
        finally:
            self.session.run(["xdotool", "keyup", keys], check=True)

    def action_command(self, keys, what):
        """Presses keys, an Orca command that does an item's action, and lets them go once Orca
        has done it (as mouse_command does); returns the action and its item."""
        done = len(performed_actions(self._copy.read()))
        self._down(keys, "keydown")
        try:
            return wait_until(lambda: performed_actions(self._copy.read())[done:], self.deadline,
                              what)[-1]
        finally:
            self.session.run(["xdotool", "keyup", keys], check=True)

    def wait_for_all(self, expected, what, timeout=None):
        """Waits until Orca has said, after the mark, a line that contains or matches each of
        expected (strings or compiled patterns), in any order; moves the mark beyond the last of
        them."""
        def found():
            heard = self.heard()
            places = []
            for text in expected:
                place = next((index for index, line in enumerate(heard) if _said(text, line)),
                             None)
                if place is None:
                    return None
                places.append(place)
            self._heard += max(places) + 1
            return True

        return self._wait_after_mark(found, what, timeout)


def probe(scratch):
    """Starts Orca in a session of its own and waits for its first words: whether a screen reader
    can start and speak on this machine."""
    from .session import X11Session

    with X11Session(scratch) as session:
        reader = ScreenReader(session, deadline=30)
        try:
            reader.start()
        except NotRun as reason:
            raise Failure(str(reason)) from None
        finally:
            reader.close()
    print("Orca started and spoke")


if __name__ == "__main__":
    import sys

    run_check(probe, Path(sys.argv[1]).absolute())

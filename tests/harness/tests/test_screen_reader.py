# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""What Orca said and did, read from its debug output, on lines as Orca 43 and Orca 48 write
them."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import Failure
from harness.screen_reader import (announcements, apart_command, button, major_version,
                                   other_screen_readers, performed_actions, spoken_lines,
                                   synthesized_mouse_events)

# Orca 43: speech of an event, of a key echo and of a flat review command, between other debug
# lines; an utterance with quotes of its own, one with a trailing space, and an empty one.
DEBUG_43 = """\
13:12:08.769050 - SPEECH OUTPUT: 'Moventa frame.'{'established': False}
13:12:08.769100 - SPEECH DISPATCHER: Speaking '<speak>Moventa frame.</speak>'
13:12:12.666186 - SPEECH OUTPUT: 'space ' {'established': False}
                                states='enabled focusable focused sensitive showing visible'
13:14:22.396819 - SPEECH OUTPUT: '3'[{'established': False}]
13:14:29.001000 - SPEECH OUTPUT: 'Dir musst fir d'éischt een Opérateur aginn!'{'established': False}
13:14:30.002000 - SPEECH OUTPUT: ''{'established': False}
13:14:31.003000 - EVENT MANAGER: object:state-changed:showing for [notification | 3 + 4 = 7]
13:14:31.004000 - SPEECH OUTPUT: 'notification 3 + 4 = 7.'{'established': False}
"""


# Orca 48: each voice a nested dict (but a key echo's), a notification said as its role and then
# its text, a message box said before the notification of the step that opened it, and the
# button pressed by its action.
VOICE_48 = ("{'established': False, 'family': {'name': None, 'gender': None, 'lang': None, "
            "'dialect': None, 'variant': None}}")
DEBUG_48 = f"""\
18:46:25.961374 - SPEECH OUTPUT: 'Fro button.' {VOICE_48}
18:46:26.017519 - SPEECH OUTPUT: 'space' {{'established': False}}
18:46:27.237841 - AXEventSynthesizer: ' press ' on [button: '19'] performed successfully
18:46:27.412402 - SPEECH OUTPUT: 'Dir musst fir d'éischt een Opérateur aginn!' {VOICE_48}
18:46:35.055842 - SPEECH: Speak [alert, {{'established': 'False'}}, Resultat], acss: None
18:46:35.055880 - SPEECH OUTPUT: 'alert Resultat.' {VOICE_48}
18:46:35.057034 - SPEECH OUTPUT: 'Gudd! Dat ass alles richteg!' {VOICE_48}
18:46:35.157755 - SPEECH: Speak 'notification' acss: {{'established': False}}
18:46:35.157792 - SPEECH OUTPUT: 'notification' {VOICE_48}
18:46:35.159486 - SPEECH: Speak '18 - 4 = 14' acss: {{'established': False}}
18:46:35.159511 - SPEECH OUTPUT: '18 - 4 = 14' {VOICE_48}
18:46:35.497352 - SPEECH OUTPUT: 'notification' {VOICE_48}
"""


class SpokenLines(unittest.TestCase):
    def test_each_utterance_in_order(self):
        cases = [
            (DEBUG_43, ["Moventa frame.", "space ", "3",
                        "Dir musst fir d'éischt een Opérateur aginn!", "",
                        "notification 3 + 4 = 7."]),
            (DEBUG_48, ["Fro button.", "space", "Dir musst fir d'éischt een Opérateur aginn!",
                        "alert Resultat.", "Gudd! Dat ass alles richteg!", "notification",
                        "18 - 4 = 14", "notification"]),
            ("13:14:31.003000 - EVENT MANAGER: window:activate\n", []),
            # A text that breaks its lines, and an entry that follows an utterance cut off.
            (f"01:20:39.722755 - SPEECH OUTPUT: 'Moventarium.\n\nVersioun 1.0' {VOICE_48}\n"
             "01:20:39.722800 - SPEECH OUTPUT: 'cut\n01:20:39.722900 - SPEECH OUTPUT: 'Fro'\n",
             ["Moventarium.  Versioun 1.0", "Fro"]),
        ]
        for debug, lines in cases:
            with self.subTest(first=lines[:1]):
                self.assertEqual(spoken_lines(debug), lines)

    def test_announcements_join_a_notification_said_in_two(self):
        # Orca 43's notification stands as it is; Orca 48's last one waits for its text.
        self.assertEqual(announcements(spoken_lines(DEBUG_43))[-1], "notification 3 + 4 = 7.")
        self.assertEqual(announcements(spoken_lines(DEBUG_48))[-3:],
                         ["alert Resultat.", "Gudd! Dat ass alles richteg!",
                          "notification 18 - 4 = 14"])

    def test_a_focused_button_in_either_words(self):
        for line, found in (("Fro push button", True), ("Fro button.", True),
                            ("Léisung push button", False), ("Fro", False)):
            with self.subTest(line=line):
                self.assertEqual(bool(button("Fro").search(line)), found)


class Version(unittest.TestCase):
    def test_major_version(self):
        for text, version in (("43.1\n", 43),
                              ("Orca version 48.1, AT-SPI2 version: 2.56.2\n", 48)):
            with self.subTest(text=text):
                self.assertEqual(major_version(text), version)
        with self.assertRaises(Failure):
            major_version("orca: command not found")


# A routing and a click that Orca finished, each read back after it is made, with lines of events
# that came meanwhile; then a click still waiting for the registry.
SYNTHESIZED = """\
15:41:17.826100 - EVENT SYNTHESIZER: Mouse coordinates: 0,0
15:41:17.826949 - EVENT SYNTHESIZER: Generating abs mouse event at 306,452
15:41:17.827000 - EVENT MANAGER: Queueing object:state-changed:showing [alert | Fehler]
15:41:17.827775 - EVENT SYNTHESIZER: Mouse coordinates: 306,452
15:41:17.902000 - EVENT SYNTHESIZER: Mouse coordinates: 306,452
15:41:17.902639 - EVENT SYNTHESIZER: Generating b1c mouse event at 306,452
15:41:17.903242 - EVENT SYNTHESIZER: Mouse coordinates: 306,452
15:41:18.440000 - EVENT SYNTHESIZER: Mouse coordinates: 306,452
15:41:18.443148 - EVENT SYNTHESIZER: Generating b1c mouse event at 434,452
15:41:18.443200 - EVENT MANAGER: Queueing mouse:button:1p [desktop frame | main] (306,452,0)
"""


class SynthesizedMouseEvents(unittest.TestCase):
    def test_finished_events_in_order(self):
        self.assertEqual(synthesized_mouse_events(SYNTHESIZED),
                         [("abs", 306, 452), ("b1c", 306, 452)])

    def test_actions_done_instead_of_events(self):
        self.assertEqual(performed_actions(DEBUG_48), [("press", "[button: '19']")])
        self.assertEqual(performed_actions(SYNTHESIZED), [])
        self.assertEqual(synthesized_mouse_events(DEBUG_48), [])

    def test_an_event_not_read_back_is_not_finished(self):
        waiting = SYNTHESIZED[:SYNTHESIZED.index("15:41:17.903242")]
        self.assertEqual(synthesized_mouse_events(waiting), [("abs", 306, 452)])


class Apart(unittest.TestCase):
    """Another Orca of the user, a copy of sleep named orca: found as Orca finds it, and not seen
    from a process namespace of the check's own."""

    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shutil.copy(shutil.which("sleep"), folder / "orca")
        self.other = subprocess.Popen([str(folder / "orca"), "60"])
        self.addCleanup(self.other.wait)
        self.addCleanup(self.other.kill)

    def test_another_orca_is_found(self):
        self.assertIn(self.other.pid, other_screen_readers())

    def test_apart_it_sees_no_other(self):
        command = apart_command(["pgrep", "-x", "orca"])
        if command is None:
            self.skipTest("no process namespace of its own on this machine")
        self.assertEqual(subprocess.run(command, stdout=subprocess.PIPE).stdout, b"")


if __name__ == "__main__":
    unittest.main()

"""What Orca said, read from its debug output, on lines as Orca 43 writes them."""

import unittest

from harness.screen_reader import spoken_lines, synthesized_mouse_events

# Speech of an event, of a key echo and of a flat review command, between other debug lines; an
# utterance with quotes of its own, one with a trailing space, and an empty one.
DEBUG = """\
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


class SpokenLines(unittest.TestCase):
    def test_each_utterance_in_order(self):
        self.assertEqual(spoken_lines(DEBUG), [
            "Moventa frame.",
            "space ",
            "3",
            "Dir musst fir d'éischt een Opérateur aginn!",
            "",
            "notification 3 + 4 = 7.",
        ])

    def test_nothing_said(self):
        self.assertEqual(spoken_lines("13:14:31.003000 - EVENT MANAGER: window:activate\n"), [])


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

    def test_an_event_not_read_back_is_not_finished(self):
        waiting = SYNTHESIZED[:SYNTHESIZED.index("15:41:17.903242")]
        self.assertEqual(synthesized_mouse_events(waiting), [("abs", 306, 452)])


if __name__ == "__main__":
    unittest.main()

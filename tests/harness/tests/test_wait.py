# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The wait for a reading that settles: it returns the settled value only once the value has held,
and fails on one that never settles or never comes."""

import re
import subprocess
import time
import unittest

from harness import Failure
from harness.wait import wait_until, wait_until_steady, where_threads_wait


def readings(values):
    """A reading that gives each of values in turn, then the last one for ever."""
    given = iter(values)
    last = {}

    def read():
        last["value"] = next(given, last.get("value"))
        return last["value"]

    return read


class Steady(unittest.TestCase):
    def test_readings(self):
        cases = [
            # Nothing at first, a first size, then the size the window keeps.
            ("settles", [None, None, (830, 545), (830, 552)], (830, 552)),
            ("settles at once", [(824, 512)], (824, 512)),
        ]
        for name, values, settled in cases:
            with self.subTest(name):
                self.assertEqual(wait_until_steady(readings(values), 0.2, 5, name, interval=0.02),
                                 settled)

    def test_a_reading_that_never_settles_or_never_comes(self):
        changing = iter(range(10**6))
        for name, read in (("never settles", lambda: next(changing) + 1),
                           ("never comes", lambda: None)):
            with self.subTest(name), self.assertRaisesRegex(Failure, f"in vain for {name}"):
                wait_until_steady(read, 0.2, 0.6, name, interval=0.02)

    def test_a_change_starts_the_quiet_time_anew(self):
        # 1 for 0.15 s, then 2: the 2 is returned only once it has held for the whole quiet time.
        start = time.monotonic()
        first_two = []

        def read():
            if time.monotonic() - start < 0.15:
                return 1
            if not first_two:
                first_two.append(time.monotonic())
            return 2

        self.assertEqual(wait_until_steady(read, 0.3, 5, "the second value", interval=0.02), 2)
        self.assertGreaterEqual(time.monotonic() - first_two[0], 0.3)


class ThreadsWaiting(unittest.TestCase):
    def test_a_sleeping_process_and_one_that_ended(self):
        sleeper = subprocess.Popen(["sleep", "30"])
        try:
            # Once it sleeps in its system call (before, it runs, and is named so).
            asleep = re.compile(rf"^{sleeper.pid} sleep: \S+ \(\d+\)$")
            lines = wait_until(lambda: [line for line in where_threads_wait(sleeper.pid)
                                        if asleep.match(line)], 5, "the process to sleep")
            self.assertEqual(lines, where_threads_wait(sleeper.pid))
        finally:
            sleeper.kill()
            sleeper.wait()
        self.assertEqual(where_threads_wait(sleeper.pid), [])


if __name__ == "__main__":
    unittest.main()

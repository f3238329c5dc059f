# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Which of memcheck's losses are blamed on our code, on a fixture of loss records: those whose
allocating frame is ours (directly, through the C library's strdup or through the C++ standard
library's allocators), and not those that a library allocated while our code lay deeper in the
stack (fontconfig parsing its configuration, Qt's D-Bus thread, Qt's QString). Some frames are
ours only by their source file or by the program's file, and the fixture's folders hold a "+",
which a regular expression would otherwise read as an operator."""

import unittest
from pathlib import Path

from harness.parsers import memcheck

FIXTURE = Path(__file__).resolve().parents[1] / "fixtures" / "memcheck_losses.log"
# The fixture's program was built from /src/moventa+1 into /build/release+1.
SOURCE = "/src/moventa+1"
PROGRAM = "/build/release+1/window/moventa"


class OwnLosses(unittest.TestCase):
    def test_the_fixture_blames_exactly_our_records(self):
        log = FIXTURE.read_text()
        blamed = [loss.number for loss in memcheck.own_losses(log, SOURCE, PROGRAM)]
        self.assertEqual(blamed, [102, 103, 104, 107, 108])

    def test_frames(self):
        is_ours = memcheck.ours(SOURCE, PROGRAM)
        cases = [
            ("by 0x1: TfMoventa::Setup() (main_window.cpp:12)", True),
            (f"by 0x1: Make (in {PROGRAM})", True),
            (f"by 0x1: Make ({SOURCE}/game/entry.cpp:3)", True),
            ("by 0x1: Make (/src/moventa+11/game/entry.cpp:3)", False),
            ("by 0x1: Make (/src/moventa1/game/entry.cpp:3)", False),
            ("by 0x1: FcConfigParse (in /usr/lib/libfontconfig.so.1)", False),
            (None, False),
        ]
        for frame, expected in cases:
            with self.subTest(frame=frame):
                self.assertEqual(is_ours(frame), expected)

    def test_the_allocators_are_skipped_up_to_their_caller(self):
        log = "\n".join([
            "==7== 8 bytes in 1 blocks are definitely lost in loss record 1 of 2",
            "==7==    at 0x4848899: malloc (vg_replace_malloc.c:381)",
            "==7==    by 0x4A1: strdup (strdup.c:42)",
            "==7==    by 0x4B2: operator new(unsigned long) (in /usr/lib/x86_64-linux-gnu/"
            "libstdc++.so.6.0.30)",
            "==7==    by 0x4C3: std::vector<int>::push_back (/usr/include/c++/12/vector:1)",
            "==7==    by 0x4D4: Draw (/src/moventa+1/game/draw.cpp:9)",
            "==7== ",
            "==7== 8 bytes in 1 blocks are definitely lost in loss record 2 of 2",
            "==7==    at 0x4848899: malloc (vg_replace_malloc.c:381)",
            "==7==    by 0x4E5: FcStrCopy (in /usr/lib/libfontconfig.so.1)",
            "==7==    by 0x4D4: Load (/src/moventa+1/window/main_window.cpp:9)",
            "==7== ",
        ])
        losses = memcheck.definite_losses(log)
        self.assertEqual([loss.allocating_frame.split(": ")[1].split(" ")[0] for loss in losses],
                         ["Draw", "FcStrCopy"])
        self.assertEqual([loss.number for loss in memcheck.own_losses(log, SOURCE, PROGRAM)], [1])

    def test_the_summaries(self):
        log = "\n".join(["==7== HEAP SUMMARY:", "==7==     in use at exit: 10 bytes",
                         "==7== LEAK SUMMARY:", "==7==    definitely lost: 0 bytes in 0 blocks",
                         "==7==         suppressed: 10 bytes in 1 blocks", "==7== ",
                         "==7== ERROR SUMMARY: 0 errors from 0 contexts"])
        self.assertEqual(memcheck.summaries(log),
                         ["LEAK SUMMARY:", "   definitely lost: 0 bytes in 0 blocks",
                          "        suppressed: 10 bytes in 1 blocks",
                          "ERROR SUMMARY: 0 errors from 0 contexts"])


if __name__ == "__main__":
    unittest.main()

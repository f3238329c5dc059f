# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The chain that the checks play, as the C++ tests' search finds it through its program: the
steps that the game refuses are passed over, a division truncates, the operators are those given,
and where no chain reaches the target there is none."""

import unittest

from harness import chains


class Solve(unittest.TestCase):
    def test_chains(self):
        cases = [
            # 1 + 2 = 3 repeats a drawn number: the chain starts 1 + 3 instead.
            ("a repeat passed over", [1, 2, 3], 6, "+",
             ((1, 3, 2), ("+", "+"), ["1 + 3 = 4", "4 + 2 = 6"])),
            ("a truncating division", [7, 2], 3, ":", ((7, 2), (":",), ["7 : 2 = 3"])),
            # 1 + 2 = 3 leads nowhere; the chain goes below zero on its way.
            ("below zero on the way", [1, 2, 4], 3, "+-",
             ((1, 2, 4), ("-", "+"), ["1 - 2 = -1", "-1 + 4 = 3"])),
            ("the start's operators", [3, 4, 5], 35, None,
             ((3, 4, 5), ("+", "x"), ["3 + 4 = 7", "7 x 5 = 35"])),
            ("no chain", [1, 2, 3], 7, "+", None),
        ]
        for name, numbers, target, operators, expected in cases:
            with self.subTest(name):
                given = {} if operators is None else {"operators": operators}
                found = chains.solve(numbers, target, **given)
                self.assertEqual(found, expected)


if __name__ == "__main__":
    unittest.main()

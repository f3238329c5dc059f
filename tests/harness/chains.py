# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""A chain of the game's steps over the drawn numbers that reaches the target, for the checks that
play a puzzle to its end. The C++ tests' one search finds it (tests/support/chains.h), through its
program moventa_chain_search, whose path CTest gives in MOVENTA_CHAIN_SEARCH."""

import os
import subprocess

from . import Failure

# Read as the harness is imported: a check may later give this process a session's environment.
PROGRAM = os.environ.get("MOVENTA_CHAIN_SEARCH")
# The operators in play at start: plus, minus and times.
START_OPERATORS = "+-x"


def solve(numbers, target, operators=START_OPERATORS):
    """A chain that the game accepts step by step and that reaches the target: no result repeats
    a drawn number or an earlier result. It is (order, operators, lines): the numbers in the order
    used, an operator a step and the lines as the game writes them ("3 + 4 = 7"); None where no
    chain reaches the target."""
    if not PROGRAM:
        raise Failure("MOVENTA_CHAIN_SEARCH names no program: CTest gives it the path of the "
                      "build's moventa_chain_search")
    found = subprocess.run([PROGRAM, operators, *(str(n) for n in numbers), str(target)],
                           capture_output=True, text=True, timeout=60)
    if found.returncode == 1 and not found.stdout:
        return None
    if found.returncode != 0:
        raise Failure(f"moventa_chain_search ended with status {found.returncode}: "
                      f"{found.stderr.strip()}")
    lines = found.stdout.splitlines()
    steps = [line.split(" ") for line in lines]
    order = (int(steps[0][0]), *(int(step[2]) for step in steps))
    return order, tuple(step[1] for step in steps), lines

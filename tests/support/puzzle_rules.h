// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The rules every drawn puzzle must obey, checked by evaluating its chain afresh, and a chain
// that obeys the rules of entry but misses the target.

#include "game/moventa.h"
#include "tests/support/chains.h"

#include <optional>
#include <string>

namespace board {

// The first rule the puzzle in the Game state breaks, or the empty text: numbers distinct and in
// 1..MaxNumber, operators in play, subtractions above zero, divisions without remainder, every
// result new among the numbers and the results before it, Results as evaluated, the target at
// most ten times MaxNumber, and the arrays sized as a puzzle of NumberCount numbers.
std::string BrokenRule(const moventa::GameState &state);

// A chain over the drawn puzzle's numbers, each used once, with the operators in play, that every
// step check lets through (no result repeats a drawn number or an earlier result) and that misses
// the target; the first such chain in draw order, or nothing when there is none.
std::optional<Chain> WrongChain(const moventa::GameState &state);

} // namespace board

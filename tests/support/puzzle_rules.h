#pragma once

// The rules every drawn puzzle must obey, checked by evaluating its chain afresh.

#include "game/moventa.h"

#include <string>

namespace board {

// The first rule the puzzle in the Game state breaks, or the empty text: numbers distinct and in
// 1..MaxNumber, operators in play, subtractions above zero, divisions without remainder, every
// result new among the numbers and the results before it, Results as evaluated, the target at
// most ten times MaxNumber, and the arrays sized as a puzzle of NumberCount numbers.
std::string BrokenRule(const moventa::GameState &state);

} // namespace board

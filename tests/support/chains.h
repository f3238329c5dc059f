// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Chains of the game's steps over drawn numbers, as the player enters them: the one search for a
// chain that the game lets through step by step and that ends as asked, which the C++ tests use
// directly and the system checks in Python through the program moventa_chain_search.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

// A chain as the player enters it: the numbers in the order used, and an operator for each step.
struct Chain
{
    std::vector<int> numbers;
    std::string operators;
};

// A chain over numbers, each used once, with the given operators, that every step check lets
// through (no result repeats one of the numbers or an earlier result, a division truncates) and
// whose last value `ends` accepts; the first such chain, trying at each step the numbers in their
// given order and for each the operators in theirs, or nothing when there is none.
std::optional<Chain> FindChain(const std::vector<int> &numbers, std::string_view operators,
                               const std::function<bool(std::int64_t)> &ends);

// One step as a solution line shows it once whole, "3 + 15 = 18".
std::string Step(std::int64_t left, char op, std::int64_t right, std::int64_t result);

// The lines of a chain, one a step, as the game writes them.
std::vector<std::string> ChainLines(const Chain &chain);

} // namespace board

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/puzzle_rules.h"

#include "tests/support/expected_values.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace board {

// Judges a drawn puzzle by its own arithmetic: BrokenRule recomputes the chain step by step and
// names the first rule that fails. The array sizes are compared first, because the reads after
// that rely on them. WrongChain searches the same numbers and operators for a chain that ends on
// another value. It reads the arrays without looking at their sizes, so it needs a state sized as
// BrokenRule demands.
std::string BrokenRule(const moventa::GameState &state)
{
    const int n = state.NumberCount;
    const auto size = static_cast<std::size_t>(n);
    if (state.Numbers.size() != size + 1 || state.StepOperators.size() != size ||
        state.Results.size() != size) {
        return "the puzzle's arrays are not sized for " + std::to_string(n) + " numbers";
    }
    if (state.Numbers[0] != 0 || state.Results[0] != 0) {
        return "element 0 of Numbers or Results is not 0";
    }
    // Numbers and results share this list, so a result equal to a drawn number counts as a repeat
    // too. Eight numbers and their seven results fill 15 of the 16 slots.
    std::array<long long, 16> seen{};
    int seenCount = 0;
    const auto isNew = [&](long long value) {
        auto *const end = seen.begin() + seenCount;
        if (std::find(seen.begin(), end, value) != end) {
            return false;
        }
        seen[static_cast<std::size_t>(seenCount++)] = value;
        return true;
    };
    for (int i = 1; i <= n; ++i) {
        if (state.Numbers[i] < 1 || state.Numbers[i] > state.MaxNumber) {
            return "number " + std::to_string(state.Numbers[i]) + " is out of range";
        }
        if (!isNew(state.Numbers[i])) {
            return "number " + std::to_string(state.Numbers[i]) + " is drawn twice";
        }
    }
    // OperatorChars can be padded with blanks, as in "+-x " with a count of 3; the cut keeps a
    // blank from passing as an operator.
    const std::string inPlay = state.OperatorChars.substr(0, state.OperatorCount);
    long long value = state.Numbers[1];
    for (int i = 1; i <= n - 1; ++i) {
        const long long right = state.Numbers[i + 1];
        const char op = state.StepOperators[i];
        const std::string step = "step " + std::to_string(i) + ": ";
        if (inPlay.find(op) == std::string::npos) {
            return step + "operator '" + op + "' is not in play";
        }
        switch (op) {
        case '+':
            value += right;
            break;
        case '-':
            if (value <= right) {
                return step + "subtraction to zero or below";
            }
            value -= right;
            break;
        case 'x':
            value *= right;
            break;
        default:
            // An operator in play other than the three above is taken as division. The range check
            // has made right at least 1, so the remainder is defined.
            if (value % right != 0) {
                return step + "division with a remainder";
            }
            value /= right;
            break;
        }
        if (state.Results[i] != value) {
            return step + "Results holds " + std::to_string(state.Results[i]) + ", not " +
                   std::to_string(value);
        }
        if (!isNew(value)) {
            return step + std::to_string(value) + " repeats a number or an earlier result";
        }
    }
    if (value > 10LL * state.MaxNumber) {
        return "the target " + std::to_string(value) + " is above ten times the largest number";
    }
    return {};
}

std::optional<Chain> WrongChain(const moventa::GameState &state)
{
    const std::int64_t target = state.Results[state.NumberCount - 1];
    // Element 0 holds no number, so the range runs from index 1 up to and including NumberCount.
    return FindChain({state.Numbers.begin() + 1, state.Numbers.begin() + state.NumberCount + 1},
                     std::string_view(state.OperatorChars).substr(0, state.OperatorCount),
                     [target](std::int64_t last) { return last != target; });
}

} // namespace board

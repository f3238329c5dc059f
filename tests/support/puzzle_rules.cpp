// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/puzzle_rules.h"

#include "tests/support/expected_values.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace board {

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
    const std::vector<int> numbers(state.Numbers.begin() + 1,
                                   state.Numbers.begin() + state.NumberCount + 1);
    const std::int64_t target = state.Results[state.NumberCount - 1];
    const std::string ops = state.OperatorChars.substr(0, state.OperatorCount);
    Chain chain;
    std::vector<std::int64_t> results;
    std::vector<bool> used(numbers.size(), false);
    const std::function<bool(std::int64_t)> extend = [&](std::int64_t left) {
        if (chain.numbers.size() == numbers.size()) {
            return left != target;
        }
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            if (used[n]) {
                continue;
            }
            for (const char op : ops) {
                const std::int64_t result = ApplyStep(op, left, numbers[n]);
                if (std::count(numbers.begin(), numbers.end(), result) > 0 ||
                    std::count(results.begin(), results.end(), result) > 0) {
                    continue;
                }
                used[n] = true;
                chain.numbers.push_back(numbers[n]);
                chain.operators.push_back(op);
                results.push_back(result);
                if (extend(result)) {
                    return true;
                }
                used[n] = false;
                chain.numbers.pop_back();
                chain.operators.pop_back();
                results.pop_back();
            }
        }
        return false;
    };
    for (std::size_t first = 0; first < numbers.size(); ++first) {
        used.assign(numbers.size(), false);
        used[first] = true;
        chain = {{numbers[first]}, ""};
        results.clear();
        if (extend(numbers[first])) {
            return chain;
        }
    }
    return std::nullopt;
}

} // namespace board

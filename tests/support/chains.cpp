// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/chains.h"

#include "tests/support/expected_values.h"

#include <algorithm>

namespace board {

// Searches for and writes out chains of calculation steps. FindChain goes depth first: its inner
// function adds one number and operator, calls itself with the new result, and takes the step back
// if nothing below it succeeds. ChainLines then replays a found chain. Both compute through
// ApplyStep, so the printed results are the ones the search judged.
std::optional<Chain> FindChain(const std::vector<int> &numbers, std::string_view operators,
                               const std::function<bool(std::int64_t)> &ends)
{
    Chain chain;
    std::vector<std::int64_t> results;
    std::vector<bool> used(numbers.size(), false);
    const std::function<bool(std::int64_t)> extend = [&](std::int64_t left) {
        // A lone number gets here with no step taken, so `ends` judges the number itself.
        if (chain.numbers.size() == numbers.size()) {
            return ends(left);
        }
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            if (used[n]) {
                continue;
            }
            for (const char op : operators) {
                const std::int64_t result = ApplyStep(op, left, numbers[n]);
                // The whole list counts, used numbers too: with 6 and 1 in it, 6 - 1 = 5 may pass,
                // but 6 x 1 = 6 is refused.
                if (std::count(numbers.begin(), numbers.end(), result) > 0 ||
                    std::count(results.begin(), results.end(), result) > 0) {
                    continue;
                }
                used[n] = true;
                chain.numbers.push_back(numbers[n]);
                chain.operators.push_back(op);
                results.push_back(result);
                // Success returns before the undoing below, which leaves the full chain in place
                // for the caller.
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
        // Backtracking has already freed the other numbers; this also frees the previous starting
        // number.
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

std::string Step(std::int64_t left, char op, std::int64_t right, std::int64_t result)
{
    return std::to_string(left) + " " + op + " " + std::to_string(right) + " = " +
           std::to_string(result);
}

// Each result becomes the next left side: 3, 4, 2 with "+x" gives "3 + 4 = 7", then "7 x 2 = 14".
// There must be one number more than operators.
std::vector<std::string> ChainLines(const Chain &chain)
{
    std::vector<std::string> lines;
    std::int64_t left = chain.numbers.empty() ? 0 : chain.numbers.front();
    for (std::size_t i = 0; i < chain.operators.size(); ++i) {
        const std::int64_t result = ApplyStep(chain.operators[i], left, chain.numbers[i + 1]);
        lines.push_back(Step(left, chain.operators[i], chain.numbers[i + 1], result));
        left = result;
    }
    return lines;
}

} // namespace board

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/scripted_random.h"

#include <stdexcept>
#include <string>

namespace board {

// Replays a fixed list of draws in place of chance, and builds such lists. AttemptDraws turns a
// wanted puzzle into draws, Concat joins several attempts in order, and next hands them out one by
// one, moving m_next forward.
std::int32_t ScriptedRandom::next(std::int32_t m)
{
    if (m_next >= m_draws.size()) {
        throw std::logic_error("the scripted draws are used up");
    }
    const std::int32_t draw = m_draws[m_next++];
    if (draw < 0 || draw >= m) {
        throw std::logic_error("scripted draw " + std::to_string(draw) + " does not fit 0.." +
                               std::to_string(m - 1));
    }
    return draw;
}

// Operators come first, then numbers: "+x" in "+-x " with the numbers 3 and 4 gives 0, 2, 2, 3. An
// operator missing from operatorChars throws, since it has no index to draw.
std::vector<std::int32_t> AttemptDraws(std::string_view operators, std::string_view operatorChars,
                                       const std::vector<std::int32_t> &numbers)
{
    std::vector<std::int32_t> draws;
    for (char op : operators) {
        const auto at = operatorChars.find(op);
        if (at == std::string_view::npos) {
            throw std::logic_error(std::string("operator not in play: ") + op);
        }
        draws.push_back(static_cast<std::int32_t>(at));
    }
    for (std::int32_t number : numbers) {
        draws.push_back(number - 1);
    }
    return draws;
}

std::vector<std::int32_t> Concat(const std::vector<std::vector<std::int32_t>> &parts)
{
    std::vector<std::int32_t> all;
    for (const auto &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace board

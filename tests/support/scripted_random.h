// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// A random source that hands out a fixed script of draws, for puzzles chosen by the test.

#include "game/random_source.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace board {

class ScriptedRandom final : public moventa::RandomSource
{
public:
    explicit ScriptedRandom(std::vector<std::int32_t> draws) : m_draws(std::move(draws)) {}

    // Throws when the script is used up or a draw does not fit 0..m-1, so that a generator that
    // draws more or other than the test planned fails instead of looping.
    std::int32_t next(std::int32_t m) override;

    [[nodiscard]] std::size_t remaining() const { return m_draws.size() - m_next; }

private:
    std::vector<std::int32_t> m_draws;
    std::size_t m_next = 0;
};

// The draws of one generator attempt: an operator index into operatorChars for each step, then
// for each number its draw (the number less one).
std::vector<std::int32_t> AttemptDraws(std::string_view operators, std::string_view operatorChars,
                                       const std::vector<std::int32_t> &numbers);

std::vector<std::int32_t> Concat(const std::vector<std::vector<std::int32_t>> &parts);

} // namespace board

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the player must see, worked out here on its own for the tests to compare with: a step's
// exact value and the percentage of correct answers with its colour.

#include "game/controls.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace board {

// One step of a chain: exact, with division truncated toward zero.
inline std::int64_t ApplyStep(char op, std::int64_t left, std::int64_t right)
{
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case 'x':
        return left * right;
    default:
        return left / right;
    }
}

// The percentage, rounded to two decimals with halves to even.
inline double ExpectedPercent(int correct, int questions)
{
    return std::nearbyint(static_cast<double>(correct) / static_cast<double>(questions) * 10000.0) /
           100.0;
}

// The score text: no trailing zeros, the given decimal separator, then " %".
inline std::string ExpectedScore(int correct, int questions, std::string_view separator = ".")
{
    // std::to_chars, unlike printf, never follows the C library's locale, which the toolkit sets
    // from the environment: under lb_LU.UTF-8 printf would already write a decimal comma.
    std::array<char, 32> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(),
                      ExpectedPercent(correct, questions), std::chars_format::fixed, 2);
    std::string text(digits.data(), written.ptr);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text + " %";
}

// Red below 50, yellow below 60, lime green from 60.
inline moventa::Colour ExpectedScoreColour(int correct, int questions)
{
    const double p = ExpectedPercent(correct, questions);
    if (p < 50) {
        return {255, 0, 0};
    }
    return p < 60 ? moventa::Colour{255, 255, 0} : moventa::Colour{0, 255, 0};
}

} // namespace board

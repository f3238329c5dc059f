// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// moventa_chain_search OPERATORS NUMBER NUMBER... TARGET
//
// The C++ tests' search for a chain (chains.h), for the system checks in Python
// (tests/harness/chains.py): a chain over the numbers, each used once, with the operators given
// ("+-x"), that the game lets through step by step and that reaches the target. It prints the
// chain's lines as the game writes them, "3 + 4 = 7", one a line, and ends with 0; where no
// chain reaches the target it prints nothing and ends with 1; wrong arguments end it with 2.

#include "tests/support/chains.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

std::optional<int> Whole(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() < 4 || arguments[0].empty() ||
        arguments[0].find_first_not_of("+-x:") != std::string_view::npos) {
        std::cerr << "usage: moventa_chain_search OPERATORS NUMBER NUMBER... TARGET\n"
                     "  OPERATORS: those in play, of + - x :\n";
        return 2;
    }
    std::vector<int> numbers;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::optional<int> value = Whole(arguments[i]);
        if (!value) {
            std::cerr << "moventa_chain_search: \"" << arguments[i] << "\" is no whole number\n";
            return 2;
        }
        numbers.push_back(*value);
    }
    const std::int64_t target = numbers.back();
    numbers.pop_back();
    const std::optional<board::Chain> chain = board::FindChain(
        numbers, arguments[0], [target](std::int64_t last) { return last == target; });
    if (!chain) {
        return 1;
    }
    for (const std::string &line : board::ChainLines(*chain)) {
        std::cout << line << '\n';
    }
    return 0;
}

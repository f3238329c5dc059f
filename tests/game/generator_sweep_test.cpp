// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// A long sweep of the generator over every setting: every puzzle obeys every rule, and the tail
// of the attempt counts is printed, since the attempt loop has no bound of its own.

#include "tests/support/game_fixture.h"
#include "tests/support/puzzle_rules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using board::AllSettings;
using board::Choose;
using board::GameFixture;

constexpr int PuzzlesPerSetting = 100000;

using GeneratorSweep = GameFixture;

TEST_F(GeneratorSweep, EveryPuzzleOfEverySettingObeysTheRules)
{
    std::vector<std::int64_t> attempts(PuzzlesPerSetting);
    for (const board::Settings &settings : AllSettings()) {
        moventa::NewGame(state);
        Choose(state, settings);
        moventa::SeededRandom random(static_cast<std::uint64_t>(
            settings.numberCount * 10000 + settings.maxNumber * 10 + settings.operatorCount));
        state.Random = &random;
        for (int p = 0; p < PuzzlesPerSetting; ++p) {
            attempts[p] = moventa::DrawChain(state);
            const std::string broken = board::BrokenRule(state);
            ASSERT_EQ(broken, "") << board::Name(settings) << ", puzzle " << p;
        }
        std::sort(attempts.begin(), attempts.end());
        double sum = 0;
        for (std::int64_t a : attempts) {
            sum += static_cast<double>(a);
        }
        const auto at = [&](double share) {
            return attempts[static_cast<std::size_t>(share * (PuzzlesPerSetting - 1))];
        };
        std::printf("%-34s attempts per puzzle: mean %8.2f  p99 %6lld  p99.9 %6lld  max %6lld\n",
                    board::Name(settings).c_str(), sum / PuzzlesPerSetting,
                    static_cast<long long>(at(0.99)), static_cast<long long>(at(0.999)),
                    static_cast<long long>(attempts.back()));
    }
}

} // namespace

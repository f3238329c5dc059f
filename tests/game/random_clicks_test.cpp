// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Long runs of random clicks on the in-memory board, checked against the rules of the game after
// every click.

#include "game/moventa.h"
#include "game/random_source.h"
#include "tests/support/board.h"
#include "tests/support/game_fixture.h"
#include "tests/support/random_play.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using board::Board;

// Random clicks on whatever the player could click, with the rules checked after every one.
class BoardHands final : public board::Hands
{
public:
    explicit BoardHands(std::uint32_t seed) : m_puzzles(seed)
    {
        moventa::InitialiseGameState(m_state, m_puzzles);
    }

    [[nodiscard]] board::Shown Look() const override { return board::ShownOn(m_board); }
    [[nodiscard]] const moventa::GameState &State() const override { return m_state; }

    std::vector<board::ShownBox> Click(const std::string &control) override
    {
        m_board.messages.clear();
        if (!board::ClickControl(m_state, control)) {
            ADD_FAILURE() << "no control " << control << " on the board";
        }
        std::vector<board::ShownBox> boxes;
        boxes.reserve(m_board.messages.size());
        for (const board::Message &m : m_board.messages) {
            boxes.push_back({m.caption, m.text, m.kind});
        }
        return boxes;
    }

private:
    Board m_board;
    board::Installed m_installed{m_board};
    moventa::SeededRandom m_puzzles;
    moventa::GameState m_state;
};

// The player clicks only what is enabled, the numbers most, New game hardly ever.
double BoardWeight(std::string_view control, bool enabled)
{
    if (!enabled) {
        return 0;
    }
    if (control[0] == '#') {
        return 4.0;
    }
    if (control.size() == 1) {
        return 2.0;
    }
    if (control.starts_with("setting")) {
        return 0.1;
    }
    static const std::map<std::string_view, double> weights{
        {"CE", 1.5}, {"CA", 0.2}, {"Léisung", 0.2}, {"Fro", 2.0}, {"NeitSpill", 0.03}};
    const auto weight = weights.find(control);
    return weight == weights.end() ? 0.0 : weight->second;
}

TEST(RandomClicking, NeverBreaksARuleOfTheGame)
{
    constexpr int Seeds = 40;
    constexpr int ClicksPerSeed = 5000;
    int ended = 0;
    int refusals = 0;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        BoardHands hands(seed);
        board::RuleChecker rules;
        board::RandomPlayer player(seed, BoardWeight);
        const std::string broken = player.Play(hands, rules, ClicksPerSeed);
        ASSERT_TRUE(broken.empty()) << broken;
        ended += rules.puzzlesEnded();
        refusals += rules.refusals();
    }
    // The clicks reached the ends of puzzles and the refusals, not only the easy states.
    EXPECT_GT(ended, Seeds * 20);
    EXPECT_GT(refusals, Seeds * 100);
}

} // namespace

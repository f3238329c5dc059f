// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Whole games: the generator's own chain replayed under every setting, and a wrong chain judged.
// Long runs of random clicks are in random_clicks_test.cpp.

#include "tests/support/expected_boxes.h"
#include "tests/support/expected_values.h"
#include "tests/support/game_fixture.h"
#include "tests/support/puzzle_rules.h"
#include "tests/support/random_play.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using board::AllSettings;
using board::Boxes;
using board::Chain;
using board::Choose;
using board::Correct;
using board::GameFixture;
using board::GeneratorLines;
using board::Settings;
using board::Wrong;
using moventa::MessageKind;

// Plays whole puzzles through the button presses a player would make, two per round. The first
// replays the generator's own chain and must be judged correct; the second enters a chain that
// misses the target and must be judged wrong, with the generator's lines revealed. The messages
// are cleared before each puzzle, because the checks expect exactly one box from it.
class ReplayedChain : public GameFixture, public ::testing::WithParamInterface<Settings>
{
protected:
    // Enters the chain, checking each step is accepted.
    void Enter(const Chain &chain)
    {
        Press(std::to_string(chain.numbers[0]));
        // Chain counts from zero, so operators[i - 1] stands between numbers[i - 1] and
        // numbers[i].
        for (int i = 1; i <= state.NumberCount - 1; ++i) {
            Press(std::string(1, chain.operators[i - 1]));
            Press(std::to_string(chain.numbers[i]));
            // The last number is left out because it ends the puzzle and brings up the verdict
            // box, which the caller checks.
            if (i < state.NumberCount - 1) {
                ASSERT_EQ(state.ResultCount, i) << "step " << i << " of " << chain.operators;
                ASSERT_TRUE(board.messages.empty()) << Boxes(board)[0];
            }
        }
    }
};

TEST_P(ReplayedChain, TheGeneratorsOwnChainIsAcceptedAndAWrongOneRevealsIt)
{
    constexpr int Rounds = 25;
    Choose(state, GetParam());
    int wrongChains = 0;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        board.messages.clear();
        Press("Fro");
        Enter({{state.Numbers.begin() + 1, state.Numbers.end()},
               {state.StepOperators.begin() + 1, state.StepOperators.end()}});
        ASSERT_EQ(Boxes(board), (std::vector<std::string>{Correct}));
        EXPECT_EQ(board.correct.text_,
                  board::ExpectedScore(state.CorrectCount, state.QuestionCount));

        board.messages.clear();
        Press("Fro");
        const std::optional<Chain> wrong = board::WrongChain(state);
        // Without a wrong chain to enter, the puzzle is ended by asking for the solution. It still
        // counts as a question but not as correct, so the totals after the loop hold either way.
        if (!wrong) {
            Press("Léisung");
            continue;
        }
        ++wrongChains;
        const int correctBefore = state.CorrectCount;
        Enter(*wrong);
        ASSERT_EQ(Boxes(board), (std::vector<std::string>{Wrong}));
        EXPECT_EQ(Lines(), GeneratorLines(state));
        EXPECT_EQ(state.CorrectCount, correctBefore);
        EXPECT_EQ(board.correct.text_,
                  board::ExpectedScore(state.CorrectCount, state.QuestionCount));
        EXPECT_TRUE(board.question.enabled);
        EXPECT_FALSE(board.answer.enabled);
    }
    EXPECT_EQ(state.QuestionCount, 2 * Rounds);
    EXPECT_EQ(state.CorrectCount, Rounds);
    // Integer division makes this 25 * 9 / 10 = 22 rounds, so at most 3 may go without a wrong
    // chain.
    EXPECT_GE(wrongChains, Rounds * 9 / 10) << "too few puzzles had a wrong chain to try";
}

INSTANTIATE_TEST_SUITE_P(All48, ReplayedChain, ::testing::ValuesIn(AllSettings()),
                         [](const auto &info) { return board::TestName(info.param); });

} // namespace

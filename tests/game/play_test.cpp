// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Whole games: the generator's own chain replayed under every setting, a wrong chain judged, and
// long runs of random clicks checked against the rules after every click.

#include "tests/support/expected_boxes.h"
#include "tests/support/expected_values.h"
#include "tests/support/game_fixture.h"
#include "tests/support/puzzle_rules.h"
#include "tests/support/random_play.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using board::AllSettings;
using board::Board;
using board::Boxes;
using board::Chain;
using board::Choose;
using board::Correct;
using board::GameFixture;
using board::GeneratorLines;
using board::Settings;
using board::Wrong;
using moventa::MessageKind;

class ReplayedChain : public GameFixture, public ::testing::WithParamInterface<Settings>
{
protected:
    // Enters the chain, checking each step is accepted.
    void Enter(const Chain &chain)
    {
        Press(std::to_string(chain.numbers[0]));
        for (int i = 1; i <= state.NumberCount - 1; ++i) {
            Press(std::string(1, chain.operators[i - 1]));
            Press(std::to_string(chain.numbers[i]));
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
    EXPECT_GE(wrongChains, Rounds * 9 / 10) << "too few puzzles had a wrong chain to try";
}

INSTANTIATE_TEST_SUITE_P(All48, ReplayedChain, ::testing::ValuesIn(AllSettings()),
                         [](const auto &info) { return board::TestName(info.param); });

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

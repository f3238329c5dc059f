// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The puzzle generator behind "Fro".

#include "tests/support/game_fixture.h"
#include "tests/support/puzzle_rules.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace {

using board::AllSettings;
using board::AttemptDraws;
using board::Choose;
using board::Concat;
using board::GameFixture;
using board::ScriptedRandom;
using board::Settings;
using moventa::SettingsItem;

// Runs the puzzle generator with random and with scripted draws, and checks both the chain held in
// the game state and what the board shows of it. Scripted tests choose the setting first, because
// the script is built from the operators that setting puts in play, and then point state.Random at
// the script before drawing. DrawChain returns the number of attempts it took, while NewQuestion
// draws a chain, opens the board for entry and counts the question. In the state's arrays the
// values start at index 1, so comparisons skip slot 0.
void ExpectPuzzleObeysTheRules(const moventa::GameState &state)
{
    EXPECT_EQ(board::BrokenRule(state), "");
}

// What a freshly drawn puzzle shows and how its entry starts.
void ExpectPuzzleOpened(const board::Board &board, const moventa::GameState &state)
{
    const int n = state.NumberCount;
    // The captions must equal the sorted draw. Since numberCaptions skips empty buttons, this one
    // comparison covers the values, their ascending order and how many there are.
    std::vector<int> sorted(state.Numbers.begin() + 1, state.Numbers.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(board.numberCaptions(8), sorted);
    for (int i = 1; i <= 8; ++i) {
        // The caption is empty exactly when the button lies beyond the number count, yet all eight
        // buttons must be enabled, including the ones without a caption.
        EXPECT_EQ(board.numbers[i].caption_.empty(), i > n) << "btNumber" << i;
        EXPECT_TRUE(board.numbers[i].enabled) << "btNumber" << i;
    }
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(board.solutionEdits[i].text_, "") << "edSolution" << i;
    }
    // n numbers are joined in n - 1 steps, so the target is the result of the last step: with 5
    // numbers it is Results[4].
    EXPECT_EQ(board.result.text_, std::to_string(state.Results[n - 1]));
    EXPECT_FALSE(board.settingsMenu.enabled);
    EXPECT_FALSE(board.question.enabled);
    EXPECT_TRUE(board.answer.enabled);
    EXPECT_TRUE(board.messages.empty());

    EXPECT_EQ(state.NumbersUsed, 0);
    EXPECT_EQ(state.OperatorsUsed, 0);
    EXPECT_EQ(state.ResultCount, 0);
    EXPECT_EQ(state.CurrentLine, 1);
    EXPECT_FALSE(state.LeftOperandSet);
    EXPECT_FALSE(state.OperatorSet);
    // The player's arrays are sized like the generator's, with slot 0 unused: 5 numbers need 6
    // number slots, but 5 slots each for the 4 results and 4 operators.
    EXPECT_EQ(state.UserNumbers.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(state.UserResults.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(state.UserOperators.size(), static_cast<std::size_t>(n));
}

class EverySetting : public GameFixture, public ::testing::WithParamInterface<Settings>
{};

TEST_P(EverySetting, DrawsOnlyPuzzlesThatObeyEveryRule)
{
    constexpr int Puzzles = 200;
    Choose(state, GetParam());
    std::set<char> operatorsSeen;
    // p starts at 1 so that it equals the question count expected after each draw.
    for (int p = 1; p <= Puzzles; ++p) {
        // Whatever the last puzzle left on the lines goes.
        board.solutionEdits[1].text_ = "leftover";
        board.solutionEdits[7].text_ = "leftover";
        moventa::NewQuestion(state);
        SCOPED_TRACE("puzzle " + std::to_string(p));
        ExpectPuzzleObeysTheRules(state);
        ExpectPuzzleOpened(board, state);
        EXPECT_EQ(state.QuestionCount, p);
        // The helpers use EXPECT, which lets the test run on. This stops it at the first bad
        // puzzle, so one fault is not reported up to 200 times.
        ASSERT_FALSE(HasFailure());
        operatorsSeen.insert(state.StepOperators.begin() + 1, state.StepOperators.end());
    }
    // 200 puzzles of at least 3 steps give 600 or more operators, so a missing one points to the
    // generator and not to chance.
    EXPECT_EQ(operatorsSeen.size(), static_cast<std::size_t>(state.OperatorCount))
        << "every operator in play appears in some puzzle";
    EXPECT_EQ(state.CorrectCount, 0);
}

INSTANTIATE_TEST_SUITE_P(All48, EverySetting, ::testing::ValuesIn(AllSettings()),
                         [](const auto &info) { return board::TestName(info.param); });

// Puzzles chosen by scripting the random draws: an attempt that breaks a rule must be thrown away
// whole, and the next attempt is the puzzle.
struct RejectionCase
{
    std::string rule;
    Settings settings;
    std::string rejectedOperators;
    std::vector<std::int32_t> rejectedNumbers;
    std::string acceptedOperators;
    std::vector<std::int32_t> acceptedNumbers;
};

// Each row pairs a chain that breaks the named rule with one that is accepted under the same
// setting. The usual replacement, 1 + 2 + 4 + 8, gives 3, 7 and 15, which repeat neither each
// other nor a number. In the 101 row the steps are 11, 99 and 101 against a limit of 100. In the
// last row 93 x 94 x 95 x 96 = 79727040 still fits 32 bits, and the factor 97 takes it to
// 7733522880.
const RejectionCase RejectionCases[] = {
    {"a result equal to a number still to come: 4 + 5 = 9",
     {4, 10, 4},
     "+++",
     {4, 5, 9, 1},
     "+++",
     {1, 2, 4, 8}},
    {"a result equal to an earlier result: 2 + 3 = 5, 5 x 6 = 30, 30 - 25 = 5",
     {4, 50, 3},
     "+x-",
     {2, 3, 6, 25},
     "+++",
     {1, 2, 4, 8}},
    {"a multiplication by 1 repeats its left operand",
     {4, 10, 4},
     "x+x",
     {2, 1, 5, 3},
     "+++",
     {1, 2, 4, 8}},
    {"a target one above ten times the largest number: 101",
     {4, 10, 4},
     "+x+",
     {1, 10, 9, 2},
     "+xx",
     {1, 4, 10, 2}},
    {"a subtraction below zero: 3 - 5", {4, 10, 4}, "-++", {3, 5, 1, 10}, "+++", {1, 2, 4, 8}},
    {"a division with a remainder: 7 : 2", {4, 10, 4}, ":++", {7, 2, 1, 10}, "+++", {1, 2, 4, 8}},
    {"a product far beyond 32 bits: 93 x 94 x ... x 100",
     {8, 100, 4},
     "xxxxxxx",
     {93, 94, 95, 96, 97, 98, 99, 100},
     "+++++++",
     {1, 2, 4, 8, 16, 32, 64, 99}},
};

// googletest finds this overload by the argument's type and prints the rule in failure messages;
// without it the case would appear as raw bytes.
void PrintTo(const RejectionCase &c, std::ostream *out)
{
    *out << c.rule;
}

class RejectedAttempt : public GameFixture, public ::testing::WithParamInterface<RejectionCase>
{};

TEST_P(RejectedAttempt, IsDrawnAgainWhole)
{
    const RejectionCase &c = GetParam();
    Choose(state, c.settings);
    // The script holds two full attempts. For 3 - 5 that is 3 operators and 4 numbers twice, 14
    // draws, although the first step already breaks the rule.
    ScriptedRandom script(
        Concat({AttemptDraws(c.rejectedOperators, state.OperatorChars, c.rejectedNumbers),
                AttemptDraws(c.acceptedOperators, state.OperatorChars, c.acceptedNumbers)}));
    state.Random = &script;

    EXPECT_EQ(moventa::DrawChain(state), 2);

    // An empty script shows that the rejected attempt used up all its draws. Had it stopped early,
    // the second attempt would have started on leftover draws.
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(std::vector<std::int32_t>(state.Numbers.begin() + 1, state.Numbers.end()),
              c.acceptedNumbers);
    EXPECT_EQ(std::string(state.StepOperators.begin() + 1, state.StepOperators.end()),
              c.acceptedOperators);
    ExpectPuzzleObeysTheRules(state);
}

INSTANTIATE_TEST_SUITE_P(EachRule, RejectedAttempt, ::testing::ValuesIn(RejectionCases),
                         [](const auto &info) { return board::SentenceTestName(info.param.rule); });

using ScriptedPuzzle = GameFixture;

TEST_F(ScriptedPuzzle, TargetOfExactlyTenTimesTheLargestNumberIsAccepted)
{
    Choose(state, {4, 10, 4});
    ScriptedRandom script(AttemptDraws("+xx", state.OperatorChars, {1, 4, 10, 2}));
    state.Random = &script;

    EXPECT_EQ(moventa::DrawChain(state), 1);
    // 1 + 4 = 5, 5 x 10 = 50 and 50 x 2 = 100, which is exactly 10 x 10, so the limit itself is
    // allowed.
    EXPECT_EQ(state.Results, (moventa::IntArray{0, 5, 50, 100}));
}

TEST_F(ScriptedPuzzle, OnlyARepeatedNumberIsDrawnAgain)
{
    Choose(state, {4, 10, 4});
    // The third number comes up as 2 twice and as 1 once before 4 is drawn.
    ScriptedRandom script({0, 0, 0, /*numbers*/ 0, 1, 1, 0, 1, 3, 7});
    state.Random = &script;

    EXPECT_EQ(moventa::DrawChain(state), 1);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(state.Numbers, (moventa::IntArray{0, 1, 2, 4, 8}));
}

TEST_F(ScriptedPuzzle, ButtonsShowAscendingOrderWhileTheChainKeepsDrawOrder)
{
    Choose(state, {5, 20, 3});
    ScriptedRandom script(AttemptDraws("++++", state.OperatorChars, {17, 3, 12, 8, 5}));
    state.Random = &script;

    moventa::NewQuestion(state);

    EXPECT_EQ(board.numberCaptions(8), (std::vector<int>{3, 5, 8, 12, 17}));
    EXPECT_EQ(state.Numbers, (moventa::IntArray{0, 17, 3, 12, 8, 5}));
    // The results follow draw order: 17 + 3 = 20, then 32, 40 and 45. Sorting state.Numbers for
    // the buttons would break this chain.
    EXPECT_EQ(state.Results, (moventa::IntArray{0, 20, 32, 40, 45}));
    EXPECT_EQ(board.result.text_, "45");
    EXPECT_EQ(board.numbers[6].caption_, "");
    EXPECT_TRUE(board.numbers[6].enabled);
}

TEST_F(ScriptedPuzzle, CountsOneQuestionHoweverManyAttemptsWereThrownAway)
{
    Choose(state, {4, 10, 4});
    // 3 - 5 falls below zero and 7 : 2 leaves a remainder, so the third attempt becomes the
    // puzzle, with target 1 + 2 + 4 + 8 = 15.
    ScriptedRandom script(Concat({AttemptDraws("-++", state.OperatorChars, {3, 5, 1, 10}),
                                  AttemptDraws(":++", state.OperatorChars, {7, 2, 1, 10}),
                                  AttemptDraws("+++", state.OperatorChars, {1, 2, 4, 8})}));
    state.Random = &script;

    moventa::NewQuestion(state);

    EXPECT_EQ(state.QuestionCount, 1);
    EXPECT_EQ(board.result.text_, "15");
}

// With four numbers the chain has three steps and buttons 5..8 stay empty but enabled.
TEST_F(ScriptedPuzzle, FourNumbersFillFourButtonsAndEnableAllEight)
{
    Choose(state, {4, 10, 2});
    ScriptedRandom script(AttemptDraws("+++", state.OperatorChars, {8, 1, 2, 4}));
    state.Random = &script;
    // Button 6 lies beyond the four numbers in use; disabling it first shows that a new question
    // enables the unused buttons too.
    board.numbers[6].enabled = false;

    moventa::NewQuestion(state);

    EXPECT_EQ(state.Results.size(), 4u);
    EXPECT_EQ(state.Results[3], 15);
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(board.numbers[i].caption_, "") << i;
        EXPECT_TRUE(board.numbers[i].enabled) << i;
    }
}

} // namespace

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The end of a puzzle: the score, the generator's chain revealed, and giving up.

#include "tests/support/game_fixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using board::Boxes;
using board::Choose;
using board::GameFixture;
using moventa::Colour;

// Checks what the player sees when a puzzle ends. ShowScore and ShowSolution are called directly
// with fixed values, while giving up and the verdict are played through the fixture: Draw sets a
// known chain, given as its operators and its numbers in chain order, and Press works the buttons
// by their captions. The assertions then read the board's controls and the counters in the state.
// The colours are spelled out here, so a change to the game's own score constants makes these
// tests fail.
constexpr Colour Red{255, 0, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Lime{0, 255, 0};

struct ScoreCase
{
    int correct;
    int questions;
    std::string text; // with a point as the decimal separator
    Colour colour;
};

// Exact halves show the rounding: 1 of 32 is 3.125 and becomes 3.12, while 3 of 32 is 9.375 and
// becomes 9.38. The bands are probed at their edges: 49.5 is still red, 50 is yellow, 59.5 is
// still yellow and 60 is lime.
const ScoreCase ScoreCases[] = {
    {0, 1, "0 %", Red},        {1, 1, "100 %", Lime},  {1, 2, "50 %", Yellow},
    {3, 5, "60 %", Lime},      {1, 3, "33.33 %", Red}, {2, 3, "66.67 %", Lime},
    {5, 9, "55.56 %", Yellow}, {1, 8, "12.5 %", Red},  {99, 200, "49.5 %", Red},
    {1, 32, "3.12 %", Red},    {3, 32, "9.38 %", Red}, {119, 200, "59.5 %", Yellow},
    {7, 9, "77.78 %", Lime},   {1, 7, "14.29 %", Red}, {199, 200, "99.5 %", Lime},
};

// GoogleTest finds this by argument-dependent lookup and prints "1 of 3" for a failing case
// instead of raw bytes.
void PrintTo(const ScoreCase &c, std::ostream *out)
{
    *out << c.correct << " of " << c.questions;
}

class Score : public GameFixture,
              public ::testing::WithParamInterface<std::tuple<ScoreCase, std::string>>
{};

// The separator has to be set on the board before ShowScore formats the number.
TEST_P(Score, IsRoundedHalvesToEvenAndColouredByItsBand)
{
    const auto &[c, separator] = GetParam();
    board.separator = separator;
    std::string expected = c.text;
    // Whole percentages such as "50 %" have no point and are compared unchanged.
    if (const auto point = expected.find('.'); point != std::string::npos) {
        expected.replace(point, 1, separator);
    }

    // ShowScore takes the questions first, the reverse of the table's order.
    moventa::ShowScore(c.questions, c.correct);

    EXPECT_EQ(board.correct.text_, expected);
    EXPECT_EQ(board.correct.background, c.colour);
}

// Fifteen scores with two separators give 30 tests.
INSTANTIATE_TEST_SUITE_P(Table, Score,
                         ::testing::Combine(::testing::ValuesIn(ScoreCases),
                                            ::testing::Values(".", ",")),
                         [](const auto &info) {
                             // Test names must be unique and may not contain a point or comma,
                             // hence names such as 1_of_3_point.
                             const ScoreCase &c = std::get<0>(info.param);
                             return std::to_string(c.correct) + "_of_" +
                                    std::to_string(c.questions) +
                                    (std::get<1>(info.param) == "." ? "_point" : "_comma");
                         });

using Solution = GameFixture;

TEST_F(Solution, WithFourNumbersWritesThreeLinesAndLeavesTheRestAlone)
{
    for (int i = 1; i <= 7; ++i) {
        board.solutionEdits[i].text_ = "player " + std::to_string(i);
    }

    // Element 0 of each array is a filler, because the chain is 1-based: 7 x 3 = 21, 21 - 5 = 16,
    // 16 : 2 = 8.
    moventa::ShowSolution(4, {'\0', 'x', '-', ':'}, {0, 7, 3, 5, 2}, {0, 21, 16, 8},
                          state.SolutionEdits);

    EXPECT_EQ(board.solutionEdits[1].text_, "7 x 3 = 21");
    EXPECT_EQ(board.solutionEdits[2].text_, "21 - 5 = 16");
    EXPECT_EQ(board.solutionEdits[3].text_, "16 : 2 = 8");
    for (int i = 4; i <= 7; ++i) {
        EXPECT_EQ(board.solutionEdits[i].text_, "player " + std::to_string(i));
    }
}

// The longest chain, with each of the four operators in it.
TEST_F(Solution, WithEightNumbersWritesAllSevenLines)
{
    moventa::ShowSolution(8, {'\0', '+', 'x', '-', ':', '+', 'x', '-'},
                          {0, 9, 3, 4, 8, 5, 6, 7, 10}, {0, 12, 48, 40, 8, 14, 98, 88},
                          state.SolutionEdits);

    const std::vector<std::string> expected{"9 + 3 = 12",  "12 x 4 = 48", "48 - 8 = 40",
                                            "40 : 5 = 8",  "8 + 6 = 14",  "14 x 7 = 98",
                                            "98 - 10 = 88"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(board.solutionEdits[i].text_, expected[i - 1]) << i;
    }
}

using GivingUp = GameFixture;

TEST_F(GivingUp, BeforeAnyEntryRevealsTheChainWithoutAMessage)
{
    Draw("x-+x", {2, 4, 1, 3, 5});

    Press("Léisung");

    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"2 x 4 = 8", "8 - 1 = 7", "7 + 3 = 10", "10 x 5 = 50"}));
    EXPECT_TRUE(board.messages.empty());
    // Drawing already counted the question, so giving up scores 0 of 1.
    EXPECT_EQ(board.correct.text_, "0 %");
    EXPECT_EQ(board.correct.background, Red);
    EXPECT_TRUE(board.question.enabled);
    EXPECT_FALSE(board.answer.enabled);
    // The settings menu stays locked after the puzzle ends; New game enables it.
    EXPECT_FALSE(board.settingsMenu.enabled);
    EXPECT_EQ(state.QuestionCount, 1);
    EXPECT_EQ(state.CorrectCount, 0);
}

TEST_F(GivingUp, ReplacesHalfWrittenLinesAndKeepsTheButtonsAsTheyAre)
{
    Choose(state, {4, 10, 4});
    Draw("x++", {9, 7, 2, 1});
    // Leaves two finished lines, 7 : 2 = 3 and 3 - 9 = -6, and a third that reads "-6 : " and
    // still lacks its number.
    Press("7 : 2 - 9 :");
    for (int i = 4; i <= 7; ++i) {
        board.solutionEdits[i].text_ = "hidden " + std::to_string(i);
    }

    Press("Léisung");

    EXPECT_EQ(Lines(), (std::vector<std::string>{"9 x 7 = 63", "63 + 2 = 65", "65 + 1 = 66"}));
    // The numbers the player had used stay disabled, although the lines now show another chain.
    EXPECT_EQ(DisabledNumbers(), (std::set<int>{2, 7, 9}));
    for (int i = 4; i <= 7; ++i) {
        EXPECT_EQ(board.solutionEdits[i].text_, "hidden " + std::to_string(i));
    }
}

// The score runs through 1 of 1, 1 of 2 and 2 of 3.
TEST_F(GivingUp, CountsAsAskedButNotCorrect)
{
    Draw("x-+x", {2, 4, 1, 3, 5});
    Press("2 x 4 - 1 + 3 x 5");
    ASSERT_EQ(board.correct.text_, "100 %");
    Draw("x-+x", {2, 4, 1, 3, 5});
    Press("Léisung");
    EXPECT_EQ(board.correct.text_, "50 %");
    EXPECT_EQ(board.correct.background, Yellow);
    Draw("x-+x", {2, 4, 1, 3, 5});
    Press("2 x 4 - 1 + 3 x 5");
    EXPECT_EQ(board.correct.text_, "66.67 %");
    EXPECT_EQ(board.correct.background, Lime);
}

using Verdict = GameFixture;

// The verdict stands alone first: the score and the revealed chain follow once it is closed.
TEST_F(Verdict, ComesBeforeTheScoreAndTheReveal)
{
    Draw("x-+x", {2, 4, 1, 3, 5});
    // The chain runs 6, 30, 27, 28 and misses the target 50.
    Press("2 + 4 x 5 - 3 + 1");

    ASSERT_EQ(board.messages.size(), 1u);
    // The board as it stood while the box was open.
    const std::string &behind = board.messages[0].behind;
    EXPECT_NE(behind.find("edCorrect text='' visible=yes background=standard"), std::string::npos)
        << behind;
    EXPECT_NE(behind.find("edSolution4 text='27 + 1 = 28'"), std::string::npos) << behind;
    EXPECT_NE(behind.find("btAnswer caption='' enabled=yes"), std::string::npos) << behind;
    EXPECT_EQ(board.correct.text_, "0 %");
    EXPECT_EQ(Lines()[3], "10 x 5 = 50");
}

TEST_F(Verdict, AfterNewGameTheFirstPuzzleScoresFromZero)
{
    Draw("x-+x", {2, 4, 1, 3, 5});
    Press("Léisung");
    moventa::NewGame(state);
    EXPECT_EQ(board.correct.text_, "");

    Draw("x-+x", {2, 4, 1, 3, 5});
    // The chain runs 7, 9, 10, 50. Had New game kept the earlier question, the score would be 1 of
    // 2, or 50 %.
    Press("3 + 4 + 2 + 1 x 5");

    EXPECT_EQ(Boxes(board).size(), 1u);
    EXPECT_EQ(board.correct.text_, "100 %");
    EXPECT_EQ(board.correct.background, Lime);
    // A correct answer keeps the player's own lines; the drawn chain would begin with "2 x 4 = 8".
    EXPECT_EQ(Lines()[0], "3 + 4 = 7");
}

} // namespace

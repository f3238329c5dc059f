// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The player's chain: number, operator, CE and CA presses, each step checked as it is entered.

#include "tests/support/expected_boxes.h"
#include "tests/support/game_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

using board::Boxes;
using board::Choose;
using board::Correct;
using board::GameFixture;
using board::NeedNumber;
using board::NeedOperator;
using board::OperatorTwice;
using board::RepeatsNumber;
using board::RepeatsResult;
using board::Wrong;
using moventa::MessageKind;

// The entry's counters and flags.
struct Entry
{
    int numbersUsed;
    int operatorsUsed;
    int resultCount;
    // Runs one past the last line once the chain is complete: 5 for five numbers, which fill four
    // lines.
    int currentLine;
    // Also true when the operand is a result carried down from the line above, not a pressed
    // number.
    bool leftOperandSet;
    bool operatorSet;

    // Lets EXPECT_EQ compare all six values at once.
    friend bool operator==(const Entry &, const Entry &) = default;
};

// Gives a failed comparison readable values; the two flags print as 0 or 1.
std::ostream &operator<<(std::ostream &out, const Entry &e)
{
    return out << "{used " << e.numbersUsed << ", operators " << e.operatorsUsed << ", results "
               << e.resultCount << ", line " << e.currentLine << ", left " << e.leftOperandSet
               << ", operator " << e.operatorSet << "}";
}

// The line number starts at 1 even when nothing has been entered.
constexpr Entry Empty{0, 0, 0, 1, false, false};

// A puzzle with the numbers 1 to 5 and the target 50, whose own chain is 2 x 4 - 1 + 3 x 5.
struct EntryCase
{
    std::string name;
    // Button captions separated by blanks, pressed from left to right.
    std::string presses;
    // The exact text, trailing blank included: "8 " is a carried result still waiting for its
    // operator.
    std::vector<std::string> lines;
    // The numbers on the disabled buttons, not the buttons' positions.
    std::set<int> disabled;
    Entry entry;
    std::vector<std::string> boxes;
    // False for the cases whose last number completes the chain, since the verdict closes the
    // puzzle.
    bool stillOpen = true;
};

void PrintTo(const EntryCase &c, std::ostream *out)
{
    *out << c.name << ": " << c.presses;
}

// The drawn chain's lines. They are expected both when the player enters that same chain and when
// a wrong answer is replaced by it.
const std::string Line1to4[] = {"2 x 4 = 8", "8 - 1 = 7", "7 + 3 = 10", "10 x 5 = 50"};

const EntryCase EntryCases[] = {
    {"each line after the first starts with the result carried down",
     "2 x 4",
     {"2 x 4 = 8", "8 ", "", ""},
     {2, 4},
     {2, 1, 1, 2, true, false},
     {}},
    {"the worked example is judged correct after the last number",
     "2 x 4 - 1 + 3 x 5",
     {Line1to4[0], Line1to4[1], Line1to4[2], Line1to4[3]},
     {1, 2, 3, 4, 5},
     {5, 4, 4, 5, true, true},
     {Correct},
     false},
    {"another chain that ends on the target is correct too",
     "3 + 4 + 2 + 1 x 5",
     {"3 + 4 = 7", "7 + 2 = 9", "9 + 1 = 10", "10 x 5 = 50"},
     {1, 2, 3, 4, 5},
     {5, 4, 4, 5, true, true},
     {Correct},
     false},
    {"a wrong final result reveals the program's chain",
     "2 + 4 x 5 - 3 + 1",
     {Line1to4[0], Line1to4[1], Line1to4[2], Line1to4[3]},
     {1, 2, 3, 4, 5},
     {5, 4, 4, 5, true, true},
     {Wrong},
     false},
    {"an operator before any number is refused", "x", {"", "", "", ""}, {}, Empty, {NeedNumber}},
    {"a second number right after the first is refused",
     "2 4",
     {"2 ", "", "", ""},
     {2},
     {1, 0, 0, 1, true, false},
     {NeedOperator}},
    {"a number right after a carried result is refused",
     "2 x 4 1",
     {"2 x 4 = 8", "8 ", "", ""},
     {2, 4},
     {2, 1, 1, 2, true, false},
     {NeedOperator}},
    {"a result equal to one of the numbers is refused: 2 + 1 = 3",
     "2 + 1",
     {"2 + ", "", "", ""},
     {2},
     {1, 1, 0, 1, true, true},
     {RepeatsNumber("3")}},
    {"a result equal to an earlier result is refused: 8 x 1 = 8",
     "2 x 4 x 1",
     {"2 x 4 = 8", "8 x ", "", ""},
     {2, 4},
     {2, 2, 1, 2, true, true},
     {RepeatsResult("8")}},
    {"a subtraction may go below zero",
     "3 - 5",
     {"3 - 5 = -2", "-2 ", "", ""},
     {3, 5},
     {2, 1, 1, 2, true, false},
     {}},
    {"a second operator on a middle line is refused and the first stays in force",
     "2 x + 4",
     {"2 x 4 = 8", "8 ", "", ""},
     {2, 4},
     {2, 1, 1, 2, true, false},
     {OperatorTwice}},
    {"a second operator on the last line changes nothing and says nothing",
     "2 x 4 - 1 + 3 x + 5",
     {Line1to4[0], Line1to4[1], Line1to4[2], Line1to4[3]},
     {1, 2, 3, 4, 5},
     {5, 4, 4, 5, true, true},
     {Correct},
     false},
    {"CE takes back the operator",
     "2 x 4 + CE",
     {"2 x 4 = 8", "8 ", "", ""},
     {2, 4},
     {2, 1, 1, 2, true, false},
     {}},
    {"CE steps back into the line above, which keeps its operator",
     "2 x 4 + CE CE",
     {"2 x ", "", "", ""},
     {2},
     {1, 1, 0, 1, true, true},
     {}},
    {"the line stepped back into is completed anew with its own operator",
     "2 x 4 + CE CE 5",
     {"2 x 5 = 10", "10 ", "", ""},
     {2, 5},
     {2, 1, 1, 2, true, false},
     {}},
    {"CE back into a line keeps its negative left operand whole",
     "3 - 5 - 4 CE",
     {"3 - 5 = -2", "-2 - ", "", ""},
     {3, 5},
     {2, 2, 1, 2, true, true},
     {}},
    {"CE after the first number empties line 1", "2 CE", {"", "", "", ""}, {}, Empty, {}},
    {"CE on an empty line changes nothing", "CE", {"", "", "", ""}, {}, Empty, {}},
    {"CE after a refused step takes back the operator",
     "2 + 1 CE",
     {"2 ", "", "", ""},
     {2},
     {1, 0, 0, 1, true, false},
     {RepeatsNumber("3")}},
    {"CA returns to the empty entry", "2 x 4 - 1 + CA", {"", "", "", ""}, {}, Empty, {}},
    {"after CA a new chain starts on line 1",
     "2 x 4 CA 5 + 3",
     {"5 + 3 = 8", "8 ", "", ""},
     {3, 5},
     {2, 1, 1, 2, true, false},
     {}},
};

class EntryPresses : public GameFixture, public ::testing::WithParamInterface<EntryCase>
{};

// Plays one case on a fresh board and compares everything an entry can change: lines, buttons,
// counters, boxes and whether the puzzle is still open.
TEST_P(EntryPresses, LeaveTheLinesButtonsCountersAndBoxesAsThePlayerExpects)
{
    const EntryCase &c = GetParam();
    Draw("x-+x", {2, 4, 1, 3, 5});
    // The buttons show the numbers in ascending order, not in the order drawn. A different set
    // would make the presses meaningless, so the test stops here.
    ASSERT_EQ(board.numberCaptions(5), (std::vector<int>{1, 2, 3, 4, 5}));

    Press(c.presses);

    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(DisabledNumbers(), c.disabled);
    EXPECT_EQ((Entry{state.NumbersUsed, state.OperatorsUsed, state.ResultCount, state.CurrentLine,
                     state.LeftOperandSet, state.OperatorSet}),
              c.entry);
    EXPECT_EQ(Boxes(board), c.boxes);
    EXPECT_EQ(board.answer.enabled, c.stillOpen);
    // Question and answer are enabled in turn, never together, in these cases.
    EXPECT_EQ(board.question.enabled, !c.stillOpen);
    EXPECT_EQ(board.result.text_, "50");
}

// The test names are made from the case names, so no two cases may share one.
INSTANTIATE_TEST_SUITE_P(PressSequences, EntryPresses, ::testing::ValuesIn(EntryCases),
                         [](const auto &info) { return board::SentenceTestName(info.param.name); });

using Entering = GameFixture;

TEST_F(Entering, ChecksTheChainOnceAfterTheLastNumber)
{
    Draw("x-+x", {2, 4, 1, 3, 5});
    // Stops one number short: the last operator alone must not trigger the verdict.
    Press("2 x 4 - 1 + 3 x");
    EXPECT_TRUE(board.messages.empty());
    EXPECT_EQ(state.CorrectCount, 0);

    Press("5");

    EXPECT_EQ(Boxes(board), (std::vector<std::string>{Correct}));
    EXPECT_EQ(state.CorrectCount, 1);
    EXPECT_EQ(board.correct.text_, "100 %");
    // The box stood before the score changed.
    EXPECT_NE(board.messages[0].behind.find("edCorrect text=''"), std::string::npos);
}

TEST_F(Entering, DivisionDropsTheRemainderTowardZero)
{
    Choose(state, {4, 10, 4});
    Draw("x++", {9, 7, 2, 1});
    Press("7 : 2 - 9");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"7 : 2 = 3", "3 - 9 = -6", "-6 "}));
    Press(": 1");
    EXPECT_EQ(Boxes(board), (std::vector<std::string>{RepeatsResult("-6")}));

    // The five CE presses undo, in turn, the refused operator, the 9, the minus, the 2 and the
    // division, which leaves "7 ". The new chain is 7 - 1 = 6, 6 - 9 = -3 and -3 : 2 = -1;
    // rounding downward would give -2 instead.
    Press("CE CE CE CE CE - 1 - 9 : 2");

    EXPECT_EQ(Boxes(board), (std::vector<std::string>{RepeatsResult("-6"), Wrong}));
    // The player's last line, on screen behind the verdict.
    EXPECT_NE(board.messages.back().behind.find("edSolution3 text='-3 : 2 = -1'"),
              std::string::npos)
        << board.messages.back().behind;
}

// Eight numbers up to 100 multiply far past 32 bits; the player sees the exact products.
TEST_F(Entering, ShowsProductsBeyond32BitsExactly)
{
    Choose(state, {8, 100, 4});
    Draw("+++++++", {100, 99, 98, 97, 96, 95, 94, 93});

    // The fourth product, 9034502400, is the first that no longer fits in 32 bits. The last number
    // is held back so that the lines can be read before a verdict replaces them.
    Press("100 x 99 x 98 x 97 x 96 x 95 x 94 x");

    EXPECT_EQ(Lines()[4], "9034502400 x 95 = 858277728000");
    EXPECT_EQ(Lines()[5], "858277728000 x 94 = 80678106432000");
    EXPECT_EQ(Lines()[6], "80678106432000 x ");
    EXPECT_TRUE(board.messages.empty());
    Press("93");
    // The target is the sum, 772, so the product is judged wrong.
    EXPECT_EQ(Boxes(board), (std::vector<std::string>{Wrong}));
    EXPECT_EQ(state.UserResults[7], 7503063898176000);
}

TEST_F(Entering, ClearAllWithEightNumbersEmptiesAllSevenLines)
{
    Choose(state, {8, 100, 4});
    Draw("+++++++", {100, 99, 98, 97, 96, 95, 94, 93});
    Press("93 + 94 + 95 + 96 + 97 + 98 + 99 +");
    // The numbers 93 to 99 add up to 672. This proves that all seven lines hold text before CA is
    // pressed.
    ASSERT_EQ(Lines()[6], "672 + ");

    Press("CA");

    EXPECT_EQ(Lines(), std::vector<std::string>(7, ""));
    EXPECT_EQ(DisabledNumbers(), std::set<int>{});
    EXPECT_EQ((Entry{state.NumbersUsed, state.OperatorsUsed, state.ResultCount, state.CurrentLine,
                     state.LeftOperandSet, state.OperatorSet}),
              Empty);
    Press("100 + 99");
    EXPECT_EQ(Lines()[0], "100 + 99 = 199");
}

// While no puzzle is open every entry button does nothing at all.
TEST_F(Entering, PressesWhileNoPuzzleIsOpenChangeNothing)
{
    // Records the board and the entry, presses every entry button and gives up, then expects both
    // to be unchanged.
    const auto expectNoChange = [this](const std::string &when) {
        const std::string shown = board.describe();
        const Entry entry{state.NumbersUsed, state.OperatorsUsed,  state.ResultCount,
                          state.CurrentLine, state.LeftOperandSet, state.OperatorSet};
        // Includes the buttons that are hidden at the current number count.
        for (int i = 1; i <= 8; ++i) {
            moventa::NumberPress(state, i);
        }
        for (char op : {'+', '-', 'x', ':'}) {
            moventa::OperatorPress(state, op);
        }
        moventa::ClearLastEntry(state);
        moventa::ClearAll(state);
        moventa::GiveUp(state);
        EXPECT_EQ(board.describe(), shown) << when;
        EXPECT_EQ((Entry{state.NumbersUsed, state.OperatorsUsed, state.ResultCount,
                         state.CurrentLine, state.LeftOperandSet, state.OperatorSet}),
                  entry)
            << when;
    };

    expectNoChange("before the first puzzle");
    Draw("x-+x", {2, 4, 1, 3, 5});
    Press("2 x 4 - 1 + 3 x 5");
    expectNoChange("after a chain was judged");
    // A puzzle drawn by "Fro" has unknown numbers, so the button is chosen by its position, #1,
    // instead of its caption.
    Press("Fro #1 x");
    Press("Léisung");
    expectNoChange("after giving up");
    Press("Fro #2");
    // New game arrives while a puzzle is open and a number has been entered; the presses that
    // follow must not continue that chain.
    moventa::NewGame(state);
    expectNoChange("after New game");
}

} // namespace

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The Game state's start, the "Astellungen" menu and "Neit Spill".

#include "tests/support/game_fixture.h"
#include "tests/support/settings_cases.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using board::Board;
using board::GameFixture;
using board::SettingsCase;
using board::SettingsCases;
using moventa::SettingsItem;

// Checks that the game settings, the menu's check marks and the visible controls stay in step. The
// tests click menu items through SettingsClick and compare the state's values with the board,
// using small helpers that turn a value back into its menu item. The starting state is compared
// with a freshly built board, and New game is checked for what it resets and what it keeps. The
// fixture's starting settings of 5 numbers, maximum 20 and 3 operators are the base for the
// expected values.
constexpr std::array AllItems{
    SettingsItem::Numbers4,   SettingsItem::Numbers5,  SettingsItem::Numbers6,
    SettingsItem::Numbers8,   SettingsItem::Max10,     SettingsItem::Max20,
    SettingsItem::Max50,      SettingsItem::Max100,    SettingsItem::Operators1,
    SettingsItem::Operators2, SettingsItem::Operators3};

// The default branch stands for 8, so a count outside 4, 5, 6 and 8 would also yield Numbers8;
// callers must pass one of those four.
SettingsItem NumbersItem(int n)
{
    switch (n) {
    case 4:
        return SettingsItem::Numbers4;
    case 5:
        return SettingsItem::Numbers5;
    case 6:
        return SettingsItem::Numbers6;
    default:
        return SettingsItem::Numbers8;
    }
}

SettingsItem MaxItem(int max)
{
    switch (max) {
    case 10:
        return SettingsItem::Max10;
    case 20:
        return SettingsItem::Max20;
    case 50:
        return SettingsItem::Max50;
    default:
        return SettingsItem::Max100;
    }
}

// The item's number is one less than the operator count: the starting count of 3 belongs to
// Operators2, and 4 to Operators3.
SettingsItem OperatorsItem(int count)
{
    return count == 2   ? SettingsItem::Operators1
           : count == 3 ? SettingsItem::Operators2
                        : SettingsItem::Operators3;
}

// Buttons 1..n and lines 1..n-1 with their labels are visible, the others hidden.
void ExpectNumberCountShown(const Board &board, int n)
{
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(board.numbers[i].visible, i <= n) << "btNumber" << i << " with " << n;
    }
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(board.solutionEdits[i].visible, i <= n - 1) << "edSolution" << i << " with " << n;
        EXPECT_EQ(board.solutionLabels[i].visible, i <= n - 1)
            << "laSolution" << i << " with " << n;
    }
}

using InitialState = GameFixture;

TEST_F(InitialState, HoldsTheStartingSettingsAndLeavesTheStoredLookAlone)
{
    EXPECT_EQ(state.NumberCount, 5);
    EXPECT_EQ(state.MaxNumber, 20);
    EXPECT_EQ(state.OperatorCount, 3);
    // The string keeps four places even with three operators in play; the fourth holds a space.
    EXPECT_EQ(state.OperatorChars, "+-x ");
    EXPECT_EQ(state.QuestionCount, 0);
    EXPECT_EQ(state.CorrectCount, 0);
    EXPECT_TRUE(state.Numbers.empty());
    EXPECT_TRUE(state.StepOperators.empty());
    for (int i = 1; i <= 8; ++i) {
        // Addresses are compared, not contents: the state must point at this board's own controls,
        // or later clicks would change something the tests cannot see.
        EXPECT_EQ(state.NumberButtons[i], &board.numbers[i]) << i;
    }
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(state.SolutionEdits[i], &board.solutionEdits[i]) << i;
        EXPECT_EQ(state.SolutionLabels[i], &board.solutionLabels[i]) << i;
    }
    // A fresh Board has the stored look, so equal descriptions mean that setting up the state
    // changed nothing shown and raised no message.
    EXPECT_EQ(board.describe(), Board().describe());
}

// The stored look already matches the starting settings: the board the window starts with is the
// one the settings would give.
TEST_F(InitialState, StoredLookMatchesTheStartingSettings)
{
    ExpectNumberCountShown(board, state.NumberCount);
    EXPECT_TRUE(board.settingsItems.at(NumbersItem(state.NumberCount)).checked);
    EXPECT_TRUE(board.settingsItems.at(MaxItem(state.MaxNumber)).checked);
    EXPECT_TRUE(board.settingsItems.at(OperatorsItem(state.OperatorCount)).checked);
    EXPECT_TRUE(board.mult.enabled);
    EXPECT_FALSE(board.div.enabled);
}

class SettingsCommand : public GameFixture, public ::testing::WithParamInterface<SettingsCase>
{};

TEST_P(SettingsCommand, StoresTheValueMovesTheCheckMarkAndShowsItsEffect)
{
    const SettingsCase &c = GetParam();
    moventa::SettingsClick(state, c.item);

    EXPECT_EQ(state.NumberCount, c.numberCount);
    EXPECT_EQ(state.MaxNumber, c.maxNumber);
    EXPECT_EQ(state.OperatorCount, c.operatorCount);
    EXPECT_EQ(state.OperatorChars, c.operatorChars);
    // One item in each of the three groups is checked, so a click must move the mark within its
    // own group, leave the other two groups as they were and keep 8 of the 11 items unchecked.
    const std::array expectedChecked{NumbersItem(c.numberCount), MaxItem(c.maxNumber),
                                     OperatorsItem(c.operatorCount)};
    for (SettingsItem item : AllItems) {
        const bool expected = std::find(expectedChecked.begin(), expectedChecked.end(), item) !=
                              expectedChecked.end();
        EXPECT_EQ(board.settingsItems.at(item).checked, expected)
            << "item " << static_cast<int>(item);
    }
    ExpectNumberCountShown(board, c.numberCount);
    EXPECT_EQ(board.mult.enabled, c.multEnabled);
    EXPECT_EQ(board.div.enabled, c.divEnabled);
    EXPECT_TRUE(board.messages.empty());
}

TEST_P(SettingsCommand, ClickingTheCheckedItemChangesNothing)
{
    const SettingsCase &c = GetParam();
    moventa::SettingsClick(state, c.item);
    const std::string shown = board.describe();
    // The copy keeps the values from before the second click. Its control pointers still lead to
    // the same board, which is why the look is saved separately as text.
    const moventa::GameState held = state;

    moventa::SettingsClick(state, c.item);

    EXPECT_EQ(board.describe(), shown);
    EXPECT_EQ(state.NumberCount, held.NumberCount);
    EXPECT_EQ(state.MaxNumber, held.MaxNumber);
    EXPECT_EQ(state.OperatorCount, held.OperatorCount);
    EXPECT_EQ(state.OperatorChars, held.OperatorChars);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, SettingsCommand, ::testing::ValuesIn(SettingsCases),
                         [](const auto &info) { return std::string(info.param.menuItem); });

using NumberCountChange = GameFixture;

// Every change from one number count to another shows exactly the buttons and lines of the new
// count, whatever the old one hid.
TEST_F(NumberCountChange, ShowsExactlyTheButtonsAndLinesOfTheNewCount)
{
    // All 16 pairs run on the same state, including the four where both counts are equal. A change
    // from 8 to 4 must hide controls and one from 4 to 8 must bring them back.
    for (int from : {4, 5, 6, 8}) {
        for (int to : {4, 5, 6, 8}) {
            moventa::SettingsClick(state, NumbersItem(from));
            moventa::SettingsClick(state, NumbersItem(to));
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            EXPECT_EQ(state.NumberCount, to);
            ExpectNumberCountShown(board, to);
        }
    }
}

TEST_F(NumberCountChange, OperatorsAndMaximumLeaveTheNumbersShownAlone)
{
    // The largest count goes first, so that any later click that reset the numbers would hide
    // buttons and be noticed.
    moventa::SettingsClick(state, SettingsItem::Numbers8);
    moventa::SettingsClick(state, SettingsItem::Operators3);
    moventa::SettingsClick(state, SettingsItem::Max100);
    // Going from four operators back to two must disable both multiplication and division again.
    moventa::SettingsClick(state, SettingsItem::Operators1);
    ExpectNumberCountShown(board, 8);
    EXPECT_FALSE(board.mult.enabled);
    EXPECT_FALSE(board.div.enabled);
    EXPECT_EQ(state.MaxNumber, 100);
}

using NewGameCommand = GameFixture;

TEST_F(NewGameCommand, BeforeAnyPuzzleLeavesTheStartingState)
{
    moventa::NewGame(state);

    // With no puzzle drawn there is nothing to clear, so even the messages and the enabled
    // commands must match a fresh board.
    EXPECT_EQ(board.describe(), Board().describe());
    EXPECT_EQ(state.NumberCount, 5);
    EXPECT_EQ(state.MaxNumber, 20);
    EXPECT_EQ(state.OperatorCount, 3);
    EXPECT_EQ(state.QuestionCount, 0);
    EXPECT_EQ(state.CorrectCount, 0);
}

TEST_F(NewGameCommand, AfterPuzzlesZeroesTheScoreAndClearsTheBoardButKeepsTheTarget)
{
    // These settings differ from the starting ones, so the checks below can tell keeping a setting
    // from resetting it.
    moventa::SettingsClick(state, SettingsItem::Numbers6);
    moventa::SettingsClick(state, SettingsItem::Operators3);
    moventa::NewQuestion(state);
    moventa::NewQuestion(state);
    const std::string target = board.result.text_;
    // The numbers are copied before New game so that the last check can show the state still holds
    // the drawn chain, although the captions are gone.
    const moventa::IntArray numbers = state.Numbers;
    // What a played puzzle leaves behind: used buttons, written lines and a coloured score.
    state.CorrectCount = 1;
    board.numbers[2].enabled = false;
    // Button 7 is hidden with six numbers, but New game must enable it as well.
    board.numbers[7].enabled = false;
    board.solutionEdits[1].text_ = "3 x 4 = 12";
    board.correct.text_ = "50 %";
    // Any colour would do here; it has to be set so that its removal can be seen.
    board.correct.background = moventa::Colour{255, 255, 0};

    moventa::NewGame(state);

    EXPECT_EQ(state.QuestionCount, 0);
    EXPECT_EQ(state.CorrectCount, 0);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(board.numbers[i].caption_, "") << i;
        EXPECT_TRUE(board.numbers[i].enabled) << i;
    }
    ExpectNumberCountShown(board, 6);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(board.solutionEdits[i].text_, "") << i;
    }
    EXPECT_EQ(board.correct.text_, "");
    // No value means the standard background, which is different from having been given some other
    // colour.
    EXPECT_FALSE(board.correct.background.has_value());
    EXPECT_EQ(board.result.text_, target);
    EXPECT_TRUE(board.settingsMenu.enabled);
    EXPECT_TRUE(board.question.enabled);
    EXPECT_FALSE(board.answer.enabled);
    // Division stays available because the operator count is still 4; at the starting count of 3
    // it would be disabled.
    EXPECT_TRUE(board.div.enabled);
    EXPECT_TRUE(board.settingsItems.at(SettingsItem::Numbers6).checked);
    EXPECT_EQ(state.NumberCount, 6);
    EXPECT_EQ(state.OperatorCount, 4);
    EXPECT_EQ(state.Numbers, numbers);
}

// Only New game gives the settings menu back: every puzzle drawn closes it.
TEST_F(NewGameCommand, IsTheOnlyWayBackToTheSettingsMenu)
{
    moventa::NewQuestion(state);
    EXPECT_FALSE(board.settingsMenu.enabled);
    // The second question is drawn while the first is still open, and the menu must stay closed
    // through that too.
    moventa::NewQuestion(state);
    EXPECT_FALSE(board.settingsMenu.enabled);
    moventa::NewGame(state);
    EXPECT_TRUE(board.settingsMenu.enabled);
}

} // namespace

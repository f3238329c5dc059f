// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The Game state's initial values, the settings menu, New game and the board routines.

#include "game/moventa.h"

#include <span>

namespace moventa {

// Sets up the game state, applies the settings menu to it, and blanks or resizes the board.
// fMoventa must point at the window before InitialiseGameState runs, because the control pointers
// copied there are what the board routines work on afterwards. A settings click first moves the
// check mark within its group and then stores the value. A new number count also changes which
// controls are visible, and a new operator set changes which operator buttons are enabled.
Form *fMoventa = nullptr;

namespace {

constexpr std::array NumberItems{SettingsItem::Numbers4, SettingsItem::Numbers5,
                                 SettingsItem::Numbers6, SettingsItem::Numbers8};
constexpr std::array MaxItems{SettingsItem::Max10, SettingsItem::Max20, SettingsItem::Max50,
                              SettingsItem::Max100};
constexpr std::array OperatorItems{SettingsItem::Operators1, SettingsItem::Operators2,
                                   SettingsItem::Operators3};

// The span views one of the constant arrays above, which live as long as the program, so the
// caller may keep it.
std::span<const SettingsItem> GroupOf(SettingsItem item)
{
    switch (item) {
    case SettingsItem::Numbers4:
    case SettingsItem::Numbers5:
    case SettingsItem::Numbers6:
    case SettingsItem::Numbers8:
        return NumberItems;
    case SettingsItem::Max10:
    case SettingsItem::Max20:
    case SettingsItem::Max50:
    case SettingsItem::Max100:
        return MaxItems;
    case SettingsItem::Operators1:
    case SettingsItem::Operators2:
    case SettingsItem::Operators3:
        // The operator items leave the switch for the return below it, which gives the function a
        // result on every path.
        break;
    }
    return OperatorItems;
}

// Stores the count and resizes the board together, so the two cannot drift apart.
void SetNumberCount(GameState &state, std::int32_t n)
{
    state.NumberCount = n;
    ShowNumberCount(n, state.NumberButtons, state.SolutionLabels, state.SolutionEdits);
}

// chars holds four characters with the operators in play first. A count of 3 with "+-x " enables
// times and disables division; plus and minus need no switching because the callers pass at least
// 2.
void SetOperators(GameState &state, std::int32_t count, const char *chars)
{
    state.OperatorCount = count;
    state.OperatorChars = chars;
    fMoventa->btMult().setEnabled(count >= 3);
    fMoventa->btDiv().setEnabled(count >= 4);
}

} // namespace

void InitialiseGameState(GameState &state, RandomSource &random)
{
    state.Numbers.clear();
    state.StepOperators.clear();
    for (int i = 1; i <= NumberButtonCount; ++i) {
        // The index equals the control's number; element 0 stays null and must not be
        // dereferenced.
        state.NumberButtons[i] = &fMoventa->btNumber(i);
    }
    for (int i = 1; i <= SolutionLineCount; ++i) {
        state.SolutionEdits[i] = &fMoventa->edSolution(i);
    }
    for (int i = 1; i <= SolutionLineCount; ++i) {
        state.SolutionLabels[i] = &fMoventa->laSolution(i);
    }
    // Nothing here applies these values to the window, so they must agree with the items checked
    // and the controls visible at creation. A click on an item already checked returns early and
    // would not repair a mismatch.
    state.NumberCount = 5;
    state.MaxNumber = 20;
    state.QuestionCount = 0;
    state.CorrectCount = 0;
    state.OperatorCount = 3;
    state.OperatorChars = "+-x ";
    state.Random = &random;
}

void SettingsClick(GameState &state, SettingsItem item)
{
    if (fMoventa->settingsItem(item).isChecked()) {
        return;
    }
    // Exactly one item of the group ends up checked: a click on Max50 checks it and unchecks
    // Max10, Max20 and Max100.
    for (SettingsItem member : GroupOf(item)) {
        fMoventa->settingsItem(member).setChecked(member == item);
    }
    switch (item) {
    case SettingsItem::Numbers4:
        SetNumberCount(state, 4);
        return;
    case SettingsItem::Numbers5:
        SetNumberCount(state, 5);
        return;
    case SettingsItem::Numbers6:
        SetNumberCount(state, 6);
        return;
    case SettingsItem::Numbers8:
        SetNumberCount(state, 8);
        return;
    case SettingsItem::Max10:
        state.MaxNumber = 10;
        return;
    case SettingsItem::Max20:
        state.MaxNumber = 20;
        return;
    case SettingsItem::Max50:
        state.MaxNumber = 50;
        return;
    case SettingsItem::Max100:
        state.MaxNumber = 100;
        return;
    case SettingsItem::Operators1:
        SetOperators(state, 2, "+-  ");
        return;
    case SettingsItem::Operators2:
        SetOperators(state, 3, "+-x ");
        return;
    case SettingsItem::Operators3:
        SetOperators(state, 4, "+-x:");
        return;
    }
}

// The settings stay as chosen. The old puzzle and the player's chain also stay in the state;
// disabling btAnswer is what closes the puzzle.
void NewGame(GameState &state)
{
    ClearBoard(state.NumberButtons, state.SolutionEdits);
    fMoventa->mSettings().setEnabled(true);
    // Hidden buttons are enabled too, so they are ready if a larger number count shows them later.
    for (int i = 1; i <= NumberButtonCount; ++i) {
        state.NumberButtons[i]->setEnabled(true);
    }
    fMoventa->btQuestion().setEnabled(true);
    fMoventa->btAnswer().setEnabled(false);
    state.QuestionCount = 0;
    state.CorrectCount = 0;
    // With no question asked there is no percentage to show, so the field goes blank instead of to
    // 0 %.
    fMoventa->edCorrect().setText("");
    fMoventa->edCorrect().resetBackground();
}

void ClearBoard(const NumberButtonArray &NumberButtons, const SolutionEditArray &SolutionEdits)
{
    for (int i = 1; i <= NumberButtonCount; ++i) {
        NumberButtons[i]->setCaption("");
    }
    for (int i = 1; i <= SolutionLineCount; ++i) {
        SolutionEdits[i]->setText("");
    }
}

void ShowNumberCount(std::int32_t n, const NumberButtonArray &NumberButtons,
                     const SolutionLabelArray &SolutionLabels,
                     const SolutionEditArray &SolutionEdits)
{
    for (int i = 5; i <= n; ++i) {
        NumberButtons[i]->setVisible(true);
    }
    for (int i = NumberButtonCount; i >= n + 1; --i) {
        NumberButtons[i]->setVisible(false);
    }
    for (int i = 4; i <= n - 1; ++i) {
        SolutionEdits[i]->setVisible(true);
        SolutionLabels[i]->setVisible(true);
    }
    for (int i = SolutionLineCount; i >= n; --i) {
        SolutionEdits[i]->setVisible(false);
        SolutionLabels[i]->setVisible(false);
    }
}

} // namespace moventa

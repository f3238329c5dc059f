// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// A game on the in-memory board, initialised as the window initialises it on creation, with a
// fixed seed so that every run draws the same puzzles, and the player's clicks as short scripts.

#include "game/moventa.h"
#include "tests/support/board.h"
#include "tests/support/scripted_random.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct Settings
{
    int numberCount;
    int maxNumber;
    int operatorCount;
};

std::string Name(const Settings &settings);
void PrintTo(const Settings &settings, std::ostream *out);
std::string TestName(const Settings &settings); // the name with underscores for spaces

// A table case's sentence as a test name: its words joined by underscores, the operator signs
// written out ("3 - 5 = -2" gives 3_minus_5_is_minus2) and other punctuation dropped.
std::string SentenceTestName(std::string_view sentence);

// The 48 combinations of number count, largest number and operators.
std::vector<Settings> AllSettings();

// Picks the settings through the "Astellungen" menu's items.
void Choose(moventa::GameState &state, const Settings &settings);

// Clicks the control of this name: "#3" the third number button, "+", "-", "x" and ":" the operator
// buttons, "CE", "CA", "Léisung" (give up), "Fro", "NeitSpill" (New game) and "setting0" to
// "setting10" the settings menu's items in the order of moventa::SettingsItem. False, and nothing
// clicked, for any other name.
bool ClickControl(moventa::GameState &state, std::string_view control);

class GameFixture : public ::testing::Test
{
protected:
    GameFixture() { moventa::InitialiseGameState(state, seeded); }

    // Draws the puzzle whose chain has these operators and these numbers in draw order.
    void Draw(std::string_view operators, const std::vector<std::int32_t> &numbers);

    // Clicks as a player would, separated by spaces: a number clicks the number button that shows
    // it, any other word the control of that name (see ClickControl).
    void Press(std::string_view presses);

    // The index of the visible number button that shows this number, if any.
    [[nodiscard]] std::optional<int> ButtonShowing(std::int32_t number) const;

    [[nodiscard]] std::vector<std::string> Lines() const; // lines 1..NumberCount-1
    [[nodiscard]] std::set<int> DisabledNumbers() const;  // captions of the disabled buttons

    Board board;
    Installed installed{board};
    moventa::SeededRandom seeded{20261222};
    moventa::GameState state;
    std::optional<ScriptedRandom> script;
};

} // namespace board

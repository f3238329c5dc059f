#pragma once

// The game: the Game state that the main window keeps between two clicks, the operations behind
// the window's handlers, and the routines they share. Everything runs on the one user-interface
// thread; the logic reaches the window only through the interfaces of controls.h.

#include "game/controls.h"
#include "game/random_source.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace moventa {

// The one main window, through which the shared routines reach the controls.
extern Form *fMoventa;

// Growable arrays are used 1-based; element 0 exists and carries no meaning.
using IntArray = std::vector<std::int32_t>;
using CharArray = std::vector<char>;

inline constexpr char OperatorPlus = '+';
inline constexpr char OperatorMinus = '-';
inline constexpr char OperatorTimes = 'x';
inline constexpr char OperatorDivide = ':';

struct GameState
{
    // Settings.
    std::int32_t NumberCount = 0;
    std::int32_t MaxNumber = 0;
    std::int32_t OperatorCount = 0;
    std::string OperatorChars; // four characters; the first OperatorCount are in play

    // Score since start or the last New game.
    std::int32_t QuestionCount = 0;
    std::int32_t CorrectCount = 0;

    // The puzzle, in draw order, which is chain order: step i combines the result of step i-1
    // (Numbers[1] for step 1) with Numbers[i+1] by StepOperators[i] into Results[i]. The target is
    // Results[NumberCount-1].
    IntArray Numbers;
    CharArray StepOperators;
    IntArray Results;

    // The player's chain.
    IntArray UserNumbers;
    CharArray UserOperators;
    IntArray UserResults;
    std::int32_t NumbersUsed = 0;
    std::int32_t OperatorsUsed = 0;
    std::int32_t ResultCount = 0;
    std::int32_t CurrentLine = 0;
    char CurrentOperator = ' ';
    bool LeftOperandSet = false;
    bool OperatorSet = false;

    // The numbered controls, filled once at creation, at 1..8 and 1..7.
    std::array<Button *, 9> NumberButtons{};
    std::array<Label *, 8> SolutionLabels{};
    std::array<TextField *, 8> SolutionEdits{};

    // The process's random source, seeded once per run; only the puzzle generator draws from it.
    RandomSource *Random = nullptr;
};

// Game state initialisation, when the main window has been created: the settings five numbers up
// to 20 with plus, minus and times, the score 0, the control arrays filled from fMoventa, and
// random, seeded by the caller, kept as the source of every puzzle. Touches no control.
void InitialiseGameState(GameState &state, RandomSource &random);

// A click on one of the eleven items of the "Astellungen" menu. Clicking the checked item of a
// group does nothing at all.
void SettingsClick(GameState &state, SettingsItem item);

// "Neit Spill": clears the board, enables the settings menu and zeroes the score.
void NewGame(GameState &state);

// Empties the captions of all eight number buttons and the text of all seven solution lines.
void ClearBoard();

// Shows number buttons 1..n and solution lines 1..n-1 with their labels, hides the others.
void ShowNumberCount(std::int32_t n);

// Draws the puzzle for the current settings into Numbers, StepOperators and Results, sized
// whole, and returns how many attempts it took. Touches no control.
std::int64_t DrawChain(GameState &state);

// "Fro": draws a new puzzle, shows it and opens it.
void NewQuestion(GameState &state);

} // namespace moventa

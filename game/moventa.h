// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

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
// The player's step results are computed exactly: eight numbers up to 100 can multiply far past
// 32 bits, and a wrapped value would show and judge a number the player never reached.
using ValueArray = std::vector<std::int64_t>;

inline constexpr char OperatorPlus = '+';
inline constexpr char OperatorMinus = '-';
inline constexpr char OperatorTimes = 'x';
inline constexpr char OperatorDivide = ':';

// Between a step and its result on a solution line, "3 + 15 = 18": a line holds a whole step
// once it has it.
inline constexpr char StepResultMark[] = " = ";

// One step of a chain, left op right, as the player's steps and the generator's both compute it:
// exactly, and a division truncates toward zero (7 : 2 is 3). Which steps are allowed is for the
// caller to decide.
constexpr std::int64_t ApplyStep(char op, std::int64_t left, std::int64_t right)
{
    switch (op) {
    case OperatorPlus:
        return left + right;
    case OperatorMinus:
        return left - right;
    case OperatorTimes:
        return left * right;
    default:
        return left / right;
    }
}

// The numbered controls, addressed by their number (element 0 unused).
using NumberButtonArray = std::array<Button *, NumberButtonCount + 1>;
using SolutionLabelArray = std::array<Label *, SolutionLineCount + 1>;
using SolutionEditArray = std::array<TextField *, SolutionLineCount + 1>;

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
    ValueArray UserResults;
    std::int32_t NumbersUsed = 0;
    std::int32_t OperatorsUsed = 0;
    std::int32_t ResultCount = 0;
    std::int32_t CurrentLine = 0;
    char CurrentOperator = ' ';
    bool LeftOperandSet = false;
    bool OperatorSet = false;

    // The numbered controls, filled once at creation, at 1..NumberButtonCount and
    // 1..SolutionLineCount.
    // 1..SolutionLineCount. Every routine reaches these controls through them: those that take
    // no Game state receive the arrays they use, as the fields they only read.
    NumberButtonArray NumberButtons{};
    SolutionLabelArray SolutionLabels{};
    SolutionEditArray SolutionEdits{};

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
void ClearBoard(const NumberButtonArray &NumberButtons, const SolutionEditArray &SolutionEdits);

// Shows number buttons 1..n and solution lines 1..n-1 with their labels, hides the others.
void ShowNumberCount(std::int32_t n, const NumberButtonArray &NumberButtons,
                     const SolutionLabelArray &SolutionLabels,
                     const SolutionEditArray &SolutionEdits);

// Draws the puzzle for the current settings into Numbers, StepOperators and Results, sized
// whole, and returns how many attempts it took. Touches no control.
std::int64_t DrawChain(GameState &state);

// "Fro": draws a new puzzle, shows it and opens it.
void NewQuestion(GameState &state);

// Whether a puzzle is open: from "Fro" until its verdict or "Léisung", while btAnswer is enabled.
[[nodiscard]] bool PuzzleOpen();

// The player's entries while a puzzle is open; each does nothing while no puzzle is open. A
// refused entry shows its error box and changes nothing.
void NumberPress(GameState &state, std::int32_t index); // btNumber1 .. btNumber8
void OperatorPress(GameState &state, char op);          // "+", "-", "x" or ":"
void ClearLastEntry(GameState &state);                  // "CE"
void ClearAll(GameState &state);                        // "CA"

// Puts the entry at its start: nothing entered, line 1 current.
void StartEntry(GameState &state);

// Adds the number on button index to the chain: as the first number, or as the right operand
// that completes the current line, which is checked at once.
void EnterNumber(std::int32_t index, std::int32_t NumberCount, const IntArray &Numbers,
                 char CurrentOperator, std::int32_t &NumbersUsed, std::int32_t &ResultCount,
                 std::int32_t &CurrentLine, bool &LeftOperandSet, bool &OperatorSet,
                 IntArray &UserNumbers, ValueArray &UserResults,
                 const NumberButtonArray &NumberButtons, const SolutionEditArray &SolutionEdits);

// Adds CurrentOperator, the operator pressed, to the current line. On return CurrentOperator is
// the operator in force: the line's own one when the line had an operator already.
void EnterOperator(char &CurrentOperator, std::int32_t StepCount, std::int32_t &OperatorsUsed,
                   std::int32_t CurrentLine, bool LeftOperandSet, bool &OperatorSet,
                   CharArray &UserOperators, const SolutionEditArray &SolutionEdits);

// Judges the finished chain by its final result, shows the verdict, the score and, on a wrong
// answer, the generator's chain, and ends the puzzle.
void CheckResult(std::int32_t NumberCount, const CharArray &StepOperators, const IntArray &Numbers,
                 const IntArray &Results, const ValueArray &UserResults, std::int32_t QuestionCount,
                 std::int32_t &CorrectCount, const SolutionEditArray &SolutionEdits);

// Writes the generator's chain into solution lines 1..NumberCount-1.
void ShowSolution(std::int32_t NumberCount, const CharArray &StepOperators, const IntArray &Numbers,
                  const IntArray &Results, const SolutionEditArray &SolutionEdits);

// Writes the percentage of correct answers into edCorrect and colours it. QuestionCount >= 1.
void ShowScore(std::int32_t QuestionCount, std::int32_t CorrectCount);

// The score field's colours: below 50 %, below 60 %, and from 60 % up.
inline constexpr Colour ScoreRed{255, 0, 0};
inline constexpr Colour ScoreYellow{255, 255, 0};
inline constexpr Colour ScoreLime{0, 255, 0};

// "Léisung": the player gives up; shows the generator's chain and the score, and ends the puzzle.
void GiveUp(const GameState &state);

// "Info": shows the About notice with its text, or hides it when it is shown.
void ToggleAbout();

// "Verloossen": closes the main window, which ends the program.
void ExitGame();

} // namespace moventa

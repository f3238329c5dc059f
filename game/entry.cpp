// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The player's chain, entered with the number, operator, CE and CA buttons while a puzzle is
// open. Each step is checked the moment its right operand is entered.

#include "game/moventa.h"

#include <charconv>
#include <optional>

namespace moventa {

namespace {

constexpr std::string_view ErrorCaption = "Fehler";
constexpr std::string_view NeedOperatorText = "Dir musst fir d'éischt een Opérateur aginn!";
constexpr std::string_view NeedNumberText = "Dir musst fir d'éischt eng Zuel aginn!";
constexpr std::string_view OperatorTwiceText = "Dir huet schon een Opérateur aginn!";
constexpr std::string_view InvalidStepCaption = "Ongëlteg Rechnung";
// The refusal is one sentence with the result between this part and one of the two endings below,
// so the spaces at the joins are needed.
constexpr std::string_view InterimResultText = "D'Zwëschenergebnis ";
constexpr std::string_view RepeatsResultText = " wir identisch matt engem vu virdrunn!";
constexpr std::string_view RepeatsNumberText = " wir identisch matt enger vun den Zuelen!";

// A number button's caption read back as its number; nothing for a button without one.
std::optional<std::int32_t> CaptionNumber(const Button &button)
{
    const std::string caption = button.caption();
    std::int32_t value = 0;
    const char *end = caption.data() + caption.size();
    const auto [rest, error] = std::from_chars(caption.data(), end, value);
    // The number must fill the whole caption: an empty caption, trailing characters as in "12a",
    // or a value beyond 32 bits all count as no number.
    if (caption.empty() || error != std::errc() || rest != end) {
        return std::nullopt;
    }
    return value;
}

// Only tells the player; the caller takes back its count of used numbers.
void RefuseStep(std::int64_t result, std::string_view reason)
{
    const std::string text =
        std::string(InterimResultText) + std::to_string(result) + std::string(reason);
    fMoventa->showMessage(InvalidStepCaption, text, MessageKind::Error);
}

} // namespace

void EnterNumber(std::int32_t index, std::int32_t NumberCount, const IntArray &Numbers,
                 char CurrentOperator, std::int32_t &NumbersUsed, std::int32_t &ResultCount,
                 std::int32_t &CurrentLine, bool &LeftOperandSet, bool &OperatorSet,
                 IntArray &UserNumbers, ValueArray &UserResults,
                 const NumberButtonArray &NumberButtons, const SolutionEditArray &SolutionEdits)
{
    // Must precede the lookup of the line: after the last step CurrentLine equals NumberCount, one
    // past the puzzle's last line.
    if (NumbersUsed >= NumberCount) {
        return;
    }
    Button &button = *NumberButtons[index];
    const std::optional<std::int32_t> number = CaptionNumber(button);
    if (!number) {
        return;
    }
    TextField &line = *SolutionEdits[CurrentLine];

    if (!LeftOperandSet) {
        ++NumbersUsed;
        UserNumbers[NumbersUsed] = *number;
        button.setEnabled(false);
        line.setText(std::to_string(*number) + " ");
        LeftOperandSet = true;
        OperatorSet = false;
        return;
    }
    if (!OperatorSet) {
        fMoventa->showMessage(ErrorCaption, NeedOperatorText, MessageKind::Error);
        return;
    }

    ++NumbersUsed;
    // The counters index the last valid entry of arrays that start at 1, so with no result yet the
    // left operand is the first number entered. Results are 64-bit because the generator's bound
    // on the target does not limit the player's products.
    const std::int64_t left = ResultCount == 0 ? UserNumbers[1] : UserResults[ResultCount];
    UserNumbers[NumbersUsed] = *number;
    const std::int64_t result = ApplyStep(CurrentOperator, left, *number);
    // A refused step changes neither the line, the button nor OperatorSet, so the player can pick
    // another number for the same operator. The number already stored is overwritten by the next
    // one.
    for (int k = 1; k <= ResultCount; ++k) {
        if (UserResults[k] == result) {
            RefuseStep(result, RepeatsResultText);
            --NumbersUsed;
            return;
        }
    }
    // Compares with every drawn number, used or not, the same rule that the generator's own chain
    // obeys.
    for (int k = 1; k <= NumberCount; ++k) {
        if (Numbers[k] == result) {
            RefuseStep(result, RepeatsNumberText);
            --NumbersUsed;
            return;
        }
    }

    ++ResultCount;
    UserResults[ResultCount] = result;
    button.setEnabled(false);
    line.setText(line.text() + button.caption() + StepResultMark + std::to_string(result));
    ++CurrentLine;
    // The last step opens no further line: with 4 numbers there are 3 lines, and CurrentLine ends
    // at 4.
    if (CurrentLine <= NumberCount - 1) {
        SolutionEdits[CurrentLine]->setText(std::to_string(result) + " ");
        LeftOperandSet = true;
        OperatorSet = false;
    }
}

void EnterOperator(char &CurrentOperator, std::int32_t StepCount, std::int32_t &OperatorsUsed,
                   std::int32_t CurrentLine, bool LeftOperandSet, bool &OperatorSet,
                   CharArray &UserOperators, const SolutionEditArray &SolutionEdits)
{
    if (OperatorsUsed >= StepCount) {
        // The last line has its operator; it stays in force.
        CurrentOperator = UserOperators[OperatorsUsed];
        return;
    }
    if (!LeftOperandSet) {
        fMoventa->showMessage(ErrorCaption, NeedNumberText, MessageKind::Error);
        return;
    }
    if (!OperatorSet) {
        ++OperatorsUsed;
        UserOperators[OperatorsUsed] = CurrentOperator;
        TextField &line = *SolutionEdits[CurrentLine];
        line.setText(line.text() + CurrentOperator + " ");
        OperatorSet = true;
        return;
    }
    fMoventa->showMessage(ErrorCaption, OperatorTwiceText, MessageKind::Error);
    // OperatorPress has already stored the refused operator. Without this the line would show one
    // operator and EnterNumber would calculate with another.
    CurrentOperator = UserOperators[OperatorsUsed];
}

void NumberPress(GameState &state, std::int32_t index)
{
    if (!PuzzleOpen()) {
        return;
    }
    EnterNumber(index, state.NumberCount, state.Numbers, state.CurrentOperator, state.NumbersUsed,
                state.ResultCount, state.CurrentLine, state.LeftOperandSet, state.OperatorSet,
                state.UserNumbers, state.UserResults, state.NumberButtons, state.SolutionEdits);
    // A refused step lowers the count again, so the verdict comes only once the last step has been
    // accepted.
    if (state.NumbersUsed == state.NumberCount) {
        CheckResult(state.NumberCount, state.StepOperators, state.Numbers, state.Results,
                    state.UserResults, state.QuestionCount, state.CorrectCount,
                    state.SolutionEdits);
    }
}

void OperatorPress(GameState &state, char op)
{
    if (!PuzzleOpen()) {
        return;
    }
    state.CurrentOperator = op;
    EnterOperator(state.CurrentOperator, state.NumberCount - 1, state.OperatorsUsed,
                  state.CurrentLine, state.LeftOperandSet, state.OperatorSet, state.UserOperators,
                  state.SolutionEdits);
}

// Takes back one entry, in one of three ways: a pending operator, everything on the first line, or
// the right operand and result of the line above.
void ClearLastEntry(GameState &state)
{
    const int n = state.NumberCount;
    if (!PuzzleOpen() || state.NumbersUsed >= n) {
        return;
    }
    TextField &line = *state.SolutionEdits[state.CurrentLine];
    if (state.OperatorSet) {
        // The operator and the space behind it go.
        const std::string text = line.text();
        // "3 + " becomes "3 ".
        line.setText(text.substr(0, text.size() >= 2 ? text.size() - 2 : 0));
        --state.OperatorsUsed;
        state.OperatorSet = false;
        return;
    }
    line.setText("");
    // Only the first number can be left here, so this is a full restart of the entry.
    if (state.CurrentLine == 1) {
        state.NumbersUsed = 0;
        state.OperatorsUsed = 0;
        state.ResultCount = 0;
        state.LeftOperandSet = false;
        state.OperatorSet = false;
        for (int i = 1; i <= n; ++i) {
            state.NumberButtons[i]->setEnabled(true);
        }
        return;
    }

    // Back into the line above, which keeps its left operand and operator: the operator is the
    // first of its character after the left operand, so a negative operand's sign is kept.
    --state.CurrentLine;
    TextField &above = *state.SolutionEdits[state.CurrentLine];
    // The line just left has no operator, so the last one stored belongs to the line above.
    const char op = state.UserOperators[state.OperatorsUsed];
    const std::string text = above.text();
    const std::size_t operandEnd = text.find(' ');
    const std::size_t opAt =
        operandEnd == std::string::npos ? operandEnd : text.find(op, operandEnd);
    if (opAt != std::string::npos) {
        // Keeps the operator and its space: in "-2 - 5" the search starts at index 2 and finds the
        // operator at 3, leaving "-2 - ".
        above.setText(text.substr(0, opAt + 2));
    }
    --state.ResultCount;
    for (int k = 1; k <= n; ++k) {
        // The button is found by its caption, since only the number was stored. The drawn numbers
        // are distinct, so one button matches; a caption without a number equals none.
        if (CaptionNumber(*state.NumberButtons[k]) == state.UserNumbers[state.NumbersUsed]) {
            state.NumberButtons[k]->setEnabled(true);
        }
    }
    --state.NumbersUsed;
    state.OperatorSet = true;
    // An operator entered and erased on the lower line may have replaced this one: after "3 + 4"
    // and a withdrawn times sign, plus must apply again.
    state.CurrentOperator = op;
}

void ClearAll(GameState &state)
{
    if (!PuzzleOpen()) {
        return;
    }
    const int n = state.NumberCount;
    for (int i = 1; i <= n; ++i) {
        state.NumberButtons[i]->setEnabled(true);
    }
    for (int i = 1; i <= n - 1; ++i) {
        state.SolutionEdits[i]->setText("");
    }
    StartEntry(state);
}

// Resets only the counters and flags. Old entries in the player's arrays may stay, as they are
// read only up to these counts; NewQuestion sizes the arrays.
void StartEntry(GameState &state)
{
    state.NumbersUsed = 0;
    state.OperatorsUsed = 0;
    state.ResultCount = 0;
    state.CurrentLine = 1;
    state.LeftOperandSet = false;
    state.OperatorSet = false;
}

} // namespace moventa

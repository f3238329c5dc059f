// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The end of a puzzle: the verdict on the player's chain, giving up, the generator's chain
// revealed, and the percentage of correct answers.

#include "game/moventa.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace moventa {

namespace {

constexpr std::string_view ResultCaption = "Resultat";
constexpr std::string_view CorrectText = "Gudd! Dat ass alles richteg!";
constexpr std::string_view WrongText = "Nee, nee! Dat Resultat stëmmt net!";

void EndPuzzle()
{
    fMoventa->btQuestion().setEnabled(true);
    fMoventa->btAnswer().setEnabled(false);
}

// p in general form: at most 15 significant digits in fixed notation, no trailing zeros, no
// separator without decimals, and the user's decimal separator.
std::string GeneralForm(double p)
{
    char digits[32];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, p, std::chars_format::general, 15);
    assert(error == std::errc());
    std::string text(digits, end);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, fMoventa->decimalSeparator());
    }
    return text;
}

} // namespace

bool PuzzleOpen()
{
    return fMoventa->btAnswer().isEnabled();
}

void CheckResult(std::int32_t NumberCount, const CharArray &StepOperators, const IntArray &Numbers,
                 const IntArray &Results, const ValueArray &UserResults, std::int32_t QuestionCount,
                 std::int32_t &CorrectCount, const SolutionEditArray &SolutionEdits)
{
    const bool correct = UserResults[NumberCount - 1] == Results[NumberCount - 1];
    if (correct) {
        fMoventa->showMessage(ResultCaption, CorrectText, MessageKind::Information);
        ++CorrectCount;
    } else {
        fMoventa->showMessage(ResultCaption, WrongText, MessageKind::Warning);
    }
    ShowScore(QuestionCount, CorrectCount);
    if (!correct) {
        ShowSolution(NumberCount, StepOperators, Numbers, Results, SolutionEdits);
    }
    EndPuzzle();
}

void ShowSolution(std::int32_t NumberCount, const CharArray &StepOperators, const IntArray &Numbers,
                  const IntArray &Results, const SolutionEditArray &SolutionEdits)
{
    for (int i = 1; i <= NumberCount - 1; ++i) {
        const std::int32_t left = i == 1 ? Numbers[1] : Results[i - 1];
        SolutionEdits[i]->setText(std::to_string(left) + " " + StepOperators[i] + " " +
                                  std::to_string(Numbers[i + 1]) + StepResultMark +
                                  std::to_string(Results[i]));
    }
}

void ShowScore(std::int32_t QuestionCount, std::int32_t CorrectCount)
{
    assert(QuestionCount >= 1);
    double p = static_cast<double>(CorrectCount) / static_cast<double>(QuestionCount) * 100.0;
    // Two decimals, halves to the even neighbour: 3.125 gives 3.12 and 9.375 gives 9.38.
    p = std::nearbyint(p * 100.0) / 100.0;
    TextField &field = fMoventa->edCorrect();
    field.setText(GeneralForm(p) + " %");
    field.setBackground(p < 50.0 ? ScoreRed : p < 60.0 ? ScoreYellow : ScoreLime);
}

void GiveUp(const GameState &state)
{
    if (!PuzzleOpen()) {
        return;
    }
    ShowSolution(state.NumberCount, state.StepOperators, state.Numbers, state.Results,
                 state.SolutionEdits);
    ShowScore(state.QuestionCount, state.CorrectCount);
    EndPuzzle();
}

} // namespace moventa

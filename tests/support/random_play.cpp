// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/random_play.h"

#include "tests/support/expected_boxes.h"
#include "tests/support/expected_values.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace board {

using moventa::SettingsItem;

namespace {

// Clicks controls at random and holds the screen and the game state against a model that
// RuleChecker keeps of its own. For each click, RandomPlayer::Play looks at the screen, picks a
// visible control by weight, calls Before, clicks through Hands and calls After. After first moves
// the model on (puzzle open or not, counters, score), then judges the click, and ends in
// CheckRules, which adds CheckEntry while a puzzle is open. Before has to precede the click, since
// a refused press is compared with what it stored.
std::vector<std::string> LinesShown(const Shown &shown, const moventa::GameState &state)
{
    return {shown.lines.begin() + 1, shown.lines.begin() + state.NumberCount};
}

} // namespace

std::vector<std::string> GeneratorLines(const moventa::GameState &state)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= state.NumberCount - 1; ++i) {
        // The first step starts from the first number, each later one from the result before it: 3
        // + 4 = 7 is followed by a line that starts with 7.
        const std::int64_t left = i == 1 ? state.Numbers[1] : state.Results[i - 1];
        lines.push_back(Step(left, state.StepOperators[i], state.Numbers[i + 1], state.Results[i]));
    }
    return lines;
}

void RuleChecker::Before(const Shown &shown, const moventa::GameState &state)
{
    // Both are copied, because the state passed in is the live one and the click is about to
    // change it.
    m_before = shown;
    m_held = state;
}

// Closes the puzzle in the model. The question was already counted when "Fro" opened it, so giving
// up the first puzzle scores 0 correct of 1. The settings menu stays locked, as only a new game
// frees it.
void RuleChecker::EndPuzzle(bool correct)
{
    m_open = false;
    ++m_ended;
    m_correct += correct ? 1 : 0;
    // The end of a puzzle shows the score as the counters stand then, until the next end.
    m_score = ExpectedScore(m_correct, m_questions, m_separator);
    m_scoreColour = ExpectedScoreColour(m_correct, m_questions);
}

std::string RuleChecker::After(std::string_view control, const Shown &shown,
                               const std::vector<ShownBox> &boxes, const moventa::GameState &state)
{
    m_boxes += static_cast<int>(boxes.size());
    // The branches below change m_open, so the value from before the click is kept to tell a press
    // within a puzzle from the one that opens or ends it.
    const bool wasOpen = m_open;
    // Disabled controls are clicked too. "Fro" during a puzzle, or "Léisung" without one, matches
    // no branch and leaves the model as it is, so the checks below expect no effect.
    if (control == "Fro" && !wasOpen) {
        m_open = true;
        m_settingsMenu = false;
        ++m_questions;
    } else if (control == "Léisung" && wasOpen) {
        EndPuzzle(false);
        if (LinesShown(shown, state) != GeneratorLines(state) || !boxes.empty()) {
            return "giving up did not reveal the generator's chain alone";
        }
    } else if (control == "NeitSpill") {
        // A puzzle dropped by a new game is not counted in m_ended. The empty m_score makes
        // CheckRules expect an empty score field without colour.
        m_open = false;
        m_settingsMenu = true;
        m_questions = 0;
        m_correct = 0;
        m_score.clear();
    }

    const int n = state.NumberCount;
    // Both flags are needed: NumbersUsed alone could still equal n after the puzzle has ended, and
    // that must not be judged a second time.
    if (wasOpen && m_open && state.NumbersUsed == n) {
        // The press that used the last number: the chain was judged.
        const bool hit = state.UserResults[n - 1] == state.Results[n - 1];
        EndPuzzle(hit);
        if (boxes.size() != 1 ||
            Box(boxes[0].caption, boxes[0].text, boxes[0].kind) != (hit ? Correct : Wrong)) {
            return "the last number did not bring exactly the verdict box for the final result";
        }
        if (!hit && LinesShown(shown, state) != GeneratorLines(state)) {
            return "a wrong answer did not reveal the generator's chain";
        }
        if (hit) {
            if (std::string broken = CheckCompleteLines(shown, state, n); !broken.empty()) {
                return broken;
            }
        }
    } else if (!boxes.empty()) {
        // Giving up and the verdict are dealt with above, so a box at this point can only be a
        // refusal, which must leave everything as Before stored it.
        ++m_refusals;
        if (boxes.size() != 1) {
            return "a refused press showed more than one box";
        }
        const std::string &caption = boxes[0].caption;
        if (caption != "Fehler" && caption != "Ongëlteg Rechnung") {
            return "a box that is not a refusal: " + caption;
        }
        if (shown.Describe() != m_before.Describe()) {
            return "a refused press changed what is on screen";
        }
        const moventa::GameState &held = m_held;
        // The screen comparison covers only what Describe writes out, so the entry's counters and
        // flags are compared separately.
        if (state.NumbersUsed != held.NumbersUsed || state.OperatorsUsed != held.OperatorsUsed ||
            state.ResultCount != held.ResultCount || state.CurrentLine != held.CurrentLine ||
            state.LeftOperandSet != held.LeftOperandSet || state.OperatorSet != held.OperatorSet) {
            return "a refused press changed a counter or flag";
        }
    }
    return CheckRules(shown, state);
}

std::string RuleChecker::CheckRules(const Shown &shown, const moventa::GameState &s) const
{
    // One check mark in each settings group; the buttons and lines shown follow it.
    const auto checkedIn = [&shown](SettingsItem from, SettingsItem to) {
        int count = 0;
        int at = 0;
        for (int i = static_cast<int>(from); i <= static_cast<int>(to); ++i) {
            if (shown.settingsChecked[i]) {
                ++count;
                at = i - static_cast<int>(from);
            }
        }
        // The result is the position within the group, counted from 0, or -1 for no check mark or
        // several. This needs the items of a group to have consecutive values in SettingsItem.
        return count == 1 ? at : -1;
    };
    const int numbers = checkedIn(SettingsItem::Numbers4, SettingsItem::Numbers8);
    const int operators = checkedIn(SettingsItem::Operators1, SettingsItem::Operators3);
    if (numbers < 0 || checkedIn(SettingsItem::Max10, SettingsItem::Max100) < 0 || operators < 0) {
        return "a settings group has not exactly one check mark";
    }
    // The positions stand for 4, 5, 6 and 8 numbers, so position 2 gives 6. The test above has
    // ruled out -1, which the cast would turn into a huge index.
    const int n = std::array{4, 5, 6, 8}[static_cast<std::size_t>(numbers)];
    for (int i = 1; i <= moventa::NumberButtonCount; ++i) {
        if (shown.numbers[i].visible != (i <= n)) {
            return "the number buttons shown do not match the checked number count";
        }
    }
    for (int i = 1; i <= moventa::SolutionLineCount; ++i) {
        if (shown.linesVisible[i] != (i <= n - 1)) {
            return "the solution lines shown do not match the checked number count";
        }
    }
    // Position 0 is plus and minus only, 1 adds "x", and 2 adds ":" as well.
    if (shown.mult.enabled != (operators >= 1) || shown.div.enabled != (operators == 2)) {
        return "x and : do not match the checked operators";
    }
    if (shown.settingsMenuEnabled != m_settingsMenu) {
        return "\"Astellungen\" is usable when it should not be, or the other way";
    }
    if (shown.answer.enabled != m_open || shown.question.enabled == m_open) {
        return "\"Léisung\" and \"Fro\" do not match whether a puzzle is open";
    }
    if (s.QuestionCount != m_questions || s.CorrectCount != m_correct) {
        return "the score counters are off";
    }
    if (!m_score.empty()) {
        if (shown.score != m_score || shown.scoreColour != m_scoreColour) {
            return "the score shows '" + shown.score + "' instead of '" + m_score +
                   "', or not in its colour";
        }
    } else if (!shown.score.empty() || shown.scoreColour) {
        return "the score field is not empty after New game";
    }
    return m_open ? CheckEntry(shown, s) : std::string();
}

// Lines 1..count-1 are the player's completed steps, each computed right.
std::string RuleChecker::CheckCompleteLines(const Shown &shown, const moventa::GameState &s,
                                            int count)
{
    for (int k = 1; k <= count - 1; ++k) {
        // Recomputed from the player's own numbers and operators, not the generator's. The result
        // used as left operand was verified in the previous round, so an error is reported at the
        // line where it arises.
        const std::int64_t left = k == 1 ? s.UserNumbers[1] : s.UserResults[k - 1];
        const std::int64_t value = ApplyStep(s.UserOperators[k], left, s.UserNumbers[k + 1]);
        if (value != s.UserResults[k]) {
            return "line " + std::to_string(k) + " computed wrong";
        }
        if (shown.lines[k] != Step(left, s.UserOperators[k], s.UserNumbers[k + 1], value)) {
            return "line " + std::to_string(k) + " reads '" + shown.lines[k] + "'";
        }
    }
    return {};
}

// The rules of an entry in progress.
std::string RuleChecker::CheckEntry(const Shown &shown, const moventa::GameState &s) const
{
    const int n = s.NumberCount;
    const int k = s.CurrentLine;

    // Which state of the entry this is, and what its current line reads.
    std::string current;
    if (k == 1 && s.NumbersUsed == 0 && s.OperatorsUsed == 0 && s.ResultCount == 0 &&
        !s.LeftOperandSet && !s.OperatorSet) {
        current = "";
    } else if (k == 1 && s.NumbersUsed == 1 && s.OperatorsUsed == 0 && s.ResultCount == 0 &&
               s.LeftOperandSet && !s.OperatorSet) {
        current = std::to_string(s.UserNumbers[1]) + " ";
    } else if (k >= 1 && k <= n - 1 && s.NumbersUsed == k && s.OperatorsUsed == k &&
               s.ResultCount == k - 1 && s.LeftOperandSet && s.OperatorSet) {
        const std::int64_t left = k == 1 ? s.UserNumbers[1] : s.UserResults[k - 1];
        current = std::to_string(left) + " " + s.UserOperators[k] + " ";
    } else if (k >= 2 && k <= n - 1 && s.NumbersUsed == k && s.OperatorsUsed == k - 1 &&
               s.ResultCount == k - 1 && s.LeftOperandSet && !s.OperatorSet) {
        current = std::to_string(s.UserResults[k - 1]) + " ";
    } else {
        return "the entry is in no state of its table";
    }
    if (shown.lines[k] != current) {
        return "the current line reads '" + shown.lines[k] + "' instead of '" + current + "'";
    }
    // Line k is still being entered, so passing k as the count checks the lines before it. The
    // table above has to match first, because it confines k and the counters to the ranges used as
    // indexes from here on.
    if (std::string broken = CheckCompleteLines(shown, s, k); !broken.empty()) {
        return broken;
    }
    for (int line = k + 1; line <= n - 1; ++line) {
        if (!shown.lines[line].empty()) {
            return "line " + std::to_string(line) + " after the current one is not empty";
        }
    }

    for (int i = 1; i <= n; ++i) {
        const std::int32_t number = std::stoi(shown.numbers[i].caption);
        // Only the first NumbersUsed entries from index 1 belong to this entry. Searching by value
        // identifies the button because the drawn numbers are distinct.
        const auto usedEnd = s.UserNumbers.begin() + 1 + s.NumbersUsed;
        const bool used = std::find(s.UserNumbers.begin() + 1, usedEnd, number) != usedEnd;
        // A button must be enabled exactly when its number is unused, so equal flags mean a
        // mismatch.
        if (shown.numbers[i].enabled == used) {
            return "button " + std::to_string(i) + " is enabled though used, or the other way";
        }
    }

    if (s.OperatorSet && s.CurrentOperator != s.UserOperators[s.OperatorsUsed]) {
        return "the operator in force is not the one the line shows";
    }

    // All drawn numbers take part, used or not: with 3, 4 and 7 drawn, 3 + 4 = 7 is a repeat even
    // while 7 is unused. Sorting puts equal values side by side for adjacent_find.
    std::vector<std::int64_t> values(s.Numbers.begin() + 1, s.Numbers.end());
    values.insert(values.end(), s.UserResults.begin() + 1,
                  s.UserResults.begin() + 1 + s.ResultCount);
    std::sort(values.begin(), values.end());
    if (std::adjacent_find(values.begin(), values.end()) != values.end()) {
        return "a result repeats a number or an earlier result";
    }
    return {};
}

RandomPlayer::RandomPlayer(std::uint32_t seed, Weight weight)
    : m_seed(seed), m_random(seed), m_weight(std::move(weight))
{}

std::string RandomPlayer::Play(Hands &hands, RuleChecker &rules, int count)
{
    std::vector<std::string> names;
    std::vector<double> weights;
    const auto offer = [&](std::string name, const ShownControl &control) {
        if (!control.visible) {
            return;
        }
        // Names and weights grow together, so an index drawn from the weights also finds the name.
        // A weight of 0 or less leaves the control out.
        if (const double weight = m_weight(name, control.enabled); weight > 0) {
            names.push_back(std::move(name));
            weights.push_back(weight);
        }
    };
    for (int i = 0; i < count; ++i) {
        const Shown before = hands.Look();
        names.clear();
        weights.clear();
        for (int k = 1; k <= moventa::NumberButtonCount; ++k) {
            offer("#" + std::to_string(k), before.numbers[k]);
        }
        offer("+", before.plus);
        offer("-", before.minus);
        offer("x", before.mult);
        offer(":", before.div);
        offer("CE", before.clearEntry);
        offer("CA", before.clearAll);
        offer("Léisung", before.answer);
        offer("Fro", before.question);
        offer("NeitSpill", {});
        for (int item = 0; item < SettingsItemCount; ++item) {
            // The items count as visible even while the menu is locked, so the weight function
            // decides whether a locked item is tried.
            offer("setting" + std::to_string(item), {"", before.settingsMenuEnabled, true});
        }
        offer("Info", {});
        offer("notice", {"", true, before.noticeVisible});

        // A control's chance is its weight over the sum of those offered: 8 against 2 is picked
        // four times in five. At least one control must be offered, because names is indexed with
        // the result.
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        const std::string &control = names[pick(m_random)];
        // Logged before the click, so that a failure report includes the click that caused it and
        // anything Note adds during it comes after. The log is not cleared between calls of Play,
        // as the random sequence runs on too.
        m_log.push_back(control);
        rules.Before(before, hands.State());
        const std::vector<ShownBox> boxes = hands.Click(control);
        // A fault in the clicking itself is reported first, and After is then skipped.
        std::string broken = hands.Fault();
        if (broken.empty()) {
            broken = rules.After(control, hands.Look(), boxes, hands.State());
        }
        if (!broken.empty()) {
            std::ostringstream out;
            out << broken << "\nseed " << m_seed << ", clicks:";
            for (const std::string &click : m_log) {
                out << ' ' << click;
            }
            return out.str();
        }
    }
    return {};
}

} // namespace board

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace board {

using moventa::SettingsItem;

// The one wording for a combination, such as "5 numbers up to 20 with 3 operators", from which
// both the printed value and the test name are made.
std::string Name(const Settings &settings)
{
    return std::to_string(settings.numberCount) + " numbers up to " +
           std::to_string(settings.maxNumber) + " with " + std::to_string(settings.operatorCount) +
           " operators";
}

void PrintTo(const Settings &settings, std::ostream *out)
{
    *out << Name(settings);
}

// GoogleTest does not accept spaces in the names of parameterised tests.
std::string TestName(const Settings &settings)
{
    std::string name = Name(settings);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::string SentenceTestName(std::string_view sentence)
{
    std::istringstream words{std::string(sentence)};
    std::string name;
    for (std::string word; words >> word;) {
        std::string part;
        if (word == "+") {
            part = "plus";
        } else if (word == "-") {
            part = "minus";
        } else if (word == "=") {
            part = "is";
        } else if (word == ":") {
            part = "by";
        } else {
            // The sign is written out here because the loop below drops it: "-2" becomes "minus2",
            // not "2".
            if (word.size() > 1 && word[0] == '-') {
                part = "minus";
            }
            for (char c : word) {
                // std::isalnum is undefined for negative values other than EOF, which a plain char
                // may hold for non-ASCII bytes, hence the cast.
                if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                    part += c;
                }
            }
        }
        // A word of punctuation alone leaves nothing behind, so it must not add an underscore
        // either.
        if (!part.empty()) {
            name += (name.empty() ? "" : "_") + part;
        }
    }
    return name;
}

// The operator count changes fastest: 4 numbers up to 10 with 2, 3 and 4 operators come first,
// then 4 numbers up to 20.
std::vector<Settings> AllSettings()
{
    std::vector<Settings> all;
    for (int n : {4, 5, 6, 8}) {
        for (int max : {10, 20, 50, 100}) {
            for (int ops : {2, 3, 4}) {
                all.push_back({n, max, ops});
            }
        }
    }
    return all;
}

// Values outside those of AllSettings are not refused: each falls through to the last item of its
// group, so a number count of 7 picks Numbers8.
void Choose(moventa::GameState &state, const Settings &settings)
{
    const int n = settings.numberCount;
    const int max = settings.maxNumber;
    const int ops = settings.operatorCount;
    moventa::SettingsClick(state, n == 4   ? SettingsItem::Numbers4
                                  : n == 5 ? SettingsItem::Numbers5
                                  : n == 6 ? SettingsItem::Numbers6
                                           : SettingsItem::Numbers8);
    moventa::SettingsClick(state, max == 10   ? SettingsItem::Max10
                                  : max == 20 ? SettingsItem::Max20
                                  : max == 50 ? SettingsItem::Max50
                                              : SettingsItem::Max100);
    // The item's number is one below the operator count: 3 operators means Operators2.
    moventa::SettingsClick(state, ops == 2   ? SettingsItem::Operators1
                                  : ops == 3 ? SettingsItem::Operators2
                                             : SettingsItem::Operators3);
}

// Swaps the random source for the script during one NewQuestion. The script is built from the
// operators now in play, so settings have to be chosen before this call.
void GameFixture::Draw(std::string_view operators, const std::vector<std::int32_t> &numbers)
{
    script.emplace(AttemptDraws(operators, state.OperatorChars, numbers));
    state.Random = &*script;
    moventa::NewQuestion(state);
    // Switched back before the check, since a failing ASSERT_EQ returns at once and would leave
    // the game drawing from the script.
    state.Random = &seeded;
    ASSERT_EQ(script->remaining(), 0u) << "the scripted puzzle was not accepted";
}

bool ClickControl(moventa::GameState &state, std::string_view control)
{
    const auto index = [control](std::size_t from) {
        return std::stoi(std::string(control.substr(from)));
    };
    // Operators match only as whole words, so "-5" is no control and Press can take it as a
    // number.
    if (control == "+" || control == "-" || control == "x" || control == ":") {
        moventa::OperatorPress(state, control[0]);
    } else if (control == "CE") {
        moventa::ClearLastEntry(state);
    } else if (control == "CA") {
        moventa::ClearAll(state);
    } else if (control == "Léisung") {
        moventa::GiveUp(state);
    } else if (control == "Fro") {
        moventa::NewQuestion(state);
    } else if (control == "NeitSpill") {
        moventa::NewGame(state);
    } else if (control.starts_with("setting")) {
        // The digits after the seven letters of "setting" are cast without a range check:
        // "setting10" gives item 10.
        moventa::SettingsClick(state, static_cast<moventa::SettingsItem>(index(7)));
    } else if (control.starts_with("#")) {
        moventa::NumberPress(state, index(1));
    } else {
        return false;
    }
    return true;
}

// In "3 + 4" the numbers are no control names, so they are looked up by caption, afresh for each
// word because an earlier click may have changed the captions. A word that is neither makes
// std::stoi throw.
void GameFixture::Press(std::string_view presses)
{
    std::istringstream words{std::string(presses)};
    std::string word;
    while (words >> word) {
        if (!ClickControl(state, word)) {
            const std::optional<int> button = ButtonShowing(std::stoi(word));
            ASSERT_TRUE(button) << "no number button shows " << word;
            moventa::NumberPress(state, *button);
        }
    }
}

std::optional<int> GameFixture::ButtonShowing(std::int32_t number) const
{
    for (int i = 1; i <= moventa::NumberButtonCount; ++i) {
        // Whether the button is enabled plays no part, so a press on a disabled one still reaches
        // NumberPress. If two buttons show the same number, the lower index is found; "#" reaches
        // the other.
        if (board.numbers[i].visible && board.numbers[i].caption_ == std::to_string(number)) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::string> GameFixture::Lines() const
{
    std::vector<std::string> lines;
    // Four numbers take three steps, hence one line fewer than numbers. Lines still empty are
    // included, so the size depends on the settings alone.
    for (int i = 1; i <= state.NumberCount - 1; ++i) {
        lines.push_back(board.solutionEdits[i].text_);
    }
    return lines;
}

std::set<int> GameFixture::DisabledNumbers() const
{
    std::set<int> disabled;
    for (int i = 1; i <= state.NumberCount; ++i) {
        if (!board.numbers[i].enabled) {
            // Each disabled button must show a number, as std::stoi throws on an empty caption.
            // Equal captions merge into one entry of the set.
            disabled.insert(std::stoi(board.numbers[i].caption_));
        }
    }
    return disabled;
}

} // namespace board

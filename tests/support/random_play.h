// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Random clicks and the rules of the game checked after every one, over a small picture of what
// the player sees: the same player and the same rules serve the in-memory board and the real
// window, each of which only says what it shows and how a control is clicked.

#include "game/moventa.h"
#include "tests/support/board.h"
#include "tests/support/chains.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace board {

using moventa::SettingsItemCount;

// One message box as it was shown.
struct ShownBox
{
    std::string caption;
    std::string text;
    moventa::MessageKind kind;
};

// The generator's chain as the reveal writes it, lines 1..NumberCount-1 (each as Step writes it).
std::vector<std::string> GeneratorLines(const moventa::GameState &state);

// Where the random player clicks: the board or the window.
class Hands
{
public:
    Hands() = default;
    virtual ~Hands() = default;
    Hands(const Hands &) = delete;
    Hands &operator=(const Hands &) = delete;

    [[nodiscard]] virtual Shown Look() const = 0;
    [[nodiscard]] virtual const moventa::GameState &State() const = 0;

    // Clicks the control of this name (see RandomPlayer) and closes every message box it brings
    // up; returns those boxes, oldest first.
    virtual std::vector<ShownBox> Click(const std::string &control) = 0;

    // What went wrong in the last click that the rules of the game do not cover (how a box could
    // be closed, say), or the empty text.
    [[nodiscard]] virtual std::string Fault() const { return {}; }
};

// Follows a game click by click and tells the first rule of the game it breaks.
class RuleChecker
{
public:
    // The score is written with this decimal separator.
    explicit RuleChecker(std::string separator = ".") : m_separator(std::move(separator)) {}

    // Takes note of the moment before a click.
    void Before(const Shown &shown, const moventa::GameState &state);

    // The first rule broken by the click on this control, which brought up these boxes, or the
    // empty text.
    std::string After(std::string_view control, const Shown &shown,
                      const std::vector<ShownBox> &boxes, const moventa::GameState &state);

    [[nodiscard]] int puzzlesEnded() const { return m_ended; }
    [[nodiscard]] int refusals() const { return m_refusals; }
    [[nodiscard]] int boxes() const { return m_boxes; }

private:
    void EndPuzzle(bool correct);
    [[nodiscard]] std::string CheckRules(const Shown &shown, const moventa::GameState &s) const;
    [[nodiscard]] std::string CheckEntry(const Shown &shown, const moventa::GameState &s) const;
    [[nodiscard]] static std::string CheckCompleteLines(const Shown &shown,
                                                        const moventa::GameState &s, int count);

    std::string m_separator;
    Shown m_before;
    moventa::GameState m_held;

    bool m_open = false;
    bool m_settingsMenu = true;
    std::string m_score; // empty while the score field must be empty
    moventa::Colour m_scoreColour;
    int m_questions = 0;
    int m_correct = 0;
    int m_ended = 0;
    int m_refusals = 0;
    int m_boxes = 0;
};

// Clicks at random among the visible controls, by their names: "#1".."#8" the number buttons,
// "+", "-", "x", ":", "CE", "CA", "Léisung", "Fro", "NeitSpill" (the game menu's New game),
// "setting0".."setting10" the settings menu's items in the order of moventa::SettingsItem,
// "Info" (the help menu's About) and "notice" (the About notice, while it is shown).
class RandomPlayer
{
public:
    // How often a visible control is clicked against the others, enabled or not; 0: never.
    using Weight = std::function<double(std::string_view control, bool enabled)>;

    RandomPlayer(std::uint32_t seed, Weight weight);

    // Clicks count times, checking the rules after every click; returns the first rule broken
    // with the seed and the clicks that led to it, or the empty text.
    std::string Play(Hands &hands, RuleChecker &rules, int count);

    // Adds a step to the clicks named on failure that the player did besides them.
    void Note(std::string step) { m_log.push_back(std::move(step)); }

    std::mt19937 &random() { return m_random; }

private:
    std::uint32_t m_seed;
    std::mt19937 m_random;
    Weight m_weight;
    std::vector<std::string> m_log;
};

} // namespace board

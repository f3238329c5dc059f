// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The in-memory board: the main window's controls as plain values, as they would be on screen.
// It starts in the window's stored look (five numbers up to 20 with plus, minus and times; no
// puzzle open). Message boxes are recorded with what they showed and closed at once with OK.
// What the board shows, and what the real window shows, is read into one picture, Shown, which
// also describes it as text for comparing two moments.

#include "game/controls.h"

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace board {

struct ShownControl
{
    std::string caption;
    bool enabled = true;
    bool visible = true;
};

// What the main window shows at one moment. The fields after noticeVisible are those that the
// game never changes while it runs; a picture of the real window leaves them as they start.
struct Shown
{
    std::array<ShownControl, moventa::NumberButtonCount + 1> numbers; // index 0 unused
    ShownControl plus;
    ShownControl minus;
    ShownControl mult;
    ShownControl div;
    ShownControl clearEntry;
    ShownControl clearAll;
    ShownControl answer;
    ShownControl question;
    bool settingsMenuEnabled = true;
    // in the order of moventa::SettingsItem
    std::array<bool, moventa::SettingsItemCount> settingsChecked{};
    std::array<std::string, moventa::SolutionLineCount + 1> lines;   // index 0 unused
    std::array<bool, moventa::SolutionLineCount + 1> linesVisible{}; // index 0 unused
    std::string result;
    std::string score;
    std::optional<moventa::Colour> scoreColour; // empty: the field's standard background
    bool noticeVisible = false;

    std::array<bool, moventa::SolutionLineCount + 1> labelsVisible{}; // index 0 unused
    // index 0 unused; empty: the standard background
    std::array<std::optional<moventa::Colour>, moventa::SolutionLineCount + 1> lineBackgrounds;
    bool resultVisible = true;
    std::optional<moventa::Colour> resultBackground;
    bool scoreVisible = true;
    std::array<bool, moventa::SettingsItemCount> settingsEnabled{};
    std::string noticeText;
    bool closed = false;

    // All of it, one control a line ("edCorrect text='50 %' visible=yes background=..."), for
    // telling whether a click changed anything.
    [[nodiscard]] std::string Describe() const;
};

struct Button final : moventa::Button
{
    std::string caption_;
    bool enabled = true;
    bool visible = true;

    void setCaption(std::string_view caption) override { caption_ = caption; }
    [[nodiscard]] std::string caption() const override { return caption_; }
    void setEnabled(bool e) override { enabled = e; }
    [[nodiscard]] bool isEnabled() const override { return enabled; }
    void setVisible(bool v) override { visible = v; }
};

struct TextField final : moventa::TextField
{
    std::string text_;
    bool visible = true;
    std::optional<moventa::Colour> background; // empty: the standard background

    void setText(std::string_view text) override { text_ = text; }
    [[nodiscard]] std::string text() const override { return text_; }
    void setVisible(bool v) override { visible = v; }
    void setBackground(moventa::Colour colour) override { background = colour; }
    void resetBackground() override { background.reset(); }
};

struct Label final : moventa::Label
{
    bool visible = true;

    void setVisible(bool v) override { visible = v; }
};

struct MenuItem final : moventa::MenuItem
{
    bool checked = false;
    bool enabled = true;

    void setChecked(bool c) override { checked = c; }
    [[nodiscard]] bool isChecked() const override { return checked; }
    void setEnabled(bool e) override { enabled = e; }
};

struct Notice final : moventa::Notice
{
    std::string text_ = "Text";
    bool visible = false;

    [[nodiscard]] bool isVisible() const override { return visible; }
    void setText(std::string_view text) override { text_ = text; }
    void setVisible(bool v) override { visible = v; }
};

struct Message
{
    std::string caption;
    std::string text;
    moventa::MessageKind kind;
    std::string behind; // the controls on screen while the box was open, as Shown describes them
};

class Board final : public moventa::Form
{
public:
    Board();

    // Index 0 of the numbered controls is unused.
    std::array<Button, moventa::NumberButtonCount + 1> numbers;
    std::array<Label, moventa::SolutionLineCount + 1> solutionLabels;
    std::array<TextField, moventa::SolutionLineCount + 1> solutionEdits;
    TextField result;
    TextField correct;
    Button question;
    Button answer;
    Button mult;
    Button div;
    MenuItem settingsMenu;
    std::map<moventa::SettingsItem, MenuItem> settingsItems;
    Notice about;

    std::vector<Message> messages; // every box shown, oldest first
    std::string separator = ".";
    bool closed = false;

    moventa::Button &btNumber(int index) override;
    moventa::Label &laSolution(int index) override;
    moventa::TextField &edSolution(int index) override;
    moventa::TextField &edResult() override { return result; }
    moventa::TextField &edCorrect() override { return correct; }
    moventa::Button &btQuestion() override { return question; }
    moventa::Button &btAnswer() override { return answer; }
    moventa::Button &btMult() override { return mult; }
    moventa::Button &btDiv() override { return div; }
    moventa::MenuItem &mSettings() override { return settingsMenu; }
    moventa::MenuItem &settingsItem(moventa::SettingsItem item) override;
    moventa::Notice &pnAbout() override { return about; }
    void showMessage(std::string_view caption, std::string_view text,
                     moventa::MessageKind kind) override;
    [[nodiscard]] std::string decimalSeparator() const override { return separator; }
    void closeWindow() override { closed = true; }

    // Everything the board shows, for comparing two moments of a game: the controls as Shown
    // describes them, then the boxes shown.
    [[nodiscard]] std::string describe() const;

    // The numbers of the buttons 1..count whose captions are not empty, as shown.
    [[nodiscard]] std::vector<int> numberCaptions(int count) const;
};

// What the board shows.
Shown ShownOn(const Board &board);

// One box as "caption | text | kind", and every box the board has shown so, oldest first.
std::string Box(std::string_view caption, std::string_view text, moventa::MessageKind kind);
std::vector<std::string> Boxes(const Board &board);

// Points the game's main window at a board for the life of a test and back at nothing after.
class Installed
{
public:
    explicit Installed(Board &board);
    ~Installed();
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;
};

} // namespace board

namespace moventa {
// A colour in test messages as its components, "(255, 255, 0)".
void PrintTo(Colour colour, std::ostream *out);
} // namespace moventa

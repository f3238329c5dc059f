// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/board.h"

#include "game/moventa.h"

#include <sstream>
#include <stdexcept>

namespace board {

using moventa::SettingsItem;

// Gives the game an in-memory window whose controls are plain values that tests can set and read.
// Installed puts a board into the global pointer moventa::fMoventa, and the game then reaches it
// through the numbered accessors and showMessage. ShownOn copies the visible state into a Shown,
// whose Describe turns it into text, so two looks can be compared as strings. The constructor sets
// the look for the starting settings: 5 numbers with 4 lines, maximum 20 and 3 operators.
Board::Board()
{
    for (int i = 6; i <= moventa::NumberButtonCount; ++i) {
        numbers[i].visible = false;
    }
    for (int i = 5; i <= moventa::SolutionLineCount; ++i) {
        solutionLabels[i].visible = false;
        solutionEdits[i].visible = false;
    }
    answer.enabled = false;
    div.enabled = false;
    // Indexing creates each item's entry. settingsItem and ShownOn look items up with at(), which
    // throws when an entry is missing, so a new menu item must be added to this list as well.
    for (SettingsItem item :
         {SettingsItem::Numbers4, SettingsItem::Numbers5, SettingsItem::Numbers6,
          SettingsItem::Numbers8, SettingsItem::Max10, SettingsItem::Max20, SettingsItem::Max50,
          SettingsItem::Max100, SettingsItem::Operators1, SettingsItem::Operators2,
          SettingsItem::Operators3}) {
        settingsItems[item].checked = item == SettingsItem::Numbers5 ||
                                      item == SettingsItem::Max20 ||
                                      item == SettingsItem::Operators2;
    }
}

namespace {

// Controls are numbered from 1 and slot 0 is unused, so an array of 9 accepts 1 to 8. Any other
// index throws, which makes a test fail at the bad access.
template<typename Control, std::size_t N>
Control &At(std::array<Control, N> &controls, int index)
{
    // The test for less than 1 comes first, so a negative index is caught before the cast would
    // turn it into a huge unsigned value.
    if (index < 1 || static_cast<std::size_t>(index) >= N) {
        throw std::out_of_range("no control numbered " + std::to_string(index));
    }
    return controls[static_cast<std::size_t>(index)];
}

const char *YesNo(bool value)
{
    return value ? "yes" : "no";
}

// A missing colour gets a word of its own, so a background that was cleared reads differently from
// one set to any colour. Yellow, for example, reads rgb(255,255,0).
std::string Describe(const std::optional<moventa::Colour> &colour)
{
    if (!colour) {
        return "standard";
    }
    return "rgb(" + std::to_string(colour->red) + "," + std::to_string(colour->green) + "," +
           std::to_string(colour->blue) + ")";
}

// Ends with a newline like the other line writers, so a difference between two descriptions can be
// traced to one control.
void Describe(std::ostream &out, const std::string &name, const ShownControl &control)
{
    out << name << " caption='" << control.caption << "' enabled=" << YesNo(control.enabled)
        << " visible=" << YesNo(control.visible) << '\n';
}

void Describe(std::ostream &out, const std::string &name, const std::string &text, bool visible,
              const std::optional<moventa::Colour> &background)
{
    out << name << " text='" << text << "' visible=" << YesNo(visible)
        << " background=" << Describe(background) << '\n';
}

} // namespace

moventa::Button &Board::btNumber(int index)
{
    return At(numbers, index);
}

moventa::Label &Board::laSolution(int index)
{
    return At(solutionLabels, index);
}

moventa::TextField &Board::edSolution(int index)
{
    return At(solutionEdits, index);
}

moventa::MenuItem &Board::settingsItem(SettingsItem item)
{
    return settingsItems.at(item);
}

// Stores the look of the board at the moment the box appears along with the message, so a test can
// check what stood behind it even after later changes. The views are copied into strings because
// the caller's text may not outlive the call.
void Board::showMessage(std::string_view caption, std::string_view text, moventa::MessageKind kind)
{
    messages.push_back({std::string(caption), std::string(text), kind, ShownOn(*this).Describe()});
}

// Appends the messages in the order they were shown. Two boards with the same look but different
// messages therefore describe differently.
std::string Board::describe() const
{
    std::string all = ShownOn(*this).Describe();
    for (const Message &m : messages) {
        all += "message " + Box(m.caption, m.text, m.kind) + '\n';
    }
    return all;
}

// Buttons without a caption are skipped, so the list can be shorter than count: captions 3, 5 and
// an empty one give {3, 5}. The index is not checked here, so count must not exceed the number of
// buttons, and std::stoi throws on a caption that does not start with a number.
std::vector<int> Board::numberCaptions(int count) const
{
    std::vector<int> shown;
    for (int i = 1; i <= count; ++i) {
        if (!numbers[i].caption_.empty()) {
            shown.push_back(std::stoi(numbers[i].caption_));
        }
    }
    return shown;
}

std::string Shown::Describe() const
{
    std::ostringstream out;
    for (int i = 1; i <= moventa::NumberButtonCount; ++i) {
        // The qualified name is needed because inside this member function plain Describe finds
        // the member, which hides the free overloads.
        board::Describe(out, "btNumber" + std::to_string(i), numbers[i]);
    }
    for (int i = 1; i <= moventa::SolutionLineCount; ++i) {
        out << "laSolution" << i << " visible=" << YesNo(labelsVisible[i]) << '\n';
        board::Describe(out, "edSolution" + std::to_string(i), lines[i], linesVisible[i],
                        lineBackgrounds[i]);
    }
    board::Describe(out, "edResult", result, resultVisible, resultBackground);
    board::Describe(out, "edCorrect", score, scoreVisible, scoreColour);
    board::Describe(out, "btPlus", plus);
    board::Describe(out, "btMinus", minus);
    board::Describe(out, "btMult", mult);
    board::Describe(out, "btDiv", div);
    board::Describe(out, "btCE", clearEntry);
    board::Describe(out, "btCA", clearAll);
    board::Describe(out, "btAnswer", answer);
    board::Describe(out, "btQuestion", question);
    out << "mSettings enabled=" << YesNo(settingsMenuEnabled) << '\n';
    // Items are written by number from 0, which relies on the SettingsItem values running without
    // gaps up to SettingsItemCount - 1.
    for (int item = 0; item < moventa::SettingsItemCount; ++item) {
        out << "settings item " << item << " checked=" << YesNo(settingsChecked.at(item))
            << " enabled=" << YesNo(settingsEnabled.at(item)) << '\n';
    }
    out << "pnAbout text='" << noticeText << "' visible=" << YesNo(noticeVisible) << '\n';
    out << "closed=" << YesNo(closed) << '\n';
    return out.str();
}

// Everything is copied, so a Shown keeps the look of its moment and does not follow later changes
// to the board. Slot 0 of the numbered arrays keeps its default.
Shown ShownOn(const Board &board)
{
    Shown shown;
    for (int i = 1; i <= moventa::NumberButtonCount; ++i) {
        const Button &button = board.numbers[i];
        shown.numbers[i] = {button.caption_, button.enabled, button.visible};
    }
    // The game has no say over plus, minus, CE and CA: the board keeps them enabled and shown.
    const auto control = [](const Button &button) {
        return ShownControl{button.caption_, button.enabled, button.visible};
    };
    shown.mult = control(board.mult);
    shown.div = control(board.div);
    shown.answer = control(board.answer);
    shown.question = control(board.question);
    shown.settingsMenuEnabled = board.settingsMenu.enabled;
    for (int item = 0; item < moventa::SettingsItemCount; ++item) {
        // at() is needed on the const board, and it throws if a number has no menu item.
        const MenuItem &menuItem = board.settingsItems.at(static_cast<SettingsItem>(item));
        shown.settingsChecked.at(item) = menuItem.checked;
        shown.settingsEnabled.at(item) = menuItem.enabled;
    }
    for (int i = 1; i <= moventa::SolutionLineCount; ++i) {
        shown.lines[i] = board.solutionEdits[i].text_;
        shown.linesVisible[i] = board.solutionEdits[i].visible;
        shown.lineBackgrounds[i] = board.solutionEdits[i].background;
        shown.labelsVisible[i] = board.solutionLabels[i].visible;
    }
    shown.result = board.result.text_;
    shown.resultVisible = board.result.visible;
    shown.resultBackground = board.result.background;
    shown.score = board.correct.text_;
    shown.scoreVisible = board.correct.visible;
    shown.scoreColour = board.correct.background;
    shown.noticeVisible = board.about.visible;
    shown.noticeText = board.about.text_;
    shown.closed = board.closed;
    return shown;
}

// Joins the three parts with bars, so caption A, text B and an error give "A | B | error". Any
// kind other than error or warning reads as information.
std::string Box(std::string_view caption, std::string_view text, moventa::MessageKind kind)
{
    const char *kindName = kind == moventa::MessageKind::Error     ? "error"
                           : kind == moventa::MessageKind::Warning ? "warning"
                                                                   : "information";
    return std::string(caption) + " | " + std::string(text) + " | " + kindName;
}

// One string per message in the order shown, so a test can compare the whole list and catch an
// extra box as well as a missing one.
std::vector<std::string> Boxes(const Board &board)
{
    std::vector<std::string> boxes;
    boxes.reserve(board.messages.size());
    for (const Message &m : board.messages) {
        boxes.push_back(Box(m.caption, m.text, m.kind));
    }
    return boxes;
}

// Only the address is stored, so the board must outlive this object. Declared after the board, it
// is destroyed first and the game is not left pointing at a dead board.
Installed::Installed(Board &board)
{
    moventa::fMoventa = &board;
}

// Sets the pointer to null and does not bring back an earlier board, so two of these objects must
// not overlap.
Installed::~Installed()
{
    moventa::fMoventa = nullptr;
}

} // namespace board

void moventa::PrintTo(Colour colour, std::ostream *out)
{
    *out << '(' << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ')';
}

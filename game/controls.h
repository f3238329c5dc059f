// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the game logic may do to the window's controls, and nothing more. The window implements
// these interfaces over its real widgets; the tests implement them over an in-memory board.
// Every operation takes effect at once; setting a value a control already has changes nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace moventa {

struct Colour
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Colour, Colour) = default;
};

enum class MessageKind { Error, Warning, Information };

class Button
{
public:
    virtual void setCaption(std::string_view caption) = 0;
    [[nodiscard]] virtual std::string caption() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool isEnabled() const = 0;
    virtual void setVisible(bool visible) = 0;

protected:
    ~Button() = default;
};

// A single-line field that the player cannot edit.
class TextField
{
public:
    virtual void setText(std::string_view text) = 0;
    [[nodiscard]] virtual std::string text() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setBackground(Colour colour) = 0;
    // Gives the field the standard background of its kind again.
    virtual void resetBackground() = 0;

protected:
    ~TextField() = default;
};

class Label
{
public:
    virtual void setVisible(bool visible) = 0;

protected:
    ~Label() = default;
};

// A menu item with a check mark that only the code sets, or a whole submenu that the code
// enables and disables.
class MenuItem
{
public:
    virtual void setChecked(bool checked) = 0;
    [[nodiscard]] virtual bool isChecked() const = 0;
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~MenuItem() = default;
};

// The About notice: a small pop-up beside the main window.
class Notice
{
public:
    [[nodiscard]] virtual bool isVisible() const = 0;
    virtual void setText(std::string_view text) = 0;
    virtual void setVisible(bool visible) = 0;

protected:
    ~Notice() = default;
};

// The items of the three settings groups of the "Astellungen" menu.
enum class SettingsItem {
    Numbers4,
    Numbers5,
    Numbers6,
    Numbers8,
    Max10,
    Max20,
    Max50,
    Max100,
    Operators1,
    Operators2,
    Operators3,
};
inline constexpr int SettingsItemCount = static_cast<int>(SettingsItem::Operators3) + 1;

// The window's numbered controls: number buttons 1..NumberButtonCount, and one solution line for
// each step between them, 1..SolutionLineCount.
inline constexpr int NumberButtonCount = 8;
inline constexpr int SolutionLineCount = NumberButtonCount - 1;

// The main window as the game logic sees it: the controls it addresses by name, the modal
// message box, the user's decimal separator and the window's own close command.
class Form
{
public:
    virtual Button &btNumber(int index) = 0;      // btNumber1 .. btNumber8
    virtual Label &laSolution(int index) = 0;     // laSolution1 .. laSolution7
    virtual TextField &edSolution(int index) = 0; // edSolution1 .. edSolution7
    virtual TextField &edResult() = 0;
    virtual TextField &edCorrect() = 0;
    virtual Button &btQuestion() = 0;
    virtual Button &btAnswer() = 0;
    virtual Button &btMult() = 0;
    virtual Button &btDiv() = 0;
    virtual MenuItem &mSettings() = 0;
    virtual MenuItem &settingsItem(SettingsItem item) = 0;
    virtual Notice &pnAbout() = 0;

    // A modal box with one OK button; returns once the player has closed it.
    virtual void showMessage(std::string_view caption, std::string_view text, MessageKind kind) = 0;
    // The decimal separator of the user's regional settings.
    [[nodiscard]] virtual std::string decimalSeparator() const = 0;
    // Closes the main window, which ends the program.
    virtual void closeWindow() = 0;

protected:
    ~Form() = default;
};

} // namespace moventa

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The controls of controls.h over the real Qt widgets, and the main window as the game logic
// sees it. Texts cross between the two sides as UTF-8.

#include "game/controls.h"

#include <QIcon>
#include <QPalette>
#include <QString>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace moventa {

class AboutNotice;

class QtButton final : public Button
{
public:
    explicit QtButton(QPushButton *button) : m_button(button) {}

    void setCaption(std::string_view caption) override;
    [[nodiscard]] std::string caption() const override;
    void setEnabled(bool enabled) override;
    [[nodiscard]] bool isEnabled() const override;
    void setVisible(bool visible) override;

private:
    QPushButton *m_button = nullptr;
};

// Told of every write of the game to a field as it happens, also of a text that the field holds
// already (which the field itself does not report).
class FieldWatcher
{
public:
    virtual void textWritten(QLineEdit *field) = 0;
    // The colour given, or none when the standard background was given back.
    virtual void backgroundSet(QLineEdit *field, std::optional<Colour> colour) = 0;

protected:
    ~FieldWatcher() = default;
};

// The background is the palette's Base colour, with black text on it; the reset gives the field
// the palette it had from the layout, and with it the standard background and text of a field. (A
// style sheet changed at run time would also lose the face that the field inherits from the
// window.)
class QtTextField final : public TextField
{
public:
    explicit QtTextField(QLineEdit *field);

    void setText(std::string_view text) override;
    [[nodiscard]] std::string text() const override;
    void setVisible(bool visible) override;
    void setBackground(Colour colour) override;
    void resetBackground() override;
    void setWatcher(FieldWatcher *watcher) { m_watcher = watcher; }

private:
    QLineEdit *m_field = nullptr;
    QPalette m_standard;
    FieldWatcher *m_watcher = nullptr;
};

class QtLabel final : public Label
{
public:
    explicit QtLabel(QLabel *label) : m_label(label) {}

    void setVisible(bool visible) override;

private:
    QLabel *m_label = nullptr;
};

// A menu item, or a whole submenu through the action that opens it.
class QtMenuItem final : public MenuItem
{
public:
    explicit QtMenuItem(QAction *action) : m_action(action) {}

    void setChecked(bool checked) override;
    [[nodiscard]] bool isChecked() const override;
    void setEnabled(bool enabled) override;

private:
    QAction *m_action = nullptr;
};

class QtNotice final : public Notice
{
public:
    explicit QtNotice(AboutNotice *notice) : m_notice(notice) {}

    [[nodiscard]] bool isVisible() const override;
    void setText(std::string_view text) override;
    void setVisible(bool visible) override;

private:
    AboutNotice *m_notice = nullptr;
};

// The widgets of a window that the game logic reaches, numbered controls in order from number 1.
struct FormWidgets
{
    QWidget *window = nullptr; // parent of the message boxes, and what closeWindow() closes
    std::array<QPushButton *, NumberButtonCount> numbers{};
    std::array<QLabel *, SolutionLineCount> solutionLabels{};
    std::array<QLineEdit *, SolutionLineCount> solutionEdits{};
    QLineEdit *result = nullptr;
    QLineEdit *correct = nullptr;
    QPushButton *question = nullptr;
    QPushButton *answer = nullptr;
    QPushButton *mult = nullptr;
    QPushButton *div = nullptr;
    QAction *settingsMenu = nullptr; // the action that opens the settings menu
    std::array<QAction *, SettingsItemCount> settingsItems{}; // in the order of SettingsItem
    AboutNotice *about = nullptr;
};

// The Form of the game logic over a window's real widgets, each adapter bound to its widget
// when the form is made.
class QtForm final : public Form
{
public:
    explicit QtForm(const FormWidgets &widgets);
    QtForm(const QtForm &) = delete;
    QtForm &operator=(const QtForm &) = delete;

    Button &btNumber(int index) override { return m_numbers.at(index - 1); }
    Label &laSolution(int index) override { return m_solutionLabels.at(index - 1); }
    TextField &edSolution(int index) override { return m_solutionEdits.at(index - 1); }
    TextField &edResult() override { return m_result; }
    TextField &edCorrect() override { return m_correct; }
    Button &btQuestion() override { return m_question; }
    Button &btAnswer() override { return m_answer; }
    Button &btMult() override { return m_mult; }
    Button &btDiv() override { return m_div; }
    MenuItem &mSettings() override { return m_settingsMenu; }
    MenuItem &settingsItem(SettingsItem item) override
    {
        return m_settingsItems.at(static_cast<std::size_t>(item));
    }
    Notice &pnAbout() override { return m_about; }

    void showMessage(std::string_view caption, std::string_view text, MessageKind kind) override;
    [[nodiscard]] std::string decimalSeparator() const override;
    void closeWindow() override;

    // Tells watcher of every write to the solution lines and the score field, from now on.
    void watchFields(FieldWatcher &watcher);

private:
    QWidget *m_window;
    std::array<QtButton, NumberButtonCount> m_numbers;
    std::array<QtLabel, SolutionLineCount> m_solutionLabels;
    std::array<QtTextField, SolutionLineCount> m_solutionEdits;
    QtTextField m_result;
    QtTextField m_correct;
    QtButton m_question;
    QtButton m_answer;
    QtButton m_mult;
    QtButton m_div;
    QtMenuItem m_settingsMenu;
    std::array<QtMenuItem, SettingsItemCount> m_settingsItems;
    QtNotice m_about;
    // The icon of the message boxes' OK button, as the style gave it to the first box.
    QIcon m_okIcon;
};

} // namespace moventa

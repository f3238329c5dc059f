#pragma once

// The controls of controls.h over the real Qt widgets, and the main window as the game logic
// sees it. Texts cross between the two sides as UTF-8.

#include "game/controls.h"

#include <QPalette>
#include <QString>
#include <array>

class AboutNotice;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace moventa {

class QtButton final : public Button
{
public:
    QtButton() = default;
    explicit QtButton(QPushButton *button) : m_button(button) {}

    void setCaption(std::string_view caption) override;
    [[nodiscard]] std::string caption() const override;
    void setEnabled(bool enabled) override;
    [[nodiscard]] bool isEnabled() const override;
    void setVisible(bool visible) override;

private:
    QPushButton *m_button = nullptr;
};

// The background is the palette's Base colour, with black text on it; the reset gives the field
// the palette it had from the layout, and with it the standard background and text of a field. (A
// style sheet changed at run time would also lose the face that the field inherits from the
// window.)
class QtTextField final : public TextField
{
public:
    QtTextField() = default;
    explicit QtTextField(QLineEdit *field);

    void setText(std::string_view text) override;
    [[nodiscard]] std::string text() const override;
    void setVisible(bool visible) override;
    void setBackground(Colour colour) override;
    void resetBackground() override;

private:
    QLineEdit *m_field = nullptr;
    QPalette m_standard;
};

class QtLabel final : public Label
{
public:
    QtLabel() = default;
    explicit QtLabel(QLabel *label) : m_label(label) {}

    void setVisible(bool visible) override;

private:
    QLabel *m_label = nullptr;
};

// A menu item, or a whole submenu through the action that opens it.
class QtMenuItem final : public MenuItem
{
public:
    QtMenuItem() = default;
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
    QtNotice() = default;
    explicit QtNotice(AboutNotice *notice) : m_notice(notice) {}

    [[nodiscard]] bool isVisible() const override;
    void setText(std::string_view text) override;
    void setVisible(bool visible) override;

private:
    AboutNotice *m_notice = nullptr;
};

inline constexpr int SettingsItemCount = static_cast<int>(SettingsItem::Operators3) + 1;

// The Form of the game logic over a window's real controls. The window binds the adapters once
// its layout is loaded; until then no operation may be called.
class QtForm : public Form
{
public:
    QtForm(const QtForm &) = delete;
    QtForm &operator=(const QtForm &) = delete;

    Button &btNumber(int index) override { return m_numbers.at(index); }
    Label &laSolution(int index) override { return m_solutionLabels.at(index); }
    TextField &edSolution(int index) override { return m_solutionEdits.at(index); }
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
    void close() override;

protected:
    QtForm() = default;
    ~QtForm() = default;

    QWidget *m_window = nullptr; // parent of the message boxes; what close() closes
    std::array<QtButton, NumberButtonCount + 1> m_numbers;
    std::array<QtLabel, SolutionLineCount + 1> m_solutionLabels;
    std::array<QtTextField, SolutionLineCount + 1> m_solutionEdits;
    QtTextField m_result;
    QtTextField m_correct;
    QtButton m_question;
    QtButton m_answer;
    QtButton m_mult;
    QtButton m_div;
    QtMenuItem m_settingsMenu;
    std::array<QtMenuItem, SettingsItemCount> m_settingsItems;
    QtNotice m_about;
};

} // namespace moventa

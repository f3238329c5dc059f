// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Random clicks on the real window, the way an impatient player clicks: every button and menu
// item, enabled or not, the About notice, and clicks on the main window while a message box is
// still open. After every click what the player sees is checked against the rules of the game.

#include "tests/support/random_play.h"
#include "tests/window/window_fixture.h"
#include "window/about_notice.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using windowtest::WindowFixture;

// The game's kind of message that a box's icon shows, if any.
std::optional<moventa::MessageKind> KindOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical:
        return moventa::MessageKind::Error;
    case QMessageBox::Warning:
        return moventa::MessageKind::Warning;
    case QMessageBox::Information:
        return moventa::MessageKind::Information;
    default:
        return std::nullopt;
    }
}

// The real window under the player's hands: clicks go through the window system, and every
// message box is answered as it appears.
class WindowHands final : public board::Hands
{
public:
    WindowHands(TfMoventa &window, board::RandomPlayer &player)
        : m_window(window), m_player(player),
          m_standardScore(window.edCorrect->palette().color(QPalette::Base))
    {
        m_buttons = {{"#1", w().btNumber1},  {"#2", w().btNumber2}, {"#3", w().btNumber3},
                     {"#4", w().btNumber4},  {"#5", w().btNumber5}, {"#6", w().btNumber6},
                     {"#7", w().btNumber7},  {"#8", w().btNumber8}, {"+", w().btPlus},
                     {"-", w().btMinus},     {"x", w().btMult},     {":", w().btDiv},
                     {"CE", w().btCE},       {"CA", w().btCA},      {"Léisung", w().btAnswer},
                     {"Fro", w().btQuestion}};
        m_settings = {w().mSettingsNumbers4,   w().mSettingsNumbers5,  w().mSettingsNumbers6,
                      w().mSettingsNumbers8,   w().mSettingsMax10,     w().mSettingsMax20,
                      w().mSettingsMax50,      w().mSettingsMax100,    w().mSettingsOperators1,
                      w().mSettingsOperators2, w().mSettingsOperators3};
        m_lines = {nullptr,         w().edSolution1, w().edSolution2, w().edSolution3,
                   w().edSolution4, w().edSolution5, w().edSolution6, w().edSolution7};
        // Answers every message box as it appears; half of the time the player first clicks the
        // main window behind it, which the box must not let through.
        m_boxTimer.setInterval(0);
        QObject::connect(&m_boxTimer, &QTimer::timeout, [this] { AnswerBox(); });
        m_boxTimer.start();
    }

    [[nodiscard]] board::Shown Look() const override
    {
        board::Shown shown;
        const auto control = [](QPushButton *button) {
            return board::ShownControl{button->text().toStdString(), button->isEnabled(),
                                       button->isVisible()};
        };
        for (int i = 1; i <= moventa::NumberButtonCount; ++i) {
            shown.numbers[i] = control(m_buttons.at(static_cast<std::size_t>(i - 1)).second);
        }
        shown.plus = control(w().btPlus);
        shown.minus = control(w().btMinus);
        shown.mult = control(w().btMult);
        shown.div = control(w().btDiv);
        shown.clearEntry = control(w().btCE);
        shown.clearAll = control(w().btCA);
        shown.answer = control(w().btAnswer);
        shown.question = control(w().btQuestion);
        shown.settingsMenuEnabled = w().mSettings->menuAction()->isEnabled();
        for (std::size_t i = 0; i < m_settings.size(); ++i) {
            shown.settingsChecked.at(i) = m_settings[i]->isChecked();
        }
        for (int i = 1; i <= moventa::SolutionLineCount; ++i) {
            shown.lines[i] = m_lines[i]->text().toStdString();
            shown.linesVisible[i] = m_lines[i]->isVisible();
        }
        shown.result = w().edResult->text().toStdString();
        shown.score = w().edCorrect->text().toStdString();
        if (const QColor base = w().edCorrect->palette().color(QPalette::Base);
            base != m_standardScore) {
            shown.scoreColour = moventa::Colour{static_cast<std::uint8_t>(base.red()),
                                                static_cast<std::uint8_t>(base.green()),
                                                static_cast<std::uint8_t>(base.blue())};
        }
        shown.noticeVisible = w().pnAbout->isVisible();
        return shown;
    }

    [[nodiscard]] const moventa::GameState &State() const override { return w().State; }

    std::vector<board::ShownBox> Click(const std::string &control) override
    {
        m_shown.clear();
        if (const auto button = std::find_if(m_buttons.begin(), m_buttons.end(),
                                             [&](const auto &b) { return b.first == control; });
            button != m_buttons.end()) {
            ClickAt(button->second);
        } else if (control.starts_with("setting")) {
            // The item as the player reaches it: its menu and item enabled.
            QAction *item = m_settings.at(std::stoul(control.substr(7)));
            if (item->isEnabled() && w().mSettings->menuAction()->isEnabled()) {
                item->trigger();
            }
        } else if (control == "NeitSpill") {
            w().mGameNew->trigger();
        } else if (control == "Info") {
            w().mHelpAbout->trigger();
        } else if (control == "notice") {
            ClickAt(w().pnAbout);
        } else {
            ADD_FAILURE() << "no control " << control << " on the window";
        }
        return m_shown;
    }

    [[nodiscard]] std::string Fault() const override { return m_fault; }

private:
    TfMoventa &w() const { return m_window; }

    // A click at the middle of the widget, delivered through its window like the player's.
    static void ClickAt(QWidget *widget)
    {
        QWidget *top = widget->window();
        const QPoint at = widget->mapTo(top, widget->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    }

    void AnswerBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        const std::optional<moventa::MessageKind> kind = KindOf(box->icon());
        if (!kind) {
            m_fault = "a message box whose icon is none of error, warning and information";
        }
        m_shown.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                           kind.value_or(moventa::MessageKind::Information)});
        if (box->buttons().size() != 1 || box->button(QMessageBox::Ok) == nullptr) {
            m_fault = "a message box without exactly one OK button";
        }
        std::mt19937 &random = m_player.random();
        if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
            const std::string before = Look().Describe();
            QPushButton *behind = m_buttons[std::uniform_int_distribution<std::size_t>(
                                                0, m_buttons.size() - 1)(random)]
                                      .second;
            if (behind->isVisible()) {
                ClickAt(behind);
                m_player.Note("(behind the box)");
            }
            // The click goes through the window system, which cppcheck cannot follow.
            // cppcheck-suppress knownConditionTrueFalse
            if (Look().Describe() != before) {
                m_fault = "a click behind an open message box reached the window";
            }
        }
        if (QAbstractButton *ok = box->button(QMessageBox::Ok); ok != nullptr) {
            ClickAt(ok);
        } else {
            box->done(0);
        }
    }

    TfMoventa &m_window;
    board::RandomPlayer &m_player;
    QColor m_standardScore; // the score field's background as the window starts
    std::vector<std::pair<std::string, QPushButton *>> m_buttons;
    std::vector<QAction *> m_settings;
    std::array<QLineEdit *, moventa::SolutionLineCount + 1> m_lines{}; // index 0 unused
    QTimer m_boxTimer;
    std::vector<board::ShownBox> m_shown;
    std::string m_fault;
};

// An impatient player: every control shown, enabled or not, the enabled ones more often.
double WindowWeight(std::string_view control, bool enabled)
{
    if (control.starts_with("setting") || control == "Info" || control == "notice" || !enabled) {
        return 1.0;
    }
    if (control == "NeitSpill") {
        return 0.05;
    }
    if (control[0] == '#') {
        return 8.0;
    }
    return control == "Léisung" || control == "Fro" ? 2.0 : 4.0;
}

class RandomClicksOnTheWindow : public WindowFixture, public ::testing::WithParamInterface<int>
{};

TEST_P(RandomClicksOnTheWindow, NeverBreakARuleOfTheGame)
{
    constexpr int Clicks = 5000;
    board::RandomPlayer player(static_cast<std::uint32_t>(GetParam()), WindowWeight);
    WindowHands hands(*window, player);
    board::RuleChecker rules(QLocale::system().decimalPoint().toStdString());
    const std::string broken = player.Play(hands, rules, Clicks);
    ASSERT_TRUE(broken.empty()) << broken;
    // The clicks reached the ends of puzzles and the message boxes, not only the easy states.
    EXPECT_GT(rules.puzzlesEnded(), 10);
    EXPECT_GT(rules.boxes(), 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicksOnTheWindow, ::testing::Values(1, 2, 3, 4, 5, 6));

} // namespace

// Random clicks on the real window, the way an impatient player clicks: every button and menu
// item, enabled or not, the About notice, and clicks on the main window while a message box is
// still open. After every click what the player sees is checked against the rules of the game.

#include "tests/support/expected_values.h"
#include "tests/window/window_fixture.h"
#include "window/about_notice.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <array>
#include <functional>
#include <random>
#include <sstream>

namespace {

using windowtest::WindowFixture;

QString ExpectedScore(int correct, int questions)
{
    return QString::fromStdString(
        board::ExpectedScore(correct, questions, QLocale::system().decimalPoint().toStdString()));
}

QColor ExpectedColour(int correct, int questions)
{
    const moventa::Colour colour = board::ExpectedScoreColour(correct, questions);
    return {colour.red, colour.green, colour.blue};
}

class HostileClicks
{
public:
    HostileClicks(TfMoventa &window, std::uint32_t seed)
        : m_window(window), m_seed(seed), m_rng(seed)
    {
        m_buttons = {w().btNumber1, w().btNumber2, w().btNumber3, w().btNumber4,
                     w().btNumber5, w().btNumber6, w().btNumber7, w().btNumber8,
                     w().btPlus,    w().btMinus,   w().btMult,    w().btDiv,
                     w().btCE,      w().btCA,      w().btAnswer,  w().btQuestion};
        m_settings = {w().mSettingsNumbers4,   w().mSettingsNumbers5,  w().mSettingsNumbers6,
                      w().mSettingsNumbers8,   w().mSettingsMax10,     w().mSettingsMax20,
                      w().mSettingsMax50,      w().mSettingsMax100,    w().mSettingsOperators1,
                      w().mSettingsOperators2, w().mSettingsOperators3};
        m_lines = {w().edSolution1, w().edSolution2, w().edSolution3, w().edSolution4,
                   w().edSolution5, w().edSolution6, w().edSolution7};
        // Answers every message box as it appears; half of the time the player first clicks the
        // main window behind it, which the box must not let through.
        m_boxes.setInterval(0);
        QObject::connect(&m_boxes, &QTimer::timeout, [this] { AnswerBox(); });
        m_boxes.start();
    }

    // Clicks count times; returns the first rule broken, with the seed and the clicks.
    std::string Run(int count)
    {
        for (int i = 0; i < count; ++i) {
            ClickOnce();
            if (m_broken.empty()) {
                m_broken = CheckRules();
            }
            if (!m_broken.empty()) {
                std::ostringstream out;
                out << m_broken << "\nseed " << m_seed << ", clicks:";
                for (const std::string &click : m_log) {
                    out << ' ' << click;
                }
                return out.str();
            }
        }
        return {};
    }

    int boxes() const { return m_boxCount; }
    int ended() const { return m_ended; }

private:
    TfMoventa &w() const { return m_window; }

    // A click at the middle of the widget, delivered through its window like the player's.
    static void ClickAt(QWidget *widget)
    {
        QWidget *top = widget->window();
        const QPoint at = widget->mapTo(top, widget->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    }

    // The menu item as the player reaches it: its menu and item enabled.
    static bool Reachable(QAction *item, QMenu *menu)
    {
        return item->isEnabled() && menu->menuAction()->isEnabled();
    }

    void ClickOnce()
    {
        std::vector<std::pair<std::string, std::function<void()>>> clicks;
        const std::array names{"#1", "#2", "#3", "#4", "#5", "#6", "#7",      "#8",
                               "+",  "-",  "x",  ":",  "CE", "CA", "Léisung", "Fro"};
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            QPushButton *button = m_buttons[i];
            if (button->isVisible()) {
                // Enabled buttons more often; disabled ones too, which must do nothing.
                const int weight = !button->isEnabled() ? 1 : i < 8 ? 8 : i >= 14 ? 2 : 4;
                for (int k = 0; k < weight; ++k) {
                    clicks.emplace_back(names[i], [button] { ClickAt(button); });
                }
            }
        }
        for (std::size_t i = 0; i < m_settings.size(); ++i) {
            QAction *item = m_settings[i];
            clicks.emplace_back("setting" + std::to_string(i), [this, item] {
                if (Reachable(item, w().mSettings)) {
                    item->trigger();
                }
            });
        }
        if (std::uniform_int_distribution<int>(0, 19)(m_rng) == 0) {
            clicks.emplace_back("NeitSpill", [this] { w().mGameNew->trigger(); });
        }
        clicks.emplace_back("Info", [this] { w().mHelpAbout->trigger(); });
        if (w().pnAbout->isVisible()) {
            clicks.emplace_back("notice", [this] { ClickAt(w().pnAbout); });
        }

        const auto &[name, click] =
            clicks[std::uniform_int_distribution<std::size_t>(0, clicks.size() - 1)(m_rng)];
        m_log.push_back(name);
        m_shown.clear();
        const bool wasOpen = m_open;
        const int usedBefore = w().State.NumbersUsed;
        click();

        if (name == "Fro" && !wasOpen) {
            m_open = true;
            m_settingsMenu = false;
            ++m_questions;
        } else if (name == "Léisung" && wasOpen) {
            EndPuzzle();
        } else if (name == "NeitSpill") {
            m_open = false;
            m_settingsMenu = true;
            m_questions = 0;
            m_correct = 0;
            m_score.clear();
        }
        if (wasOpen && m_open && name[0] == '#' && w().State.NumbersUsed == w().State.NumberCount &&
            usedBefore == w().State.NumberCount - 1) {
            // The last number was used: one verdict, then the score.
            const bool correct = !m_shown.empty() && m_shown.back() == QStringLiteral("Resultat") &&
                                 m_icons.back() == QMessageBox::Information;
            if (m_shown.size() != 1 || m_shown[0] != QStringLiteral("Resultat")) {
                m_broken = "the last number did not bring exactly one verdict box";
            }
            m_correct += correct ? 1 : 0;
            EndPuzzle();
        }
    }

    void EndPuzzle()
    {
        m_open = false;
        ++m_ended;
        m_score = ExpectedScore(m_correct, m_questions);
        m_scoreColour = ExpectedColour(m_correct, m_questions);
    }

    void AnswerBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        ++m_boxCount;
        m_shown.push_back(box->windowTitle());
        m_icons.push_back(box->icon());
        if (box->buttons().size() != 1 || box->button(QMessageBox::Ok) == nullptr) {
            m_broken = "a message box without exactly one OK button";
        }
        if (std::uniform_int_distribution<int>(0, 1)(m_rng) == 1) {
            const std::string before = Screen();
            QPushButton *behind = m_buttons[std::uniform_int_distribution<std::size_t>(
                0, m_buttons.size() - 1)(m_rng)];
            if (behind->isVisible()) {
                ClickAt(behind);
                m_log.emplace_back("(behind the box)");
            }
            // The click goes through the window system, which cppcheck cannot follow.
            // cppcheck-suppress knownConditionTrueFalse
            if (Screen() != before) {
                m_broken = "a click behind an open message box reached the window";
            }
        }
        if (QAbstractButton *ok = box->button(QMessageBox::Ok); ok != nullptr) {
            ClickAt(ok);
        } else {
            box->done(0);
        }
    }

    // What the player sees of the game, for telling whether a click changed anything.
    std::string Screen() const
    {
        std::string all;
        for (QPushButton *button : m_buttons) {
            all += button->text().toStdString() + (button->isEnabled() ? "+" : "-") +
                   (button->isVisible() ? "v" : "h") + "|";
        }
        for (QLineEdit *line : m_lines) {
            all += line->text().toStdString() + "|";
        }
        for (QAction *item : m_settings) {
            all += item->isChecked() ? "1" : "0";
        }
        return all + w().edResult->text().toStdString() + "|" + w().edCorrect->text().toStdString();
    }

    std::string CheckRules() const
    {
        // One check mark in each settings group, matching what the window shows.
        const auto checkedIn = [this](std::size_t from, std::size_t to) {
            int count = 0;
            std::size_t at = from;
            for (std::size_t i = from; i <= to; ++i) {
                if (m_settings[i]->isChecked()) {
                    ++count;
                    at = i;
                }
            }
            return count == 1 ? static_cast<int>(at - from) : -1;
        };
        const int numbers = checkedIn(0, 3);
        const int operators = checkedIn(8, 10);
        if (numbers < 0 || checkedIn(4, 7) < 0 || operators < 0) {
            return "a settings group has not exactly one check mark";
        }
        const int n = std::array{4, 5, 6, 8}[static_cast<std::size_t>(numbers)];
        for (int i = 0; i < 8; ++i) {
            if (m_buttons[static_cast<std::size_t>(i)]->isVisible() != (i < n)) {
                return "the number buttons shown do not match the checked number count";
            }
        }
        for (int i = 0; i < 7; ++i) {
            if (m_lines[static_cast<std::size_t>(i)]->isVisible() != (i < n - 1)) {
                return "the solution lines shown do not match the checked number count";
            }
        }
        if (w().btMult->isEnabled() != (operators >= 1) ||
            w().btDiv->isEnabled() != (operators == 2)) {
            return "x and : do not match the checked operators";
        }
        if (w().mSettings->menuAction()->isEnabled() != m_settingsMenu) {
            return "\"Astellungen\" is usable when it should not be, or the other way";
        }
        if (w().btAnswer->isEnabled() != m_open || w().btQuestion->isEnabled() == m_open) {
            return "\"Léisung\" and \"Fro\" do not match whether a puzzle is open";
        }
        if (w().edCorrect->text() != m_score) {
            return "the score reads '" + w().edCorrect->text().toStdString() + "' instead of '" +
                   m_score.toStdString() + "'";
        }
        if (!m_score.isEmpty() && w().edCorrect->palette().color(QPalette::Base) != m_scoreColour) {
            return "the score's colour does not match it";
        }
        return m_open ? CheckLines(n) : std::string();
    }

    // Completed lines are right, the current line holds what its state says, the rest is empty.
    std::string CheckLines(int n) const
    {
        static const QRegularExpression step(
            QStringLiteral("^(-?\\d+) ([-+x:]) (\\d+) = (-?\\d+)$"));
        const moventa::GameState &s = w().State;
        const int current = s.CurrentLine;
        for (int k = 1; k < current; ++k) {
            const auto match = step.match(m_lines[static_cast<std::size_t>(k - 1)]->text());
            if (!match.hasMatch()) {
                return "line " + std::to_string(k) + " is not a complete step";
            }
            if (board::ApplyStep(match.captured(2)[0].toLatin1(), match.captured(1).toLongLong(),
                                 match.captured(3).toLongLong()) !=
                match.captured(4).toLongLong()) {
                return "line " + std::to_string(k) + " is computed wrong";
            }
        }
        const QString text = m_lines[static_cast<std::size_t>(current - 1)]->text();
        const bool nothing = current == 1 && !s.LeftOperandSet;
        const QRegularExpression expected(nothing         ? QStringLiteral("^$")
                                          : s.OperatorSet ? QStringLiteral("^-?\\d+ [-+x:] $")
                                                          : QStringLiteral("^-?\\d+ $"));
        if (!expected.match(text).hasMatch()) {
            return "the current line reads '" + text.toStdString() + "'";
        }
        for (int k = current + 1; k <= n - 1; ++k) {
            if (!m_lines[static_cast<std::size_t>(k - 1)]->text().isEmpty()) {
                return "line " + std::to_string(k) + " after the current one is not empty";
            }
        }
        return {};
    }

    TfMoventa &m_window;
    std::uint32_t m_seed;
    std::mt19937 m_rng;
    std::vector<QPushButton *> m_buttons;
    std::vector<QAction *> m_settings;
    std::vector<QLineEdit *> m_lines;
    QTimer m_boxes;
    std::vector<std::string> m_log;
    std::vector<QString> m_shown;
    std::vector<QMessageBox::Icon> m_icons;
    std::string m_broken;

    bool m_open = false;
    bool m_settingsMenu = true;
    int m_questions = 0;
    int m_correct = 0;
    QString m_score;
    QColor m_scoreColour;
    int m_boxCount = 0;
    int m_ended = 0;
};

class RandomClicksOnTheWindow : public WindowFixture, public ::testing::WithParamInterface<int>
{};

TEST_P(RandomClicksOnTheWindow, NeverBreakARuleOfTheGame)
{
    constexpr int Clicks = 5000;
    HostileClicks player(*window, static_cast<std::uint32_t>(GetParam()));
    const std::string broken = player.Run(Clicks);
    ASSERT_TRUE(broken.empty()) << broken;
    // The clicks reached the ends of puzzles and the message boxes, not only the easy states.
    EXPECT_GT(player.ended(), 10);
    EXPECT_GT(player.boxes(), 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicksOnTheWindow, ::testing::Values(1, 2, 3, 4, 5, 6));

} // namespace

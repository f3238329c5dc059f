// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window as a screen reader meets it: "Léisung" takes the focus when a puzzle is drawn, with
// the puzzle as its description; each accepted press is heard as the line now reads, each step,
// the revealed chain and the score with the name of its colour in the game's words, the presses
// that do nothing as such; heard here as the accessibility events that announce them (Qt 6.8) or
// show them as notifications (before); and the blue label stays readable on a dark window.

#include "tests/support/puzzle_rules.h"
#include "tests/window/window_fixture.h"
#include "window/screen_reader.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using windowtest::Click;
using windowtest::MessageBoxes;
using windowtest::WindowFixture;

// What a screen reader is told to announce, in order: the texts that the window's announcements
// send, each (before Qt 6.8) as a notification shown with the text as its name.
class Announcements : public QObject
{
public:
    explicit Announcements(TfMoventa &window)
    {
        for (moventa::Announcement *announcement : window.findChildren<moventa::Announcement *>()) {
            connect(announcement, &moventa::Announcement::announced, this,
                    [this, announcement](const QString &text) {
                        heard << (NotificationOf(announcement, text) ? text
                                                                     : QStringLiteral("(unsent)"));
                    });
        }
    }

    QStringList heard;

private:
    static bool NotificationOf(moventa::Announcement *announcement, const QString &text)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        static_cast<void>(announcement);
        static_cast<void>(text);
        return true;
#else
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(announcement);
        return announcement->isVisible() && shown != nullptr &&
               shown->role() == QAccessible::Notification && shown->text(QAccessible::Name) == text;
#endif
    }
};

// The description a button has at the moment it takes the focus.
class DescriptionAtFocus : public QObject
{
public:
    explicit DescriptionAtFocus(QWidget *button) : m_button(button)
    {
        button->installEventFilter(this);
    }

    std::optional<QString> description;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::FocusIn) {
            description = m_button->accessibleDescription();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_button;
};

class ScreenReading : public WindowFixture
{
protected:
    ScreenReading()
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The drawn puzzle as the description should read it, from the Game state.
    [[nodiscard]] QString ExpectedDescription() const
    {
        const moventa::GameState &state = window->State;
        std::vector<int> numbers = DrawnChain().first;
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        for (const int number : numbers) {
            texts << QString::number(number);
        }
        return QStringLiteral("Zuelen: %1. Zilzuel: %2.")
            .arg(texts.join(QStringLiteral(", ")))
            .arg(state.Results[state.NumberCount - 1]);
    }

    void Draw() { Click(window->btQuestion); }
};

// Space on the focused button, as a player without a mouse presses it.
void PressSpace(QWidget *focused)
{
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Space);
}

TEST_F(ScreenReading, LeisungTakesTheFocusWithThePuzzleAsItsDescription)
{
    struct Case
    {
        const char *numbers; // the caption of the "Zuelen" setting
        int count;
    };
    for (const Case &row : {Case{"4", 4}, Case{"5", 5}, Case{"8", 8}}) {
        SCOPED_TRACE(row.numbers);
        ASSERT_TRUE(
            windowtest::Choose(*window, {QStringLiteral("Spill"), QStringLiteral("Neit Spill")}));
        ASSERT_TRUE(
            windowtest::Choose(*window, {QStringLiteral("Astellungen"), QStringLiteral("Zuelen"),
                                         QString::fromUtf8(row.numbers)}));
        window->btQuestion->setFocus();
        DescriptionAtFocus seen(window->btAnswer);

        // Space on "Fro" draws a puzzle; "Léisung" has the focus, its description already set.
        PressSpace(QApplication::focusWidget());
        ASSERT_EQ(window->State.NumberCount, row.count);
        EXPECT_EQ(QApplication::focusWidget(), window->btAnswer);
        EXPECT_EQ(seen.description, ExpectedDescription());
        EXPECT_EQ(window->btAnswer->accessibleDescription(), ExpectedDescription());

        // Space on "Léisung" gives up, and the focus goes back to "Fro", as before.
        PressSpace(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget(), window->btQuestion);

        // A click on "Fro" ends the same way; the next puzzle's description is there first.
        seen.description.reset();
        Draw();
        EXPECT_EQ(QApplication::focusWidget(), window->btAnswer);
        EXPECT_EQ(seen.description, ExpectedDescription());
        Click(window->btAnswer);
    }
}

// Each press is heard as the line now reads, with its label, and each step as it is completed;
// the operators by their names.
TEST_F(ScreenReading, EachPressIsAnnouncedAsItsLineEachStepInWordsAndThenTheScore)
{
    MessageBoxes boxes;
    Draw();
    const auto [numbers, operators] = DrawnChain();
    Announcements announcements(*window);
    PlayChain(numbers, operators);
    QStringList expected{QStringLiteral("1. %1").arg(numbers[0])};
    const QStringList lines = DrawnLines();
    for (int k = 0; k < lines.size(); ++k) {
        const QString left = lines.at(k).section(QLatin1Char(' '), 0, 0);
        expected << QStringLiteral("%1. %2 %3")
                        .arg(k + 1)
                        .arg(moventa::SpokenLine(left),
                             moventa::SpokenLine(QString(QChar(operators.at(k)))));
        // The last step brings the verdict's box, which says it before its own text.
        if (k + 1 < lines.size()) {
            expected << moventa::SpokenLine(lines.at(k));
        }
    }
    expected << QStringLiteral("Richteg Äntwerten: 100 %, gréng");
    EXPECT_EQ(announcements.heard, expected);
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.spoken.at(0), QStringLiteral("%1. %2").arg(moventa::SpokenLine(lines.last()),
                                                               boxes.shown.at(0).text));
}

TEST(SpokenLine, SaysTheOperatorsTheResultAndTheSignsInWords)
{
    const std::pair<const char *, const char *> cases[] = {
        {"3 + 4 = 7", "3 plus 4 ass 7"},
        {"12 - 5 = 7", "12 minus 5 ass 7"},
        {"34 x 3 = 102", "34 mol 3 ass 102"},
        {"189 : 9 = 21", "189 gedeelt duerch 9 ass 21"},
        {"-2 x 3 = -6", "minus 2 mol 3 ass minus 6"},
        {"3 - 5 = -2", "3 minus 5 ass minus 2"},
        {"13 ", "13"},
        {"13 + ", "13 plus"},
        {"", ""},
    };
    for (const auto &[line, spoken] : cases) {
        EXPECT_EQ(moventa::SpokenLine(QString::fromUtf8(line)), QString::fromUtf8(spoken)) << line;
    }
}

TEST_F(ScreenReading, AfterCEOrCATheLineBeingEnteredIsAnnouncedWithItsLabel)
{
    Draw();
    const auto [numbers, operators] = DrawnChain();
    const moventa::GameState &state = window->State;
    const QString first = QString::number(numbers[0]);
    const QString op = moventa::SpokenLine(QString(QChar(operators[0])));
    const QString result = QString::number(state.Results[1]);
    QPushButton *number1 = ButtonShowing(numbers[0]);
    QPushButton *number2 = ButtonShowing(numbers[1]);
    QPushButton *operator1 = OperatorButton(operators[0]);
    QPushButton *operator2 = OperatorButton(operators[1]);
    QPushButton *ce = window->btCE;
    QPushButton *ca = window->btCA;

    struct Step
    {
        std::vector<QPushButton *> clicks;
        QString heard; // the last announcement after the clicks
    };
    const Step steps[] = {
        {{number1, operator1, ce}, QStringLiteral("1. %1").arg(first)},
        {{ce}, QStringLiteral("1.")},
        {{number1, operator1, number2},
         QStringLiteral("%1 %2 %3 ass %4").arg(first, op).arg(numbers[1]).arg(result)},
        {{operator2, ce}, QStringLiteral("2. %1").arg(result)},
        {{ce}, QStringLiteral("1. %1 %2").arg(first, op)},
        {{ca}, QStringLiteral("1.")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.heard.toStdString());
        Announcements announcements(*window);
        for (QPushButton *button : step.clicks) {
            Click(button);
        }
        ASSERT_FALSE(announcements.heard.isEmpty());
        EXPECT_EQ(announcements.heard.back(), step.heard);
    }
}

// A press that does nothing is heard as such, whether the mouse presses the disabled button or a
// screen reader its press action; a press on an enabled button with no puzzle open as well.
TEST_F(ScreenReading, APressThatDoesNothingIsHeardAsSuch)
{
    const auto byMouse = [](QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); };
    const auto byAction = [](QPushButton *button) {
        QAccessibleInterface *pressed = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(pressed, nullptr);
        ASSERT_NE(pressed->actionInterface(), nullptr);
        ASSERT_TRUE(pressed->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    for (const auto &press : {std::function<void(QPushButton *)>(byMouse),
                              std::function<void(QPushButton *)>(byAction)}) {
        Draw();
        const auto [numbers, operators] = DrawnChain();
        QPushButton *first = ButtonShowing(numbers[0]);
        Click(first);
        ASSERT_FALSE(first->isEnabled());
        ASSERT_FALSE(window->btDiv->isEnabled());
        Announcements announcements(*window);
        press(first);
        press(window->btDiv);
        EXPECT_EQ(announcements.heard, (QStringList{QString::fromUtf8(moventa::NumberUsedText),
                                                    QString::fromUtf8(moventa::OperatorOffText)}));
        // Nothing of the game changed.
        EXPECT_EQ(window->edSolution1->text(), QStringLiteral("%1 ").arg(numbers[0]));

        Click(window->btAnswer);
        Announcements after(*window);
        press(ButtonShowing(numbers[1]));
        press(first);
        QTest::qWait(300); // an enabled button's press by its action is animated
        EXPECT_EQ(after.heard, (QStringList{QString::fromUtf8(moventa::NoPuzzleText),
                                            QString::fromUtf8(moventa::NoPuzzleText)}));
    }
}

// A refused press says nothing of its own after the box: "Léisung" takes the focus back with
// the line as it stands as its description, not the puzzle.
TEST_F(ScreenReading, AfterARefusalLeisungTellsTheLineAsItStands)
{
    MessageBoxes boxes;
    Draw();
    const auto [numbers, operators] = DrawnChain();
    Click(ButtonShowing(numbers[0]));
    Announcements announcements(*window);
    Click(ButtonShowing(numbers[1]));
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_TRUE(announcements.heard.isEmpty())
        << announcements.heard.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->btAnswer->accessibleDescription(), QStringLiteral("1. %1").arg(numbers[0]));
}

// Giving up after the generator's own first step: line 1 is written with the text it holds
// already, and is announced all the same, in its place in the chain.
TEST_F(ScreenReading, TheRevealedChainIsAnnouncedLineByLine)
{
    Draw();
    const auto [numbers, operators] = DrawnChain();
    PlayChain({numbers[0], numbers[1]}, operators.substr(0, 1));
    Announcements announcements(*window);
    Click(window->btAnswer);
    QStringList expected;
    for (const QString &line : DrawnLines()) {
        expected << moventa::SpokenLine(line);
    }
    EXPECT_EQ(announcements.heard, expected << QStringLiteral("Richteg Äntwerten: 0 %, rout"));
}

// A wrong last step brings the box that says so, which says the step first; the score and the
// chain that the game reveals then follow, in order.
TEST_F(ScreenReading, AWrongLastStepIsSaidByItsBoxAndTheRevealedChainFollows)
{
    MessageBoxes boxes;
    Draw();
    const std::optional<board::Chain> wrong = board::WrongChain(window->State);
    ASSERT_TRUE(wrong.has_value());
    const std::vector<std::string> steps = board::ChainLines(*wrong);
    Announcements announcements(*window);
    PlayChain(wrong->numbers, wrong->operators);
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.spoken.at(0), QStringLiteral("%1. %2").arg(
                                      moventa::SpokenLine(QString::fromStdString(steps.back())),
                                      boxes.shown.at(0).text));
    QStringList after{QStringLiteral("Richteg Äntwerten: 0 %, rout")};
    for (const QString &line : DrawnLines()) {
        after << moventa::SpokenLine(line);
    }
    ASSERT_GE(announcements.heard.size(), after.size());
    EXPECT_EQ(announcements.heard.mid(announcements.heard.size() - after.size()), after);
    EXPECT_FALSE(
        announcements.heard.contains(moventa::SpokenLine(QString::fromStdString(steps.back()))));
}

TEST_F(ScreenReading, TheScoreIsAnnouncedWithTheNameOfItsColourOnlyForTheScreenReader)
{
    MessageBoxes boxes;
    const QString point = QLocale::system().decimalPoint();
    struct Round
    {
        bool solved;
        QString heard;
        const char *colour;
    };
    const Round rounds[] = {
        {true, QStringLiteral("Richteg Äntwerten: 100 %, gréng"), "gréng"},
        {false, QStringLiteral("Richteg Äntwerten: 50 %, giel"), "giel"},
        {false, QStringLiteral("Richteg Äntwerten: 33%1").arg(point) + QStringLiteral("33 %, rout"),
         "rout"},
    };
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.heard.toStdString());
        Draw();
        Announcements announcements(*window);
        if (round.solved) {
            const auto [numbers, operators] = DrawnChain();
            PlayChain(numbers, operators);
        } else {
            Click(window->btAnswer);
        }
        ASSERT_FALSE(announcements.heard.isEmpty());
        EXPECT_TRUE(announcements.heard.contains(round.heard))
            << announcements.heard.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(window->edCorrect->accessibleDescription(), QString::fromUtf8(round.colour));
        // On screen the score is the number alone.
        EXPECT_FALSE(window->edCorrect->text().contains(QString::fromUtf8(round.colour)));
    }

    // A new game empties the score without a word, and its colour has no name any more.
    Announcements announcements(*window);
    ASSERT_TRUE(
        windowtest::Choose(*window, {QStringLiteral("Spill"), QStringLiteral("Neit Spill")}));
    EXPECT_TRUE(announcements.heard.isEmpty());
    EXPECT_TRUE(window->edCorrect->accessibleDescription().isEmpty());
}

// A screen reader's press reaches a button another way than the mouse: it can come while the
// verdict's box is open, on the number button just used, on an operator, or on CA, which would
// still find the puzzle open. The chain is judged once all the same, and stays on the lines.
TEST_F(ScreenReading, AClickThatComesWhileTheVerdictIsShownChangesNothing)
{
    Draw();
    const auto [numbers, operators] = DrawnChain();
    QPushButton *last = ButtonShowing(numbers.back());
    MessageBoxes boxes;
    bool clicked = false;
    QStringList linesUnderTheBox;
    QTimer press;
    press.setInterval(2);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (!clicked && QApplication::activeModalWidget() != nullptr) {
            clicked = true;
            linesUnderTheBox = Lines();
            Q_EMIT last->clicked();
            Q_EMIT window->btPlus->clicked();
            Q_EMIT window->btCA->clicked();
        }
    });
    press.start();
    PlayChain(numbers, operators);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(window->edCorrect->text(), QStringLiteral("100 %"));
    EXPECT_EQ(window->State.CorrectCount, 1);
    EXPECT_EQ(Lines(), linesUnderTheBox);
    EXPECT_FALSE(linesUnderTheBox.value(0).isEmpty());
}

// The window's background under a palette, with the label's text colours of a theme of that
// brightness.
QPalette PaletteOn(const QColor &window)
{
    QPalette palette(window);
    const bool dark = moventa::Luminance(window) < 0.2;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, dark ? Qt::white : Qt::black);
    }
    return palette;
}

class PaletteScope
{
public:
    explicit PaletteScope(const QPalette &palette) : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(m_saved); }
    PaletteScope(const PaletteScope &) = delete;
    PaletteScope &operator=(const PaletteScope &) = delete;

private:
    QPalette m_saved;
};

QColor ScoreLabelColour(const TfMoventa &window)
{
    return window.Label4->palette().color(QPalette::Active, QPalette::WindowText);
}

// A screen reader asks for the place of every offset of the rules text, up to the one after its
// last character, where a cursor at the end stands: each is told, and the toolkit is asked for no
// place outside the text.
TEST_F(ScreenReading, TheRulesTextTellsThePlaceOfEachOffsetUpToItsEnd)
{
    QAccessibleInterface *rules = QAccessible::queryAccessibleInterface(window->memoRules);
    ASSERT_NE(rules, nullptr);
    QAccessibleTextInterface *text = rules->textInterface();
    ASSERT_NE(text, nullptr);
    QRect end;
    QStringList said;
    {
        windowtest::ToolkitLines toolkit;
        for (int offset = 0; offset <= text->characterCount(); ++offset) {
            end = text->characterRect(offset);
        }
        said = toolkit.lines;
    }
    EXPECT_EQ(said, QStringList());
    EXPECT_TRUE(rules->rect().contains(end.topLeft()))
        << "the end at " << end.x() << "," << end.y();
}

// Light windows keep the layout's blue; dark ones (Adwaita dark's, a Qt dark palette's, Breeze
// Dark's, black) get the least lighter blue of the same hue that reaches 4.5:1 on them.
TEST(ScoreLabel, StaysBlueAndReadableOnLightAndDarkWindows)
{
    struct Case
    {
        QColor window;
        bool keepsStoredBlue;
    };
    const Case cases[] = {
        {QColor(255, 255, 255), true}, {QColor(239, 239, 239), true}, {QColor(246, 245, 244), true},
        {QColor(53, 53, 53), false},   {QColor(50, 50, 50), false},   {QColor(49, 54, 59), false},
        {QColor(0, 0, 0), false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.window.name().toStdString());
        const PaletteScope scope(PaletteOn(row.window));
        TfMoventa window;
        const QColor blue = ScoreLabelColour(window);
        if (row.keepsStoredBlue) {
            EXPECT_EQ(blue, windowtest::ScoreLabelBlue);
            continue;
        }
        EXPECT_EQ(blue.hsvHue(), 240);
        EXPECT_EQ(blue.blue(), 255);
        EXPECT_EQ(blue.red(), blue.green());
        EXPECT_GE(moventa::Contrast(blue, row.window), moventa::ReadableContrast);
        // The least lighter one: a step less light would not reach it.
        const QColor darker(blue.red() - 2, blue.green() - 2, 255);
        EXPECT_LT(moventa::Contrast(darker, row.window), moventa::ReadableContrast);
        // Every state of the label has the same colour.
        EXPECT_EQ(window.Label4->palette().color(QPalette::Disabled, QPalette::WindowText), blue);
    }
}

// The desktop switches between light and dark while the game runs: the window's new palette
// reaches every widget. (Under a test without an event loop the toolkit holds a new palette of the
// application back, so the window is given it here.)
TEST(ScoreLabel, FollowsAChangeOfThePaletteWhileTheGameRuns)
{
    TfMoventa window;
    const QPalette light = window.palette();
    ASSERT_GE(moventa::Luminance(light.color(QPalette::Window)), 0.5)
        << "the toolkit's own palette is a light one";
    EXPECT_EQ(ScoreLabelColour(window), windowtest::ScoreLabelBlue);
    window.setPalette(PaletteOn(QColor(50, 50, 50)));
    EXPECT_GE(moventa::Contrast(ScoreLabelColour(window), QColor(50, 50, 50)),
              moventa::ReadableContrast);
    window.setPalette(light);
    EXPECT_EQ(ScoreLabelColour(window), windowtest::ScoreLabelBlue);
}

} // namespace

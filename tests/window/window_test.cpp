// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window's frame and keyboard, the settings menu's check marks, the About notice and the
// ways the program ends.

#include "game/version.h"
#include "tests/support/settings_cases.h"
#include "tests/window/window_fixture.h"
#include "window/about_notice.h"
#include "window/screen_fit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>

namespace {

using windowtest::Choose;
using windowtest::Click;
using windowtest::MessageBoxes;
using windowtest::PixelOf;
using windowtest::WindowFixture;

// Adds nothing to the fixture but a suite name; each test still gets a window of its own.
class Window : public WindowFixture
{};

// The length that a window manager's frame leaves the window along one side of the screen: the
// whole frame, the longest that the toolkit's rounding of it allows, lies within the screen, and
// the window is as long as that leaves.
TEST(FrameOnTheScreen, WindowAsLongAsTheWholeFrameAllows)
{
    struct Case
    {
        const char *what;
        int available, before, after; // the toolkit's pixels
        double factor;
        int expected;
    };
    const Case cases[] = {
        // openbox's title bar of 28 px and border of 5 px at 144 ppi on a 768 px screen: 612.5
        // would be rounded up to 613, whose 736 screen pixels end below the screen.
        {"openbox's 28 + 5 px at 1.2", 640, 23, 4, 1.2, 612},
        {"openbox's 26 + 5 px at 1.2", 640, 22, 4, 1.2, 614},
        {"the width beside a 1 px border at 1.2", 1138, 1, 1, 1.2, 1136},
        {"unscaled", 768, 28, 5, 1.0, 735},
        {"twice", 540, 13, 3, 2.0, 524},
        {"no frame at 1.25", 614, 0, 0, 1.25, 614},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(moventa::LengthWithinFrame(c.available, c.before, c.after, c.factor), c.expected)
            << c.what;
    }
}

TEST_F(Window, ClientAreaBelowTheMenuBarAndFirstPlace)
{
    EXPECT_EQ(window->windowTitle(), "Moventa");
    EXPECT_EQ(window->centralWidget()->size(), QSize(824, 657));
    // bottom() is the last row inside the bar, so the client area starts one further down: a bar
    // 22 high at y 0 has bottom 21, and the client area's y is 22.
    EXPECT_EQ(window->centralWidget()->y(), window->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window->menuBar()->y(), 0);
    EXPECT_EQ(window->pos(), QPoint(202, 24));
}

TEST_F(Window, MinimiseAndCloseButNoMaximise)
{
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    // Equal minimum and maximum sizes would fix the window's size, even with the flags above in
    // place.
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the frame stays sizeable";
}

TEST_F(Window, ResizingMovesNoControl)
{
    std::map<QString, QRect> before;
    // Only direct children are compared, since the geometry of a nested widget is relative to its
    // parent and would not show the parent moving.
    const auto controls =
        window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        before[control->objectName()] = control->geometry();
    }
    // One size is larger than the 824 by 657 client area both ways, one is smaller both ways, and
    // one keeps its width.
    for (const QSize size : {QSize(1000, 800), QSize(400, 300), QSize(824, 700)}) {
        window->resize(size);
        // Lets pending layout and resize events run, so that the geometry read next is the settled
        // one.
        QApplication::processEvents();
        for (QWidget *control : controls) {
            EXPECT_EQ(control->geometry(), before[control->objectName()])
                << control->objectName().toStdString() << " at " << size.width() << "x"
                << size.height();
        }
    }
}

TEST_F(Window, TabMovesOnlyBetweenQuestionAndAnswer)
{
    // Keyboard focus exists only in an active window; without this focusWidget() could be null in
    // the checks below.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->btQuestion);
    // Before the first puzzle "Léisung" is disabled and skipped.
    for (int i = 0; i < 3; ++i) {
        // The key goes to whatever has the focus at that moment. With a single enabled stop, Tab
        // wraps round to the same button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->btQuestion);
    }
    // While a puzzle is open "Fro" is disabled and skipped; clicks take no focus elsewhere.
    Click(window->btQuestion);
    // A click on a button that accepted focus from the mouse would move it here, and the loop
    // below would then start from the wrong widget.
    Click(window->btCE);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->btAnswer);
    }
    // With both enabled, "Fro" comes first, then "Léisung", and round again.
    window->btQuestion->setEnabled(true);
    // Enabled directly, not through the game, to have both stops at once. The focus is set by hand
    // so that the round starts at a known button.
    window->btQuestion->setFocus();
    for (const QWidget *next : {window->btAnswer, window->btQuestion, window->btAnswer}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // The loop ends on btAnswer, so one step back must reach btQuestion.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window->btQuestion);
}

// Everything a settings click may change, as the player sees it.
std::map<QString, bool> Marks(const TfMoventa &window)
{
    std::map<QString, bool> marks;
    for (const QAction *action : window.findChildren<QAction *>()) {
        if (action->isCheckable()) {
            marks[action->objectName()] = action->isChecked();
        }
    }
    // isHidden() tells the control's own state, whereas isVisible() would also depend on whether
    // its parents are shown. The suffixes keep the two entries of a control apart in the one map.
    for (const QWidget *control : window.centralWidget()->findChildren<QWidget *>()) {
        marks[control->objectName() + " shown"] = !control->isHidden();
        marks[control->objectName() + " enabled"] = control->isEnabled();
    }
    return marks;
}

TEST_F(Window, CheckMarksFollowTheSettingsCommands)
{
    for (const board::SettingsCase &c : board::SettingsCases) {
        QStringList captions{"Astellungen"};
        captions
            << QString::fromUtf8(c.path.data(), static_cast<qsizetype>(c.path.size())).split(" > ");
        SCOPED_TRACE(captions.join(" > ").toStdString());
        TfMoventa fresh;
        fresh.show();
        ASSERT_TRUE(Choose(fresh, captions));
        const QString checked =
            QString::fromLatin1(c.menuItem.data(), static_cast<qsizetype>(c.menuItem.size()));
        auto *clicked = fresh.findChild<QAction *>(checked);
        ASSERT_NE(clicked, nullptr);
        QString group = checked; // the submenu's name is the item's without its number
        while (group.back().isDigit()) {
            group.chop(1);
        }
        for (QAction *item : fresh.findChild<QMenu *>(group)->actions()) {
            EXPECT_EQ(item->isChecked(), item == clicked) << item->objectName().toStdString();
        }
        EXPECT_EQ(fresh.State.NumberCount, c.numberCount);
        EXPECT_EQ(fresh.State.MaxNumber, c.maxNumber);
        EXPECT_EQ(fresh.State.OperatorCount, c.operatorCount);
        EXPECT_EQ(fresh.State.OperatorChars, c.operatorChars);
        EXPECT_EQ(fresh.btMult->isEnabled(), c.multEnabled);
        EXPECT_EQ(fresh.btDiv->isEnabled(), c.divEnabled);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_EQ(!fresh.findChild<QWidget *>(QStringLiteral("btNumber%1").arg(i))->isHidden(),
                      i <= c.numberCount);
        }
        for (int i = 1; i <= 7; ++i) {
            const bool shown = i < c.numberCount;
            EXPECT_EQ(
                !fresh.findChild<QWidget *>(QStringLiteral("edSolution%1").arg(i))->isHidden(),
                shown);
            EXPECT_EQ(
                !fresh.findChild<QWidget *>(QStringLiteral("laSolution%1").arg(i))->isHidden(),
                shown);
        }

        // The checked item again: nothing at all moves.
        const auto before = Marks(fresh);
        ASSERT_TRUE(Choose(fresh, captions));
        EXPECT_EQ(Marks(fresh), before);
        EXPECT_EQ(fresh.State.NumberCount, c.numberCount);
        EXPECT_EQ(fresh.State.MaxNumber, c.maxNumber);
        EXPECT_EQ(fresh.State.OperatorCount, c.operatorCount);
    }
}

TEST_F(Window, SettingsMenuClosedWhileAPuzzleIsOn)
{
    Click(window->btQuestion);
    EXPECT_FALSE(window->mSettings->menuAction()->isEnabled());
    // Choose gives up at the disabled top menu, so the number count must still be the initial 5.
    EXPECT_FALSE(Choose(*window, {"Astellungen", "Zuelen", "8"}));
    EXPECT_EQ(window->State.NumberCount, 5);
    // Leaving the puzzle opens the settings again, and the same choice that was refused above now
    // takes effect.
    ASSERT_TRUE(Choose(*window, {"Spill", "Neit Spill"}));
    EXPECT_TRUE(window->mSettings->menuAction()->isEnabled());
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Zuelen", "8"}));
    EXPECT_EQ(window->State.NumberCount, 8);
}

// The places on the notice where a click hides it.
enum class NoticePart { Title, Text, Cross, Background };

// Gives a point in the notice's coordinates. The labels are told apart only by their order, title
// first and text second, so a label added before them in the notice would shift both.
QPoint PlaceOf(AboutNotice *notice, NoticePart part)
{
    const auto labels = notice->findChildren<QLabel *>();
    switch (part) {
    case NoticePart::Title:
        return labels.at(0)->geometry().topLeft() + QPoint(8, 6);
    case NoticePart::Text:
        return labels.at(1)->geometry().center();
    case NoticePart::Cross:
        return notice->findChild<QAbstractButton *>()->geometry().center();
    case NoticePart::Background:
        break;
    }
    // Three pixels in from the left and bottom edges. The return stands after the switch so that
    // the function gives a value on every path.
    return {3, notice->height() - 3};
}

TEST_F(Window, InfoShowsAndHidesTheAboutNotice)
{
    AboutNotice *notice = window->pnAbout;
    ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
    // The notice's text and pixels are read only once it is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    const QString text = notice->text();
    EXPECT_NE(text, "Text");
    EXPECT_TRUE(text.startsWith("Moventarium, inspiréiert vun der \"Lurvanel\" "))
        << text.toStdString();
    const QString versionLine = "Versioun " + QString::fromUtf8(moventa::Version) + ", ";
    EXPECT_TRUE(text.contains(versionLine)) << text.toStdString();
    EXPECT_EQ(notice->title(), "Moventa.");
    EXPECT_TRUE(notice->findChildren<QLabel *>().at(0)->font().bold());
    EXPECT_TRUE(notice->findChildren<QLabel *>().at(1)->wordWrap());
    // Samples a point near the bottom left corner, where the notice's plain background is
    // expected.
    EXPECT_EQ(PixelOf(notice, {4, notice->height() - 4}), QColor(255, 255, 220));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Not modal: the game goes on while it is shown.
    Click(window->btQuestion);
    EXPECT_TRUE(window->btAnswer->isEnabled());
    EXPECT_TRUE(notice->isVisible());

    // The menu item works as a switch: chosen while the notice is shown, it hides it.
    ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
    EXPECT_FALSE(notice->isVisible());

    for (const NoticePart part :
         {NoticePart::Title, NoticePart::Text, NoticePart::Cross, NoticePart::Background}) {
        SCOPED_TRACE(static_cast<int>(part));
        ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
        ASSERT_TRUE(notice->isVisible());
        // Hiding and showing again must not alter the text.
        EXPECT_EQ(notice->text(), text);
        // QTest sends the click to exactly the widget it is given, so the widget under the point
        // has to be found first, as a real click would find it. childAt gives null on the bare
        // background, and then the notice itself is clicked.
        QWidget *target = notice->childAt(PlaceOf(notice, part));
        QTest::mouseClick(target != nullptr ? target : notice, Qt::LeftButton, {},
                          (target != nullptr ? target->mapFrom(notice, PlaceOf(notice, part))
                                             : PlaceOf(notice, part)));
        EXPECT_FALSE(notice->isVisible());
    }
}

// The notice is not modal: a step begun before it opens is finished while it is shown, by clicks
// on the window beside it.
using AboutNotice = WindowFixture;

TEST_F(AboutNotice, LeavesTheGameGoingOnBesideIt)
{
    MessageBoxes boxes;
    Click(window->btQuestion);
    const auto [numbers, operators] = DrawnChain();
    Click(ButtonShowing(numbers[0]));
    Click(OperatorButton(operators[0]));
    ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->pnAbout));
    Click(ButtonShowing(numbers[1]));
    EXPECT_EQ(Lines().front(), DrawnLines().front());
    EXPECT_EQ(window->State.ResultCount, 1);
    EXPECT_TRUE(window->pnAbout->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

// Runs the event loop as start-up does, lets the player act once it runs, and gives the status
// that the loop ends with.
template<typename Act>
int RunUntilClosed(TfMoventa &window, Act act)
{
    // Runs once the loop has started; a request to quit made before exec() would have no effect,
    // and the loop would go on until the watchdog.
    QTimer::singleShot(0, &window, act);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the window fails to end the loop within five seconds, the status becomes 99, so the test
    // fails on its comparison with 0 and does not hang.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(5000);
    return QApplication::exec();
}

TEST_F(Window, VerloossenEndsTheProgramWithStatusZero)
{
    Click(window->btQuestion); // a puzzle is open; nothing is asked
    ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
    MessageBoxes boxes;
    const auto leave = [this] { Choose(*window, {"Spill", "Verloossen"}); };
    const int status = RunUntilClosed(*window, leave);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Window, CloseCommandEndsTheProgramWithStatusZero)
{
    Click(window->btQuestion);
    MessageBoxes boxes;
    // close() sends the same close event as the button in the window's frame.
    const int status = RunUntilClosed(*window, [this] { window->close(); });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

// The layout uses no Designer plugin, and loading it maps none into the process.
TEST_F(Window, LoadsNoDesignerPlugin)
{
    // Linux lists here each file mapped into the process, shared libraries and plugins included.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    // Shows that the list was really read; the two checks for absence below would also pass on an
    // empty text.
    EXPECT_TRUE(mapped.contains(QLatin1String("libQt6Widgets"))) << "the maps list libraries";
    EXPECT_FALSE(mapped.contains(QLatin1String("/designer/")));
    EXPECT_FALSE(mapped.contains(QLatin1String("libQt6Quick")));
}

// A layout that start-up must refuse stops the window's creation with an error that names what is
// wrong, and leaves no window behind.
TEST(StartUp, RefusedLayoutStopsCreation)
{
    // Each case gives the constructor a different reason to refuse: a path that does not exist, a
    // layout without one required button, and a file that is no layout.
    const struct
    {
        const char *what;
        QString layout;
        bool exists;
        std::string named; // what the error must name
    } cases[] = {
        {"missing", QStringLiteral(":/NOSUCHLAYOUT"), false, ":/NOSUCHLAYOUT"},
        {"lacking btCA", QStringLiteral(MOVENTA_LAYOUT_WITHOUT_CA), true, "QPushButton btCA"},
        {"not a layout", QStringLiteral(MOVENTA_LAYOUT_NOT_A_LAYOUT), true,
         MOVENTA_LAYOUT_NOT_A_LAYOUT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that the case tests what it says: were a prepared file absent, creation would
        // fail as in the first case and not for its own reason.
        ASSERT_EQ(QFile::exists(c.layout), c.exists);
        try {
            TfMoventa window(c.layout);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "a window from a refused layout";
        } catch (const LayoutError &error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        // Widgets built before the error must be gone too. This works because the test is a plain
        // TEST; the window that the fixture opens would be in this list.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }
}

TEST(StartUp, ProgramWithoutItsLayoutEndsWithAMessageAndFailure)
{
    QProcess program;
    // Started as a separate process, because the exit status and the error output of a whole
    // program are checked here.
    program.start(QStringLiteral(MOVENTA_LAYOUT_PROBE), {QStringLiteral(":/NOSUCHLAYOUT")});
    ASSERT_TRUE(program.waitForFinished(10000));
    // An exception that nobody catches would abort the process and count as a crash, so this tells
    // an orderly end with status 1 from that.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(errors.contains("moventa: the stored layout :/NOSUCHLAYOUT cannot be read"))
        << errors.toStdString();
}

} // namespace

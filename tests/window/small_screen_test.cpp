// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window on a real X display (Xvfb, without a window manager) of the size and scale factor of
// each run, small screens among them: it opens inside the screen's available area, and where that
// area is smaller than the window its client area scrolls, so that every control can be scrolled
// into view and clicked through the X server, as a player does, and a whole puzzle can be played;
// on a screen large enough nothing of it changes. The same holds when the window is shrunk to its
// smallest size. Screenshots of the whole screen are kept in the build tree.

#include "tests/window/window_fixture.h"
#include "tests/window/x_display.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace {

using windowtest::ClientArea;
using windowtest::Device;
using windowtest::Factor;
using windowtest::MessageBoxes;
using windowtest::RunTool;
using windowtest::ShownMessage;
using windowtest::WindowFixture;

constexpr int MotifMaximise = 1 << 4; // MWM_FUNC_MAXIMIZE of the Motif window manager hints

QString ScreenName()
{
    const QSize device = QGuiApplication::primaryScreen()->geometry().size() * Factor();
    return QStringLiteral("%1x%2_%3").arg(device.width()).arg(device.height()).arg(Factor());
}

void Screenshot(const QString &moment)
{
    const QString name = QStringLiteral("small_screen_%1_%2").arg(ScreenName(), moment);
    QApplication::processEvents();
    QTest::qWait(100);
    EXPECT_FALSE(windowtest::Screenshot(name).isNull());
    std::cout << "screenshot " << windowtest::ScreenshotPath(name).toStdString() << '\n';
}

// Moves the pointer there through the X server and presses a mouse button (1 left, 4 and 5 the
// wheel). The server takes the two in order, so the press lands where the pointer went. (Waiting
// for the pointer to move would wait forever when it is already there.)
void PressAt(QPoint global, int button)
{
    const QPoint device = Device(global);
    EXPECT_TRUE(RunTool(QStringLiteral("xdotool"),
                        {"mousemove", QString::number(device.x()), QString::number(device.y()),
                         "click", QString::number(button)})
                    .has_value());
}

// The window's hints to a window manager, as the X server holds them.
struct Hints
{
    QSize minimum;
    QSize maximum;
    std::optional<int> motifFunctions;
};

std::optional<Hints> HintsOf(const QWidget &window)
{
    const std::optional<QString> properties =
        RunTool(QStringLiteral("xprop"),
                {"-id", QString::number(window.winId()), "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS"});
    if (!properties) {
        return std::nullopt;
    }
    const auto size = [&](const char *which) {
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("program specified %1 size: (\\d+) by (\\d+)")
                                   .arg(QLatin1String(which)))
                .match(*properties);
        return found.hasMatch() ? QSize(found.captured(1).toInt(), found.captured(2).toInt())
                                : QSize();
    };
    Hints hints{size("minimum"), size("maximum"), std::nullopt};
    const QRegularExpressionMatch motif =
        QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (\\w+), (\\w+)"))
            .match(*properties);
    if (motif.hasMatch()) {
        bool ok = false;
        const int functions = motif.captured(2).toInt(&ok, 0);
        if (ok) {
            hints.motifFunctions = functions;
        }
    }
    return hints;
}

class SmallScreen : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb")
            << "runs on an X display only";
        std::cout << "screen " << ScreenName().toStdString() << ", available "
                  << Available().width() << "x" << Available().height() << " logical pixels\n";
        ASSERT_NE(Bar(Qt::Horizontal), nullptr);
        ASSERT_NE(Bar(Qt::Vertical), nullptr);
    }

    [[nodiscard]] static QRect Available()
    {
        return QGuiApplication::primaryScreen()->availableGeometry();
    }

    // The part of the client area that the scroll bars leave in view, on the screen.
    [[nodiscard]] QRect View() const
    {
        QRect area = window->centralWidget()->geometry();
        if (Bar(Qt::Vertical)->isVisible()) {
            area.setRight(Bar(Qt::Vertical)->geometry().left() - 1);
        }
        if (Bar(Qt::Horizontal)->isVisible()) {
            area.setBottom(Bar(Qt::Horizontal)->geometry().top() - 1);
        }
        return {window->mapToGlobal(area.topLeft()), area.size()};
    }

    // A part of a control (in its own pixels), on the screen.
    [[nodiscard]] static QRect OnScreen(const QWidget *control, const QRect &part)
    {
        return {control->mapToGlobal(part.topLeft()), part.size()};
    }

    [[nodiscard]] bool Shown(const QWidget *control, const QRect &part) const
    {
        const QRect seen = OnScreen(control, part);
        return View().contains(seen) && QGuiApplication::primaryScreen()->geometry().contains(seen);
    }

    [[nodiscard]] static QStyleOptionSlider OptionOf(const QScrollBar *bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        return option;
    }

    [[nodiscard]] static QRect PartOf(const QScrollBar *bar, QStyle::SubControl part)
    {
        const QStyleOptionSlider option = OptionOf(bar);
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }

    // Clicks a part of a scroll bar through the X server: an arrow, or the trough beside the
    // slider to move a page.
    bool Step(Qt::Orientation orientation, QStyle::SubControl part)
    {
        QScrollBar *bar = Bar(orientation);
        const QRect target = PartOf(bar, part);
        if (!bar->isVisible() || target.isEmpty()) {
            return false;
        }
        const int before = bar->value();
        PressAt(bar->mapToGlobal(target.center()), 1);
        return QTest::qWaitFor([&] { return bar->value() != before; }, 3000);
    }

    // Drags the slider of a scroll bar through the X server until the bar's value lies between
    // lowest and highest.
    bool Drag(Qt::Orientation orientation, int lowest, int highest)
    {
        QScrollBar *bar = Bar(orientation);
        lowest = std::max(lowest, bar->minimum());
        highest = std::min(highest, bar->maximum());
        const auto within = [&] { return bar->value() >= lowest && bar->value() <= highest; };
        if (!bar->isVisible() || lowest > highest) {
            return false;
        }
        for (int tries = 0; tries < 3 && !within(); ++tries) {
            const QRect groove = PartOf(bar, QStyle::SC_ScrollBarGroove);
            const QRect slider = PartOf(bar, QStyle::SC_ScrollBarSlider);
            const bool across = orientation == Qt::Horizontal;
            const int span =
                across ? groove.width() - slider.width() : groove.height() - slider.height();
            const auto pixel = [&](int value) {
                return QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), value, span);
            };
            const int by = pixel((lowest + highest) / 2) - pixel(bar->value());
            const QPoint from = Device(bar->mapToGlobal(slider.center()));
            const QPoint to = Device(
                bar->mapToGlobal(slider.center() + (across ? QPoint(by, 0) : QPoint(0, by))));
            EXPECT_TRUE(RunTool(QStringLiteral("xdotool"),
                                {"mousemove", QString::number(from.x()), QString::number(from.y()),
                                 "mousedown", "1", "mousemove", QString::number(to.x()),
                                 QString::number(to.y()), "mouseup", "1"})
                            .has_value());
            if (QTest::qWaitFor(within, 3000)) {
                break;
            }
        }
        return within();
    }

    // Scrolls with the bars, as a player would, until that part of the control is in view: a
    // page at a time while it is wholly out of view, then by dragging the slider.
    bool ScrollIntoView(const QWidget *control, const QRect &part)
    {
        for (int moves = 0; moves < 50 && !Shown(control, part); ++moves) {
            const QRect seen = OnScreen(control, part);
            const QRect view = View();
            bool moved = false;
            if (seen.bottom() > view.bottom() || seen.top() < view.top()) {
                if (seen.top() > view.bottom()) {
                    moved = Step(Qt::Vertical, QStyle::SC_ScrollBarAddPage);
                } else if (seen.bottom() < view.top()) {
                    moved = Step(Qt::Vertical, QStyle::SC_ScrollBarSubPage);
                } else {
                    const int value = Bar(Qt::Vertical)->value();
                    moved = Drag(Qt::Vertical, value + seen.bottom() - view.bottom(),
                                 value + seen.top() - view.top());
                }
            } else if (seen.left() > view.right()) {
                moved = Step(Qt::Horizontal, QStyle::SC_ScrollBarAddPage);
            } else if (seen.right() < view.left()) {
                moved = Step(Qt::Horizontal, QStyle::SC_ScrollBarSubPage);
            } else {
                const int value = Bar(Qt::Horizontal)->value();
                moved = Drag(Qt::Horizontal, value + seen.right() - view.right(),
                             value + seen.left() - view.left());
            }
            if (!moved) {
                return false;
            }
        }
        return Shown(control, part);
    }

    // Brings the whole control into view; one larger than the view, each of its corners in turn
    // (as large as half the view).
    bool ScrollIntoView(const QWidget *control)
    {
        const QSize view = View().size();
        if (control->width() <= view.width() && control->height() <= view.height()) {
            return ScrollIntoView(control, control->rect());
        }
        const QSize corner = control->size().boundedTo(view / 2);
        const QRect bottomRight(
            {control->width() - corner.width(), control->height() - corner.height()}, corner);
        return ScrollIntoView(control, {{0, 0}, corner}) && ScrollIntoView(control, bottomRight);
    }

    // Brings the button into view and clicks its middle through the X server.
    void ClickSeen(QAbstractButton *button)
    {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(ScrollIntoView(button));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        PressAt(button->mapToGlobal(button->rect().center()), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 3000));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
    }

    // Every button of the client area that is shown and enabled, brought into view and clicked;
    // "Fro" first and "Léisung" last, since they start and end a puzzle.
    void ClickEveryButton()
    {
        MessageBoxes boxes;
        ClickSeen(window->btQuestion);
        for (QAbstractButton *button :
             window->centralWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
            if (button != window->btQuestion && button != window->btAnswer && button->isVisible() &&
                button->isEnabled()) {
                ClickSeen(button);
            }
        }
        ClickSeen(window->btAnswer);
        EXPECT_TRUE(window->btQuestion->isEnabled()) << "the puzzle is closed after Léisung";
        for (QWidget *control :
             window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) {
                EXPECT_TRUE(ScrollIntoView(control)) << control->objectName().toStdString();
            }
        }
    }

    // Draws a puzzle and plays the generator's own chain with clicks on the screen; the score
    // is the given one after it.
    void PlayAPuzzle(const QString &score = QStringLiteral("100 %"))
    {
        MessageBoxes boxes;
        ClickSeen(window->btQuestion);
        const moventa::GameState &state = window->State;
        for (int i = 1; i <= state.NumberCount; ++i) {
            if (i > 1) {
                ClickSeen(OperatorButton(state.StepOperators[i - 1]));
            }
            QPushButton *number = ButtonShowing(state.Numbers[i]);
            ASSERT_NE(number, nullptr) << state.Numbers[i];
            ClickSeen(number);
        }
        ASSERT_EQ(boxes.shown.size(), 1U);
        EXPECT_EQ(boxes.shown.back(), (ShownMessage{"Resultat", "Gudd! Dat ass alles richteg!",
                                                    QMessageBox::Information}));
        EXPECT_EQ(window->edCorrect->text(), score);
        EXPECT_TRUE(ScrollIntoView(window->edSolution1));
        EXPECT_TRUE(ScrollIntoView(window->edCorrect));
    }
};

TEST_F(SmallScreen, OpensInsideTheScreenAndScrollsOnlyWhereItIsCut)
{
    // No largest size: a window manager that maximises the window anyway gets the size it asks.
    const Hints expectedHints{window->minimumSize() * Factor(), QSize(), {}};
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_LE(window->minimumWidth(), 400);
    EXPECT_LE(window->minimumHeight(), 300);
    const std::optional<Hints> hints = HintsOf(*window);
    ASSERT_TRUE(hints.has_value());
    EXPECT_EQ(hints->maximum, expectedHints.maximum) << "the window manager's maximum";
    EXPECT_EQ(hints->minimum, expectedHints.minimum) << "the window manager's minimum";
    ASSERT_TRUE(hints->motifFunctions.has_value());
    EXPECT_EQ(*hints->motifFunctions & MotifMaximise, 0) << "offered to be maximised";

    EXPECT_TRUE(Available().contains(window->frameGeometry())) << window->frameGeometry().y();
    EXPECT_EQ(window->size(), Designed().boundedTo(Available().size()));
    // Each run says whether its screen is too small for the window.
    const QString fit = qEnvironmentVariable("MOVENTA_TEST_WINDOW_FIT");
    ASSERT_TRUE(fit == QLatin1String("cut") || fit == QLatin1String("whole")) << fit.toStdString();
    const bool cut = fit == QLatin1String("cut");
    EXPECT_EQ(cut, Designed().width() > Available().width() ||
                       Designed().height() > Available().height());
    if (cut) {
        EXPECT_TRUE(Bar(Qt::Vertical)->isVisible() || Bar(Qt::Horizontal)->isVisible());
        const QRect view = View();
        EXPECT_EQ(Bar(Qt::Vertical)->maximum(),
                  Bar(Qt::Vertical)->isVisible() ? ClientArea.height() - view.height() : 0);
        EXPECT_EQ(Bar(Qt::Horizontal)->maximum(),
                  Bar(Qt::Horizontal)->isVisible() ? ClientArea.width() - view.width() : 0);
    } else {
        EXPECT_EQ(window->pos(), QPoint(202, 24));
        EXPECT_EQ(window->centralWidget()->size(), ClientArea);
        EXPECT_FALSE(Bar(Qt::Vertical)->isVisible());
        EXPECT_FALSE(Bar(Qt::Horizontal)->isVisible());
        EXPECT_EQ(window->btQuestion->geometry(), windowtest::DesignedPlace("btQuestion"));
    }
    Screenshot(QStringLiteral("opened"));

    // The arrows of the bars move the client area by a line, and back; the wheel over the client
    // area, away from any control, scrolls it.
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar *bar = Bar(orientation);
        if (bar->isVisible()) {
            const int line = std::min(bar->singleStep(), bar->maximum());
            EXPECT_TRUE(Step(orientation, QStyle::SC_ScrollBarAddLine));
            EXPECT_EQ(bar->value(), line);
            EXPECT_EQ(orientation == Qt::Vertical ? window->memoRules->y() : window->memoRules->x(),
                      (orientation == Qt::Vertical ? 8 : 13) - line);
            EXPECT_TRUE(Step(orientation, QStyle::SC_ScrollBarSubLine));
            EXPECT_EQ(bar->value(), 0);
        }
    }
    if (Bar(Qt::Vertical)->isVisible()) {
        const QPoint empty = window->centralWidget()->mapToGlobal(QPoint(5, 350));
        PressAt(empty, 5);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Bar(Qt::Vertical)->value() > 0; }, 3000));
        EXPECT_EQ(window->memoRules->y(), 8 - Bar(Qt::Vertical)->value());
        PressAt(empty, 4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Bar(Qt::Vertical)->value() == 0; }, 3000));
    }
}

TEST_F(SmallScreen, EveryControlCanBeScrolledIntoViewAndClicked)
{
    ClickEveryButton();
}

// The view stays where the player scrolled it when the window takes the keyboard's focus. A
// player at the keyboard draws a puzzle with the space bar on "Fro" and moves on with Tab to
// "Léisung", which is brought into view.
TEST_F(SmallScreen, TheViewStaysWhereScrolledAndFollowsTheKeyboard)
{
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        if (Bar(orientation)->isVisible()) {
            ASSERT_TRUE(Drag(orientation, 0, 0));
        }
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), window->btQuestion);
    QTest::qWait(300);
    EXPECT_EQ(Bar(Qt::Vertical)->value(), 0);
    EXPECT_EQ(Bar(Qt::Horizontal)->value(), 0);
    const bool whole = qEnvironmentVariable("MOVENTA_TEST_WINDOW_FIT") == QLatin1String("whole");
    EXPECT_EQ(Shown(window->btAnswer, window->btAnswer->rect()), whole);

    ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {"key", "space"}).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->btQuestion->isEnabled(); }, 3000))
        << "no puzzle drawn";
    ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {"key", "Tab"}).has_value());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == window->btAnswer; }, 3000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Shown(window->btAnswer, window->btAnswer->rect()); }, 3000));
}

TEST_F(SmallScreen, AWholePuzzleIsPlayedOnTheScreen)
{
    PlayAPuzzle();
    Screenshot(QStringLiteral("played"));
}

// Shrunk through the X server to its smallest size, as by its frame, the window still lets every
// control be reached; given its size again, it shows the whole client area unscrolled.
TEST_F(SmallScreen, ShrunkToItsSmallestSizeEveryControlStaysReachable)
{
    const QSize smallest = window->minimumSize();
    const QSize device = smallest * Factor();
    ASSERT_TRUE(RunTool(QStringLiteral("xdotool"),
                        {"windowsize", "--sync", QString::number(window->winId()),
                         QString::number(device.width()), QString::number(device.height())})
                    .has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == smallest; }, 3000))
        << window->width() << "x" << window->height();
    EXPECT_TRUE(Bar(Qt::Vertical)->isVisible());
    EXPECT_TRUE(Bar(Qt::Horizontal)->isVisible());
    ClickEveryButton();
    PlayAPuzzle(QStringLiteral("50 %")); // after the puzzle given up
    Screenshot(QStringLiteral("smallest"));

    const QSize full = Designed().boundedTo(Available().size());
    ASSERT_TRUE(RunTool(QStringLiteral("xdotool"),
                        {"windowsize", "--sync", QString::number(window->winId()),
                         QString::number(std::lround(full.width() * Factor())),
                         QString::number(std::lround(full.height() * Factor()))})
                    .has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == full; }, 3000));
    if (full == Designed()) {
        EXPECT_FALSE(Bar(Qt::Vertical)->isVisible());
        EXPECT_FALSE(Bar(Qt::Horizontal)->isVisible());
        EXPECT_EQ(window->btQuestion->geometry(), windowtest::DesignedPlace("btQuestion"));
        EXPECT_EQ(window->memoRules->geometry(), windowtest::DesignedPlace("memoRules"));
    }
}

} // namespace

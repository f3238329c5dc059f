// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window in a Wayland session of its own (weston's headless compositor on an output that holds
// the window): asked to maximise, as Qt's own title bar asks for it, the compositor maximises it,
// and the window takes exactly the size that the compositor gives (xdg-shell allows no other),
// with every control where the layout puts it in the top left corner and no scroll bar; made
// normal again, it has its designed size again, in the program and in the compositor's scene.

#include "tests/window/window_fixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

using windowtest::ClientArea;
using windowtest::RunTool;
using windowtest::WindowFixture;

// The size of the part of the program's top-level window that the compositor shows opaque: the
// window's own area, inside Qt's title bar and border.
QSize OpaqueInScene()
{
    const std::optional<QString> scene =
        RunTool(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!scene) {
        return {};
    }
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("role xdg_toplevel[^\\n]*\\n(?:\\t\\t[^\\n]*\\n)*?"
                                          "\\t\\t\\[opaque: \\((\\d+), (\\d+)\\) -> "
                                          "\\((\\d+), (\\d+)\\)\\]"))
            .match(*scene);
    if (!found.hasMatch()) {
        return {};
    }
    return {found.captured(3).toInt() - found.captured(1).toInt(),
            found.captured(4).toInt() - found.captured(2).toInt()};
}

class Wayland : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The test is only added where Qt's Wayland plugin is installed; Qt falling back to its
        // offscreen platform means that the window did not open in the session.
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "wayland")
            << "Qt's Wayland platform did not open in the session";
    }

    // The window as designed: its size, the client area unscrolled, and "Fro" in its place.
    void ExpectDesigned(const QSize &designed) const
    {
        EXPECT_EQ(window->size(), designed);
        EXPECT_EQ(window->centralWidget()->size(), ClientArea);
        EXPECT_FALSE(Bar(Qt::Horizontal)->isVisible());
        EXPECT_FALSE(Bar(Qt::Vertical)->isVisible());
        EXPECT_EQ(window->btQuestion->geometry(), windowtest::DesignedPlace("btQuestion"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return OpaqueInScene() == designed; }, 5000))
            << "in the compositor's scene: " << OpaqueInScene().width() << "x"
            << OpaqueInScene().height();
    }
};

TEST_F(Wayland, MaximisedItTakesTheSizeGivenWithTheControlsInPlace)
{
    const QSize designed = Designed();
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    ExpectDesigned(designed);

    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000))
        << "the compositor did not maximise the window";
    QTest::qWait(500);
    const QSize maximised = window->size();
    EXPECT_GT(maximised.width(), designed.width());
    EXPECT_GT(maximised.height(), designed.height());
    EXPECT_FALSE(Bar(Qt::Horizontal)->isVisible());
    EXPECT_FALSE(Bar(Qt::Vertical)->isVisible());
    EXPECT_EQ(window->btQuestion->geometry(), windowtest::DesignedPlace("btQuestion"));
    EXPECT_EQ(window->memoRules->geometry(), windowtest::DesignedPlace("memoRules"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpaqueInScene() == maximised; }, 5000))
        << "in the compositor's scene: " << OpaqueInScene().width() << "x"
        << OpaqueInScene().height();

    // The window is normal as soon as it asks; it has its size back once the compositor answers.
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window->isMaximized() && window->size() != maximised; }, 5000));
    ExpectDesigned(designed);
}

} // namespace

// The window in a Wayland session of its own (weston's headless compositor on an output that holds
// the window): asked to maximise, as Qt's own title bar asks for it, the compositor maximises it,
// but it keeps its designed size with every control where the layout puts it, in the program and
// in the compositor's scene, instead of a wide empty area with the controls in its corner.

#include "tests/window/window_fixture.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

using windowtest::RunTool;
using windowtest::WindowFixture;

constexpr QSize ClientArea(824, 657);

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
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            return;
        }
        // Qt falls back to its offscreen platform without its Wayland plugin; with the plugin
        // there, the window must have opened in the session.
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqwayland-generic.so");
        if (!QFileInfo::exists(plugin)) {
            GTEST_SKIP() << "needs Qt's Wayland platform plugin (Debian package qt6-wayland)";
        }
        FAIL() << "Qt's Wayland platform did not open, although " << plugin.toStdString()
               << " is there";
    }

    [[nodiscard]] QScrollBar *Bar(const char *name) const
    {
        return window->findChild<QScrollBar *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // The window as designed: its size, the client area unscrolled, and "Fro" in its place.
    void ExpectDesigned(const QSize &designed) const
    {
        EXPECT_EQ(window->size(), designed);
        EXPECT_EQ(window->centralWidget()->size(), ClientArea);
        EXPECT_FALSE(Bar("clientHorizontalScroll")->isVisible());
        EXPECT_FALSE(Bar("clientVerticalScroll")->isVisible());
        EXPECT_EQ(window->btQuestion->geometry(), QRect(717, 616, 94, 31));
        EXPECT_TRUE(QTest::qWaitFor([&] { return OpaqueInScene() == designed; }, 5000))
            << "in the compositor's scene: " << OpaqueInScene().width() << "x"
            << OpaqueInScene().height();
    }
};

TEST_F(Wayland, MaximisedItKeepsItsDesignedSize)
{
    const QSize designed = ClientArea + QSize(0, window->menuBar()->sizeHint().height());
    EXPECT_EQ(window->maximumSize(), designed);
    ExpectDesigned(designed);

    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000))
        << "the compositor did not maximise the window";
    QTest::qWait(500);
    ExpectDesigned(designed);

    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }, 5000));
    ExpectDesigned(designed);
}

} // namespace

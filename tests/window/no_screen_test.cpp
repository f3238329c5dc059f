// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window where the platform started without finding any screen (the framebuffer platform
// where there is no framebuffer device): it is built all the same, at its designed size and first
// place, with nothing to bound it.

#include "tests/window/window_fixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

using windowtest::ClientArea;

TEST(NoScreen, WindowIsBuiltAtItsDesignedSizeAndFirstPlace)
{
    ASSERT_EQ(QGuiApplication::primaryScreen(), nullptr)
        << "the platform " << QGuiApplication::platformName().toStdString() << " found a screen";
    moventa::TfMoventa window;
    // The menu bar as high as the window lays it out at its width.
    const int menuHeight = window.menuBar()->heightForWidth(ClientArea.width());
    EXPECT_EQ(window.size(),
              ClientArea +
                  QSize(0, menuHeight >= 0 ? menuHeight : window.menuBar()->sizeHint().height()));
    EXPECT_EQ(window.pos(), window.property("firstPlace").toPoint());
    // The game itself goes on: a puzzle opens.
    ASSERT_FALSE(window.btAnswer->isEnabled());
    window.btQuestionClick();
    EXPECT_TRUE(window.btAnswer->isEnabled());
}

} // namespace

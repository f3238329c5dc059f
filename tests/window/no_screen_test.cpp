// The window where the platform started without finding any screen (the framebuffer platform
// where there is no framebuffer device): it is built all the same, at its designed size and first
// place, with nothing to bound it.

#include "window/main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(NoScreen, WindowIsBuiltAtItsDesignedSizeAndFirstPlace)
{
    ASSERT_EQ(QGuiApplication::primaryScreen(), nullptr)
        << "the platform " << QGuiApplication::platformName().toStdString() << " found a screen";
    TfMoventa window;
    EXPECT_EQ(window.size(), window.maximumSize());
    EXPECT_EQ(window.pos(), window.property("firstPlace").toPoint());
    // The game itself goes on: a puzzle opens.
    ASSERT_FALSE(window.btAnswer->isEnabled());
    window.btQuestionClick();
    EXPECT_TRUE(window.btAnswer->isEnabled());
}

} // namespace

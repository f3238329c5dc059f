// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The scale settings that start-up leaves for the toolkit: the factor at which the toolkit then
// draws the window (its global factor times the largest screen factor, as Qt combines them), and
// which settings are dropped or bounded with a warning.

#include "tests/support/game_fixture.h"
#include "window/scale_settings.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using moventa::ScaleSettings;
using moventa::ScaleTarget;
using moventa::SettledScale;

// A null pointer stands for a setting that is absent, while "" and " " give a present but blank
// one, so the table can test the two apart.
std::optional<QString> Value(const char *text)
{
    return text != nullptr ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

// How Qt draws under these settings: the factor on the screen with the largest one (the global
// factor times the screen's own factor where one other than 1 is given, or else the resolution
// over 96: QT_FONT_DPI where set, under X11 Xft.dpi where set), and the resolution at which its
// standard font then reaches the screen. Rounding down, Qt takes the whole part of a screen's
// factor (the next one from .75 on, at least 1) and draws its fonts at the rest of it.
struct Drawn
{
    double factor;
    double fontDpi;
};

Drawn DrawnBy(const SettledScale &settled, const ScaleTarget &target)
{
    const ScaleSettings &settings = settled.settings;
    const double global = settings.scaleFactor ? settings.scaleFactor->toDouble() : 1.0;
    double dpi = target.x11 && target.resourceDpi > 0 ? target.resourceDpi : 96.0;
    if (settings.fontDpi) {
        dpi = settings.fontDpi->toDouble();
    }
    double screen = dpi / 96.0;
    double fontDpi = 96.0;
    if (settings.roundDown) {
        const double whole =
            screen - std::floor(screen) >= 0.75 ? std::ceil(screen) : std::floor(screen);
        fontDpi = 96.0 * screen / std::max(1.0, whole);
        screen = std::max(1.0, whole);
    }
    if (settings.screenFactors) {
        const QList<double> factors = moventa::ScreenFactors(*settings.screenFactors).value();
        for (const double factor : factors) {
            screen = std::max(screen, factor == 1.0 ? dpi / 96.0 : factor);
        }
    }
    return {global * screen, fontDpi * global * screen};
}

struct Case
{
    const char *what;
    bool x11;
    int resourceDpi;
    const char *scaleFactor;
    const char *screenFactors;
    const char *fontDpi;
    double drawn;
    double fontDrawn; // the standard font's resolution on the screen; 0: not asked
    int warnings;
};

const Case Cases[] = {
    {"X11 without Xft.dpi", true, 0, nullptr, nullptr, nullptr, 1.0, 96, 0},
    {"X11 at 96 ppi", true, 96, nullptr, nullptr, nullptr, 1.0, 96, 0},
    {"X11 at 108 ppi", true, 108, nullptr, nullptr, nullptr, 1.0, 108, 0},
    {"X11 at 120 ppi", true, 120, nullptr, nullptr, nullptr, 1.0, 120, 0},
    {"X11 at 144 ppi", true, 144, nullptr, nullptr, nullptr, 1.2, 144, 0},
    {"X11 at 168 ppi", true, 168, nullptr, nullptr, nullptr, 1.4, 168, 0},
    {"X11 at 192 ppi", true, 192, nullptr, nullptr, nullptr, 1.6, 192, 0},
    {"X11 at 288 ppi", true, 288, nullptr, nullptr, nullptr, 2.4, 288, 0},
    {"X11 at 72 ppi, as the toolkit draws it", true, 72, nullptr, nullptr, nullptr, 0.75, 72, 0},
    {"X11 at 120 ppi with a factor", true, 120, "1.5", nullptr, nullptr, 1.5, 180, 0},
    {"X11 at 144 ppi with a factor", true, 144, "2", nullptr, nullptr, 2.4, 288, 0},
    {"X11 with a font resolution", true, 96, nullptr, nullptr, "192", 1.6, 192, 0},
    {"X11 with a smaller font resolution", true, 144, nullptr, nullptr, "110", 1.0, 110, 0},
    {"X11 with a screen's factor", true, 120, nullptr, "2", nullptr, 2.0, 0, 0},
    {"X11 with named screens", true, 96, nullptr, "DP-1=1.5;HDMI-1=2;", nullptr, 2.0, 0, 0},
    {"Wayland, whatever the X resources say", false, 192, nullptr, nullptr, nullptr, 1.0, 96, 0},
    {"Wayland with a factor", false, 0, "2", nullptr, nullptr, 2.0, 192, 0},
    {"blank settings", true, 96, " ", "", " ", 1.0, 96, 0},
    {"a factor out of range", true, 96, "9", nullptr, nullptr, 1.0, 96, 1},
    {"a screen without a name", true, 96, nullptr, "=2", nullptr, 1.0, 96, 1},
    {"a screen's factor out of range", true, 96, nullptr, "1;0.1", nullptr, 1.0, 96, 1},
    {"a font resolution that is no whole number", true, 96, nullptr, nullptr, "120.5", 1.0, 96, 1},
    {"every setting out of range", true, 96, "inf", "1e9", "100000", 1.0, 96, 3},
    {"a factor and a screen's beyond the largest", true, 96, "8", "8", nullptr, 8.0, 0, 1},
    {"a factor and a font resolution beyond it", true, 96, "8", nullptr, "480", 8.0, 960, 1},
    {"an X resolution beyond it", true, 100000, nullptr, nullptr, nullptr, 8.0, 960, 1},
    {"an X resolution below the least", true, 1, nullptr, nullptr, nullptr, 0.25, 24, 1},
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.what;
}

class SettledScaleOf : public ::testing::TestWithParam<Case>
{};

TEST_P(SettledScaleOf, DrawsTheWindowAtItsFactor)
{
    const Case &c = GetParam();
    ScaleSettings settings;
    settings.scaleFactor = Value(c.scaleFactor);
    settings.screenFactors = Value(c.screenFactors);
    settings.fontDpi = Value(c.fontDpi);
    const ScaleTarget target{c.x11, c.resourceDpi};
    const SettledScale settled = moventa::SettleScale(settings, target);
    const Drawn drawn = DrawnBy(settled, target);
    EXPECT_NEAR(drawn.factor, c.drawn, 1e-9);
    if (c.fontDrawn > 0) {
        EXPECT_NEAR(drawn.fontDpi, c.fontDrawn, 1e-9);
    }
    EXPECT_EQ(settled.warnings.size(), c.warnings) << settled.warnings.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Settings, SettledScaleOf, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return board::SentenceTestName(info.param.what); });

// Xft.dpi as the toolkit reads it: a whole number, else a decimal rounded; the last line counts.
TEST(XftDpi, ReadsTheResolutionAsTheToolkitDoes)
{
    const struct
    {
        const char *resources;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t120\n", 120},
        {"Xft.dpi: 120.0\n", 120},
        {"Xft.dpi:\t120.0000001", 120},
        {"Xft.dpi: 143.6\nXft.antialias: 1\n", 144},
        {"Xft.antialias: 1\nXft.dpi: 96\nXft.dpi: 144.0\n", 144},
        {"Xft.dpi: 144\nXft.dpi: many\n", 144},
        {"Xft.dpi: -120\n", 0},
        {"Xft.dpi: 1e300\n", 0},
        {"Xft.hinting: 1\n", 0},
        {"", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(moventa::XftDpi(QByteArray(c.resources)), c.dpi) << c.resources;
    }
}

// The platform on which the toolkit starts: the first of its list that can start.
TEST(StartsUnderX11, TakesThePlatformThatTheToolkitStarts)
{
    const struct
    {
        const char *platforms;
        const char *sessionType;
        const char *desktops;
        bool compositor;
        bool x11;
    } cases[] = {
        {"", "", "", false, true},
        {"", "x11", "KDE:plasma", true, true},
        {"", "wayland", "KDE:plasma", true, false},
        {"", "wayland", "KDE:plasma", false, true}, // no compositor: Qt goes on to X11
        {"", "wayland", "GNOME:gnome", true, true},
        {"xcb", "wayland", "KDE", true, true},
        {"XCB", "", "", false, true},
        {" xcb:nograb ", "", "", false, true},
        {"wayland", "", "", true, false},
        {"wayland;xcb", "", "", false, true},
        {"wayland;xcb", "", "", true, false},
        {"Wayland-EGL;xcb", "", "", true, false},
        {"offscreen", "", "", false, false},
        {"wayland", "", "", false, false},
    };
    for (const auto &c : cases) {
        moventa::PlatformChoice choice;
        choice.platforms = QString::fromUtf8(c.platforms);
        choice.sessionType = QString::fromUtf8(c.sessionType);
        choice.desktops = QString::fromUtf8(c.desktops);
        choice.compositor = [&c] { return c.compositor; };
        EXPECT_EQ(moventa::StartsUnderX11(choice), c.x11)
            << "QT_QPA_PLATFORM=\"" << c.platforms << "\" XDG_SESSION_TYPE=" << c.sessionType
            << " desktops " << c.desktops << (c.compositor ? " with" : " without")
            << " a compositor";
    }
}

} // namespace

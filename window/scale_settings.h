// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// How large the window is drawn: the scale settings that the toolkit reads from the environment,
// checked and settled before it starts.
//
// The stored layout was made at 120 pixels per inch: there its sizes are screen pixels. Qt scales
// an X11 program by the desktop's resolution (Xft.dpi) over 96, which would make the window a
// quarter larger than laid out at 120 pixels per inch. Under X11 the window is therefore scaled by
// its own resolution factor instead: 1 from 96 to 120 pixels per inch, the resolution over 120
// above that, and below 96 as Qt scales it. Above 96 pixels per inch the toolkit's standard font
// (menus, message boxes, tooltips) follows the desktop all the same: Qt rounds its own factor
// down to 1 and draws its fonts at the resolution instead, at most at 120 pixels per inch, where
// the resolution factor takes over. An explicit QT_SCALE_FACTOR multiplies on top, and explicit
// screen factors (QT_SCREEN_SCALE_FACTORS) replace the resolution's, as in every Qt program.
// Under Wayland the compositor scales the window, and it stays as Qt draws it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace moventa {

// The scale factors QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS may give, and the range of the
// window's effective factor, all settings together. A quarter of the size is the least that still
// shows the window's texts, eight times the most that any screen needs.
inline constexpr double LeastScaleFactor = 0.25;
inline constexpr double GreatestScaleFactor = 8.0;
// The font resolutions QT_FONT_DPI may give, in pixels per inch: half and five times the usual.
inline constexpr int LeastFontDpi = 48;
inline constexpr int GreatestFontDpi = 480;

// The resolution at which the layout's pixels are the screen's, and the one at which Qt draws
// without scaling.
inline constexpr double LayoutDpi = 120.0;
inline constexpr double UnscaledDpi = 96.0;

// The factor by which the window is drawn under X11 on a desktop of DPI pixels per inch, without
// other settings.
[[nodiscard]] double ResolutionFactor(double dpi);

// The scale settings of the environment as the toolkit would read them (unset: no value).
struct ScaleSettings
{
    std::optional<QString> scaleFactor;   // QT_SCALE_FACTOR
    std::optional<QString> screenFactors; // QT_SCREEN_SCALE_FACTORS
    std::optional<QString> fontDpi;       // QT_FONT_DPI
    // Whether the toolkit rounds its factor of each screen down to a whole number (1 up to 1.75)
    // and draws its fonts at the rest of the resolution, in place of its own rounding.
    bool roundDown = false;
};

// Where the toolkit will draw the window: under X11, with the X resources' resolution (Xft.dpi,
// 0 where none is set), or elsewhere.
struct ScaleTarget
{
    bool x11 = false;
    int resourceDpi = 0;
};

// The settings to start the toolkit with, and one warning for each setting dropped or bounded.
struct SettledScale
{
    ScaleSettings settings;
    QStringList warnings;
};

// Drops each setting that is no sensible value (a factor or a font resolution out of range, not a
// number, infinite), applies the resolution factor and the fonts' resolution under X11, and bounds
// the effective factor as a whole to LeastScaleFactor..GreatestScaleFactor by the global factor.
[[nodiscard]] SettledScale SettleScale(const ScaleSettings &settings, const ScaleTarget &target);

// The factors that QT_SCREEN_SCALE_FACTORS gives, in either of its forms ("1.5;2" by the screens'
// order, or "DP-1=1.5;HDMI-1=2;" by their names), or nothing when an entry is no sensible factor.
[[nodiscard]] std::optional<QList<double>> ScreenFactors(const QString &value);

// The resolution that an X resource database (the text of RESOURCE_MANAGER) gives X11 programs,
// Xft.dpi read as the toolkit reads it: a whole number, or a decimal rounded to the nearest one
// (as some desktops write it, 120.0); the last such line counts. 0 where none is set.
[[nodiscard]] int XftDpi(const QByteArray &resources);

// What decides the platform on which the toolkit starts.
struct PlatformChoice
{
    QString platforms;   // QT_QPA_PLATFORM: the platforms to try, in order
    QString sessionType; // XDG_SESSION_TYPE
    QString desktops;    // XDG_CURRENT_DESKTOP and XDG_SESSION_DESKTOP
    // Whether a Wayland compositor takes connections; asked only where Wayland would be tried.
    std::function<bool()> compositor = [] { return false; };
};

// Whether the toolkit starts its X11 platform (xcb): the first platform of the list that can
// start. Without a list Qt tries Wayland first, then X11, in a Wayland session other than GNOME's,
// and X11 everywhere else. Wayland starts only where a compositor takes the connection; the names
// are read without regard to case, as the toolkit finds its platforms.
[[nodiscard]] bool StartsUnderX11(const PlatformChoice &choice);

// What the environment says of the platform (QT_QPA_PLATFORM, the session's type and desktops),
// with no compositor asked.
[[nodiscard]] PlatformChoice PlatformChoiceOfEnvironment();

// Settles the process's environment before the toolkit starts: reads the settings and, where the
// toolkit will start under X11, the display's resources, writes each warning to standard error
// and leaves the settled values for the toolkit (the rounding as the application's own policy,
// since Qt 6.8 complains of the variable).
void SettleScaleEnvironment();

} // namespace moventa

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the program writes to standard error: every text, named here once, and the one way a line
// is written, after the program's name. The texts are English, for whoever reads a terminal or a
// log; the player meets none of them in the game.

#include <QString>

namespace moventa {

// Every line on standard error begins with the program's name, the toolkit's own lines too.
inline constexpr char ErrorLinePrefix[] = "moventa: ";

// Writes LINE to standard error after the prefix, and flushes it.
void WriteErrorLine(const QString &line);

// A text with its %1, %2, ... filled with VALUES in one pass, so that a value that holds a "%2"
// of its own is taken as it is.
inline QString ErrorArgument(const QString &value)
{
    return value;
}
inline QString ErrorArgument(int value)
{
    return QString::number(value);
}
template<typename... Values>
[[nodiscard]] QString ErrorText(const char *text, const Values &...values)
{
    return QString::fromUtf8(text).arg(ErrorArgument(values)...);
}

// The stored layout.
inline constexpr char LayoutUnreadableText[] = "the stored layout %1 cannot be read: %2";
inline constexpr char LayoutWithoutWindowText[] = "the stored layout %1 holds no main window: %2";
inline constexpr char LayoutLacksText[] = "the stored layout %1 lacks %2";
inline constexpr char LayoutLacksFirstPlaceText[] =
    "the stored layout %1 lacks the window's firstPlace";

// The window system.
inline constexpr char NoDisplayText[] = "cannot open a display: DISPLAY is not set";
inline constexpr char DisplayUnopenedText[] = "cannot open the display \"%1\"";
inline constexpr char CompositorUnreachedText[] = "cannot connect to the Wayland compositor \"%1\"";
inline constexpr char PlatformUnstartedText[] = "cannot start the window system platform \"%1\"";
inline constexpr char NoSuchPlatformText[] = "there is no window system platform \"%1\"";
inline constexpr char InstalledPlatformsText[] = " (there are: %1)";
inline constexpr char NoWindowSystemText[] = "cannot start a window system";
inline constexpr char WindowSystemFailedText[] = "cannot start the window system: %1";
inline constexpr char NoScreenText[] = "the window system platform \"%1\" has no screen";
inline constexpr char TooFewColoursText[] =
    "the screen has a colour depth of %1 bits; the window needs at least %2";
inline constexpr char WindowDestroyedText[] = "the window was destroyed by another program";

// The scale settings.
inline constexpr char SettingIgnoredText[] = "%1=\"%2\" is ignored: %3";
inline constexpr char ScaleFactorRuleText[] = "the scale factor must be a number from %1 to %2";
inline constexpr char ScreenFactorRuleText[] =
    "each screen's factor must be a number from %1 to %2";
inline constexpr char FontDpiRuleText[] =
    "the font resolution must be a whole number from %1 to %2";
inline constexpr char ScaleBoundedText[] =
    "the scale settings together would scale the window by %1; it is scaled by %2 instead";

} // namespace moventa

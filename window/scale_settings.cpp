// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/scale_settings.h"

#include "window/error_lines.h"
#include "window/wayland_decorations.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace moventa {

namespace {

// A scale factor as the toolkit reads one: a finite number, here within the sensible range.
std::optional<double> SensibleFactor(const QString &text)
{
    bool isNumber = false;
    const double factor = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(factor) || factor < LeastScaleFactor ||
        factor > GreatestScaleFactor) {
        return std::nullopt;
    }
    return factor;
}

// A font resolution as the toolkit reads one, a whole number, here within the sensible range.
std::optional<int> SensibleFontDpi(const QString &text)
{
    bool isNumber = false;
    const int dpi = text.trimmed().toInt(&isNumber);
    if (!isNumber || dpi < LeastFontDpi || dpi > GreatestFontDpi) {
        return std::nullopt;
    }
    return dpi;
}

QString Number(double value)
{
    return QString::number(value, 'g', 12);
}

QString Ignored(const char *variable, const QString &value, const QString &rule)
{
    return ErrorText(SettingIgnoredText, QString::fromLatin1(variable), value, rule);
}

// Whether a Wayland compositor takes connections where the toolkit's Wayland platform connects.
bool WaylandCompositorListens()
{
    const int connection = ConnectToCompositor();
    if (connection < 0) {
        return false;
    }
    close(connection);
    return true;
}

// The resolution that the X resources of the display give X11 programs (Xft.dpi on the display's
// default screen, read as the toolkit reads it), or 0 where none is set or the display cannot be
// opened; the toolkit then says why itself.
int ResourceDpi()
{
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> connection(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return 0;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return 0;
    }
    // The resources are read whole, a piece at a time, as the toolkit reads them.
    constexpr uint32_t LongWords = 1U << 16U;
    QByteArray resources;
    for (uint32_t offset = 0;;) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection.get(), 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER,
                             XCB_ATOM_STRING, offset, LongWords);
        const std::unique_ptr<xcb_get_property_reply_t, void (*)(void *)> reply(
            xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
        if (!reply || reply->format != 8) {
            break;
        }
        const int length = xcb_get_property_value_length(reply.get());
        resources.append(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
        if (reply->bytes_after == 0 || length == 0) {
            break;
        }
        offset += static_cast<uint32_t>(length) / 4U;
    }
    return XftDpi(resources);
}

std::optional<QString> Variable(const char *name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

void SetVariable(const char *name, const std::optional<QString> &value)
{
    if (value) {
        qputenv(name, value->toLocal8Bit());
    } else {
        qunsetenv(name);
    }
}

} // namespace

int XftDpi(const QByteArray &resources)
{
    int dpi = 0;
    for (const QByteArray &line : resources.split('\n')) {
        if (!line.startsWith("Xft.dpi:")) {
            continue;
        }
        const QByteArray value = line.mid(8).trimmed();
        bool isNumber = false;
        int read = value.toInt(&isNumber);
        if (!isNumber) {
            const double decimal = value.toDouble(&isNumber);
            isNumber = isNumber && std::isfinite(decimal) && std::abs(decimal) < 1e6;
            read = isNumber ? static_cast<int>(std::lround(decimal)) : 0;
        }
        dpi = isNumber && read > 0 ? read : dpi;
    }
    return dpi;
}

bool StartsUnderX11(const PlatformChoice &choice)
{
    QString platforms = choice.platforms.trimmed();
    if (platforms.isEmpty()) {
        const bool waylandSession = choice.sessionType.trimmed() == u"wayland" &&
                                    !choice.desktops.contains(u"gnome", Qt::CaseInsensitive);
        platforms = waylandSession ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    for (const QString &entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed().toLower();
        if (name.startsWith(u"wayland") && !choice.compositor()) {
            continue; // the toolkit goes on to the next platform
        }
        return name == u"xcb";
    }
    return false;
}

PlatformChoice PlatformChoiceOfEnvironment()
{
    PlatformChoice choice;
    choice.platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    choice.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    choice.desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP") + u':' +
                      qEnvironmentVariable("XDG_SESSION_DESKTOP");
    return choice;
}

double ResolutionFactor(double dpi)
{
    if (dpi < UnscaledDpi) {
        return dpi / UnscaledDpi;
    }
    return std::max(1.0, dpi / LayoutDpi);
}

std::optional<QList<double>> ScreenFactors(const QString &value)
{
    QList<double> factors;
    for (const QString &entry : value.split(u';')) {
        if (entry.trimmed().isEmpty()) {
            continue;
        }
        // A screen named before the last "=", as the toolkit splits the entry.
        const qsizetype equals = entry.lastIndexOf(u'=');
        if (equals == 0) {
            return std::nullopt;
        }
        const std::optional<double> factor =
            SensibleFactor(equals > 0 ? entry.mid(equals + 1) : entry);
        if (!factor) {
            return std::nullopt;
        }
        factors << *factor;
    }
    return factors;
}

SettledScale SettleScale(const ScaleSettings &settings, const ScaleTarget &target)
{
    SettledScale settled;
    const QString factorRule =
        ErrorText(ScaleFactorRuleText, Number(LeastScaleFactor), Number(GreatestScaleFactor));

    // Unset, empty and blank values mean no setting to the toolkit, and need no warning.
    const auto given = [](const std::optional<QString> &value) {
        return value && !value->trimmed().isEmpty();
    };

    std::optional<double> asked;
    if (given(settings.scaleFactor)) {
        asked = SensibleFactor(*settings.scaleFactor);
        if (!asked) {
            settled.warnings << Ignored("QT_SCALE_FACTOR", *settings.scaleFactor, factorRule);
        }
    }

    std::optional<QList<double>> screens;
    if (given(settings.screenFactors)) {
        screens = ScreenFactors(*settings.screenFactors);
        if (screens) {
            settled.settings.screenFactors = settings.screenFactors;
        } else {
            settled.warnings << Ignored("QT_SCREEN_SCALE_FACTORS", *settings.screenFactors,
                                        ErrorText(ScreenFactorRuleText, Number(LeastScaleFactor),
                                                  Number(GreatestScaleFactor)));
        }
    }

    // The resolution by which the toolkit scales each screen that has no factor of its own.
    double dpi = target.x11 && target.resourceDpi > 0 ? target.resourceDpi : UnscaledDpi;
    if (given(settings.fontDpi)) {
        if (const std::optional<int> fontDpi = SensibleFontDpi(*settings.fontDpi)) {
            dpi = *fontDpi;
            settled.settings.fontDpi = settings.fontDpi;
        } else {
            settled.warnings << Ignored("QT_FONT_DPI", *settings.fontDpi,
                                        ErrorText(FontDpiRuleText, LeastFontDpi, GreatestFontDpi));
        }
    }
    // The toolkit's factor of a screen that has none of its own.
    double resolutionScale = dpi / UnscaledDpi;

    // Under X11 the window takes its own resolution factor in place of the toolkit's, unless the
    // screens' factors are given: those replace the resolution's. Above 96 pixels per inch the
    // toolkit rounds its factor down to 1 and draws its fonts at the resolution instead; above
    // 120 its fonts stay at 120 and the resolution factor enlarges them with the rest. Below 96
    // the window is drawn as the toolkit scales it.
    double global = asked.value_or(1.0);
    if (target.x11 && !screens && dpi > UnscaledDpi) {
        settled.settings.roundDown = true;
        if (dpi > LayoutDpi) {
            settled.settings.fontDpi = Number(LayoutDpi);
        }
        resolutionScale = 1.0;
        global *= ResolutionFactor(dpi);
    }

    // The toolkit's factor of each screen: its own factor where one is given (a factor of 1 counts
    // as none), the resolution's where not. The global factor bounds their product.
    double largest = resolutionScale;
    double least = resolutionScale;
    for (const double factor : screens.value_or(QList<double>{})) {
        const double screen = factor == 1.0 ? resolutionScale : factor;
        largest = std::max(largest, screen);
        least = std::min(least, screen);
    }
    if (largest * global > GreatestScaleFactor || least * global < LeastScaleFactor) {
        const bool tooLarge = largest * global > GreatestScaleFactor;
        settled.warnings << ErrorText(ScaleBoundedText,
                                      Number((tooLarge ? largest : least) * global),
                                      Number(tooLarge ? GreatestScaleFactor : LeastScaleFactor));
        global = tooLarge ? GreatestScaleFactor / largest : LeastScaleFactor / least;
    }

    if (asked && global == *asked) {
        settled.settings.scaleFactor = settings.scaleFactor;
    } else if (asked || global != 1.0) {
        settled.settings.scaleFactor = Number(global);
    }
    return settled;
}

void SettleScaleEnvironment()
{
    ScaleSettings settings;
    settings.scaleFactor = Variable("QT_SCALE_FACTOR");
    settings.screenFactors = Variable("QT_SCREEN_SCALE_FACTORS");
    settings.fontDpi = Variable("QT_FONT_DPI");
    ScaleTarget target;
    PlatformChoice choice = PlatformChoiceOfEnvironment();
    choice.compositor = WaylandCompositorListens;
    target.x11 = StartsUnderX11(choice);
    if (target.x11) {
        target.resourceDpi = ResourceDpi();
    }
    const SettledScale settled = SettleScale(settings, target);
    for (const QString &warning : settled.warnings) {
        WriteErrorLine(warning);
    }
    SetVariable("QT_SCALE_FACTOR", settled.settings.scaleFactor);
    SetVariable("QT_SCREEN_SCALE_FACTORS", settled.settings.screenFactors);
    SetVariable("QT_FONT_DPI", settled.settings.fontDpi);
    if (settled.settings.roundDown) {
        qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    }
}

} // namespace moventa

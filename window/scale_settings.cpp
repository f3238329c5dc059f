#include "window/scale_settings.h"

#include <QByteArray>
#include <QByteArrayList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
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
    return QStringLiteral("%1=\"%2\" is ignored: %3").arg(QLatin1String(variable), value, rule);
}

// Whether the toolkit will start its X11 platform (xcb) first. QT_QPA_PLATFORM names the
// platforms to try in order; without it Qt tries Wayland first in a Wayland session other than
// GNOME's, and X11 everywhere else.
bool ToolkitStartsUnderX11()
{
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed();
    if (platforms.isEmpty()) {
        const QString desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP") + u':' +
                                 qEnvironmentVariable("XDG_SESSION_DESKTOP");
        return qEnvironmentVariable("XDG_SESSION_TYPE") != u"wayland" ||
               desktops.contains(u"gnome", Qt::CaseInsensitive);
    }
    return platforms.section(u';', 0, 0).section(u':', 0, 0).trimmed() == u"xcb";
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
    // The resources are a few kilobytes; a megabyte holds every database seen in practice.
    constexpr uint32_t LongWords = 1U << 18U;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection.get(), 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER,
                         XCB_ATOM_STRING, 0, LongWords);
    const std::unique_ptr<xcb_get_property_reply_t, void (*)(void *)> reply(
        xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
    if (!reply || reply->format != 8) {
        return 0;
    }
    const QByteArray resources(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    int dpi = 0;
    for (const QByteArray &line : resources.split('\n')) {
        if (line.startsWith("Xft.dpi:")) {
            bool isNumber = false;
            const int value = line.mid(8).trimmed().toInt(&isNumber);
            dpi = isNumber && value > 0 ? value : dpi;
        }
    }
    return dpi;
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
    const auto factorRule = QStringLiteral("the scale factor must be a number from %1 to %2")
                                .arg(Number(LeastScaleFactor), Number(GreatestScaleFactor));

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
            settled.warnings << Ignored(
                "QT_SCREEN_SCALE_FACTORS", *settings.screenFactors,
                QStringLiteral("each screen's factor must be a number from %1 to %2")
                    .arg(Number(LeastScaleFactor), Number(GreatestScaleFactor)));
        }
    }

    // The resolution by which the toolkit scales each screen that has no factor of its own.
    double dpi = target.x11 && target.resourceDpi > 0 ? target.resourceDpi : UnscaledDpi;
    if (given(settings.fontDpi)) {
        if (const std::optional<int> fontDpi = SensibleFontDpi(*settings.fontDpi)) {
            dpi = *fontDpi;
            settled.settings.fontDpi = settings.fontDpi;
        } else {
            settled.warnings << Ignored(
                "QT_FONT_DPI", *settings.fontDpi,
                QStringLiteral("the font resolution must be a whole number from %1 to %2")
                    .arg(LeastFontDpi)
                    .arg(GreatestFontDpi));
        }
    }
    const double resolutionScale = dpi / UnscaledDpi;

    // Under X11 the window takes its own resolution factor in place of the toolkit's, unless the
    // screens' factors are given: those replace the resolution's.
    double global = asked.value_or(1.0);
    if (target.x11 && !screens) {
        global *= ResolutionFactor(dpi) / resolutionScale;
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
        settled.warnings << QStringLiteral("the scale settings together would scale the window "
                                           "by %1; it is scaled by %2 instead")
                                .arg(Number((tooLarge ? largest : least) * global),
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
    target.x11 = ToolkitStartsUnderX11();
    if (target.x11) {
        target.resourceDpi = ResourceDpi();
    }
    const SettledScale settled = SettleScale(settings, target);
    for (const QString &warning : settled.warnings) {
        std::cerr << "moventa: " << warning.toStdString() << '\n';
    }
    SetVariable("QT_SCALE_FACTOR", settled.settings.scaleFactor);
    SetVariable("QT_SCREEN_SCALE_FACTORS", settled.settings.screenFactors);
    SetVariable("QT_FONT_DPI", settled.settings.fontDpi);
}

} // namespace moventa

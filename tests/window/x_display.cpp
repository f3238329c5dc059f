// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/window/x_display.h"

#include "tests/window/window_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <cmath>

namespace windowtest {

// An unset variable or one that is not a number leaves ok false, which gives 1.0.
double Factor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// Rounds to the nearest pixel, halves away from zero: at a factor of 1.5, 3 becomes 4.5 and then
// 5.
int Device(int logical)
{
    return static_cast<int>(std::lround(logical * Factor()));
}

QPoint Device(QPoint logical)
{
    return {Device(logical.x()), Device(logical.y())};
}

// Position and size are rounded separately, so the far edge can differ from that edge converted by
// itself: at 1.5, x 1 and width 1 give 2 and 2, ending at 4, while Device(2) is 3.
QRect Device(const QRect &logical)
{
    return {Device(logical.x()), Device(logical.y()), Device(logical.width()),
            Device(logical.height())};
}

QString ScreenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(MOVENTA_SCREENSHOTS));
    return QStringLiteral(MOVENTA_SCREENSHOTS "/%1.png").arg(name);
}

QImage Screenshot(const QString &name)
{
    const QString path = ScreenshotPath(name);
    if (!RunTool(QStringLiteral("import"), {"-window", "root", path})) {
        return {};
    }
    return QImage(path);
}

QImage ScreenshotWhen(const QString &name, const std::function<bool(const QImage &)> &holds)
{
    QImage picture;
    // Each attempt overwrites the same file. The result may still be null or fail the condition
    // after the last attempt, so callers must check it again.
    for (int attempt = 0; attempt < 50; ++attempt) {
        picture = Screenshot(name);
        if (!picture.isNull() && holds(picture)) {
            break;
        }
        // Waiting this way keeps Qt's events running, so the test's own windows can repaint
        // between attempts.
        QTest::qWait(100);
    }
    return picture;
}

namespace {

std::optional<QRect> Geometry(const QStringList &window)
{
    const std::optional<QString> info = RunTool(QStringLiteral("xwininfo"), window);
    if (!info) {
        return std::nullopt;
    }
    const auto value = [&](const char *label) {
        // The optional minus covers windows beyond the screen's left or top edge; a label that is
        // not found yields 0.
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(label));
        return pattern.match(*info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

} // namespace

std::optional<QRect> ServerGeometry(const QString &title)
{
    return Geometry({QStringLiteral("-name"), title});
}

std::optional<QRect> ServerGeometry(const QWidget &window)
{
    return Geometry({QStringLiteral("-id"), QString::number(window.winId())});
}

} // namespace windowtest

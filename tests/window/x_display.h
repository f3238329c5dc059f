// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The pictures the window's tests keep in the build tree, and what the tests on a real X display
// (Xvfb, without a window manager) ask of it: Qt's scale factor of the run, screenshots of the
// whole screen, and where the X server has put a window.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace windowtest {

// The factor by which Qt scales the screen in this run (QT_SCALE_FACTOR), 1 without one.
double Factor();

// A length, point or rectangle in the window's logical pixels, in the X server's pixels.
int Device(int logical);
QPoint Device(QPoint logical);
QRect Device(const QRect &logical);

// Where a screenshot of that name is kept; the folder is made when it is missing.
QString ScreenshotPath(const QString &name);

// The whole screen as the X server shows it, saved under the name; a null picture when the
// screenshot tool failed.
QImage Screenshot(const QString &name);

// Takes screenshots until the condition holds on one, for a few seconds at most, and gives the
// last one taken.
QImage ScreenshotWhen(const QString &name, const std::function<bool(const QImage &)> &holds);

// A window's rectangle on the screen in the X server's own pixels, frame included, as xwininfo
// tells it: the top-level window with that title, or the widget's native window.
std::optional<QRect> ServerGeometry(const QString &title);
std::optional<QRect> ServerGeometry(const QWidget &window);

} // namespace windowtest

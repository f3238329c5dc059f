// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Moventa's own icon, for the main window's frame and the task bar.

#include "game/version.h"

#include <QIcon>
#include <QString>

class QWidget;

namespace moventa {

// The name under which the icon is installed into the icon theme, the program's application id.
inline const QString MoventaIconName =
    QString::fromUtf8(moventa::AppId.data(), static_cast<qsizetype>(moventa::AppId.size()));

// The sizes at which window managers, task bars and task switchers show a window's icon.
inline constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64};

// The copy of the icon built into the program, at the sizes a window's icon is shown. The
// desktop's icon theme is not asked: reading its index costs more than the whole window's first
// frame, and its copy of the game's icon is the same drawing.
QIcon MoventaIcon();

// Gives the window the icon once it has painted its first frame, after everything else that is
// waiting by then, so that the first frame does not wait for the icon's pictures. Under X11 the
// window manager then shows the icon; under Wayland the compositor takes the desktop entry's icon
// in any case, and only Qt's own title bar shows the window's.
void SetIconAfterFirstPaint(QWidget &window);

} // namespace moventa

#pragma once

// Moventa's own icon, for the main window's frame and the task bar.

#include <QIcon>
#include <QString>

// The name under which the icon is installed into the icon theme, the program's application id.
inline const QString MoventaIconName = QStringLiteral("lu.moventa.moventa");

// The desktop's icon theme's copy of the icon, or else the copy built into the program, at every
// size it was rendered.
QIcon MoventaIcon();

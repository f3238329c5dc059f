// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/start_up.h"

#include "window/app_icon.h"
#include "window/error_lines.h"

#include <QGuiApplication>
#include <QScreen>

namespace moventa {

namespace {

// The toolkit draws a window into an image of the screen's colour depth, which it has only for
// 15 bits a pixel and more: on a screen of fewer (an X display of 8 bits) it would map the window
// and never paint it, with a warning at each attempt.
constexpr int LeastColourDepth = 15;

} // namespace

Application::Application(int &argc, char **argv) : m_held(argc, argv), m_application(argc, argv)
{
    m_runtimeFolder.restore();
    // A platform may start without finding any screen (the framebuffer platform where there is
    // no framebuffer): there is nowhere to show the window.
    if (QGuiApplication::primaryScreen() == nullptr) {
        EndStartUp(ErrorText(NoScreenText, QGuiApplication::platformName()));
    }
    if (const int depth = QGuiApplication::primaryScreen()->depth(); depth < LeastColourDepth) {
        EndStartUp(ErrorText(TooFewColoursText, depth, LeastColourDepth));
    }
    m_held.release();
    m_application.installNativeEventFilter(&m_watch);
}

int RunMoventa(int &argc, char **argv, const QString &layout)
{
    const Application application(argc, argv);
    // The application id, which names the desktop entry as well as the icon; Wayland compositors
    // take it as the window's app id and find the entry's name and icon by it.
    QGuiApplication::setDesktopFileName(MoventaIconName);
    // The layout is fixed and reads from left to right in every locale. The toolkit would mirror
    // the menu bar, the menus, the message boxes and the fields' alignment when it runs right to
    // left (under a right-to-left translation, or when started with -reverse).
    QApplication::setLayoutDirection(Qt::LeftToRight);
    try {
        TfMoventa window(layout);
        window.show();
        return QApplication::exec();
    } catch (const LayoutError &error) {
        WriteErrorLine(QString::fromStdString(error.what()));
        return 1;
    }
}

} // namespace moventa

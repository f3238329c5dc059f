// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Moventa's own start-up and window, which reports how large the window came out on the screen
// once it is shown, in the screen's pixels, and ends: the factor by which the toolkit draws it,
// the client area below the menu bar, the menu bar, and the pixel size of a face that the layout
// sets (the label "Zuelen:", 17 px in the layout) and of the standard face (the menu bar's).

#include "window/main_window.h"
#include "window/start_up.h"

#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>

int main(int argc, char *argv[])
{
    moventa::Application application(argc, argv);
    moventa::TfMoventa window;
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        const double ratio = window.devicePixelRatioF();
        const auto pixels = [ratio](double logical) { return std::lround(logical * ratio); };
        const QWidget *client = window.centralWidget();
        std::printf("factor %g client %ldx%ld menu %ld face %ld standard %ld window %ldx%ld\n",
                    ratio, pixels(client->width()), pixels(client->height()),
                    pixels(window.mMenu->height()),
                    pixels(QFontInfo(window.Label1->font()).pixelSize()),
                    pixels(QFontInfo(window.mMenu->font()).pixelSize()), pixels(window.width()),
                    pixels(window.height()));
        std::fflush(stdout);
        QApplication::quit();
    });
    return QApplication::exec();
}

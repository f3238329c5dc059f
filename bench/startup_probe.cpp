// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// One start of a main window that ends right after the window's first paint: Moventa's window,
// the same stored layout compiled in (the limit for this window in Qt Widgets), or a bare main
// window of the same size. It writes "painted" and the processor time it has used on standard
// output once the paint has reached the display, so that the process that started it can time the
// start-up.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

#if defined(MOVENTA_LIMIT_WINDOW)
#include "window/about_notice.h"
#include "window/stored_faces.h"
// The compiled-in layout names the notice's class as the stored layout does, without namespace.
using moventa::AboutNotice;
#include "ui_TFMOVENTA.h"

#include <QMenuBar>
#elif !defined(MOVENTA_BARE_WINDOW)
#include "window/main_window.h"
#endif

namespace {

// Reports the first paint of the window once it is done and on the display (a round trip to the X
// server, where there is one), with the processor time used until then in microseconds, then ends
// the event loop.
class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                QGuiApplication::sync();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const auto microseconds = [](const timeval &t) {
                    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
                };
                std::printf("painted %lld\n",
                            microseconds(usage.ru_utime) + microseconds(usage.ru_stime));
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

#ifdef MOVENTA_LIMIT_WINDOW
// The stored layout as uic compiles it, with the window set up as Moventa's window sets itself
// up (its frame, its face reaching its own windows, its place and its height below a menu bar of
// the real height), without the game.
std::unique_ptr<QMainWindow> LimitWindow()
{
    auto window = std::make_unique<QMainWindow>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowCloseButtonHint);
    static Ui_TfMoventa layout;
    layout.setupUi(window.get());
    moventa::ApplyStoredFaces(*window);
    window->move(window->property("firstPlace").toPoint());
    const int designedMenuHeight = layout.mMenu->height();
    int menuHeight = layout.mMenu->heightForWidth(window->width());
    if (menuHeight < 0) {
        menuHeight = layout.mMenu->sizeHint().height();
    }
    window->resize(window->width(), window->height() - designedMenuHeight + menuHeight);
    return window;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setLayoutDirection(Qt::LeftToRight);
#if defined(MOVENTA_BARE_WINDOW)
    auto window = std::make_unique<QMainWindow>();
    window->setGeometry(202, 24, 824, 677);
#elif defined(MOVENTA_LIMIT_WINDOW)
    auto window = LimitWindow();
#else
    auto window = std::make_unique<moventa::TfMoventa>();
#endif
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    window->show();
    return QApplication::exec();
}

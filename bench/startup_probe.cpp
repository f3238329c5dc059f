// One start of Moventa's window, or of a bare main window of the same size, that ends right after
// the window's first paint. It writes "painted" on standard output at that moment, so that the
// process that started it can time the start-up.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

#ifndef MOVENTA_BARE_WINDOW
#include "window/main_window.h"
#endif

namespace {

// Reports the first paint of the window once it is done, then ends the event loop.
class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
#ifdef MOVENTA_BARE_WINDOW
    auto window = std::make_unique<QMainWindow>();
    window->setGeometry(202, 24, 824, 677);
#else
    auto window = std::make_unique<TfMoventa>();
#endif
    FirstPaint watcher;
    window->installEventFilter(&watcher);
    window->show();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The heap over a long game of refusals: "+" clicked in an open puzzle before any number, again
// and again, in the real window on the X display that DISPLAY names (the harness's Xvfb, in
// tests/run_in_session.py x11, where the OK button of a message box carries an icon). Each box is
// painted on the display before its OK button is clicked. The heap in use is printed after the
// first box and after a quarter, half and all of the refusals, beside the same for the floor: a
// bare window whose button shows as many message boxes without an icon on their OK button. A game
// that keeps its memory bounded grows by no more than noise between the quarter and the end, and by
// no more than the floor. Without an X display nothing is measured, and the run fails.
//
// Both start from an empty pixmap cache. Under Qt 6.8, unlike 6.4, the style gives each new box a
// new picture of its standard icon, whose scaled pixmap the toolkit keeps in its pixmap cache,
// about 9 KiB a box at a scale of 1, until the cache holds its limit (10 MiB by default, some 1,100
// boxes); the oldest go from then on. The floor, measured after the game with the cache left full,
// would otherwise not grow at all where the game grows by the filling of the cache. What both keep
// growing by after that, about 60 bytes a box under Qt 6.8 on X11, is the toolkit's own: its X11
// side of the window that a box is shown over keeps a pointer for every box ever made transient
// for it, until that window goes.
//
// Usage: moventa_message_box_bench [REFUSALS]

#include "window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

constexpr double MiB = 1024.0 * 1024.0;
// The growth from a quarter of the game to its end that counts as noise.
constexpr double NoiseMiB = 0.5;

// The bytes the allocator has handed out and not yet been given back, mapped blocks included.
double HeapInUseMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / MiB;
}

// Clicks the OK button of each message box once the button has been painted, from the event loop
// of the box, after the paint is flushed to the display.
class BoxAnswerer final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_answering) {
            auto *button = qobject_cast<QAbstractButton *>(watched);
            auto *box = button == nullptr ? nullptr : qobject_cast<QMessageBox *>(button->window());
            if (box != nullptr && box->button(QMessageBox::Ok) == button && box->isVisible()) {
                m_answering = true;
                m_okHasIcon = !button->icon().isNull();
                QTimer::singleShot(0, button, [this, button] {
                    QTest::mouseClick(button, Qt::LeftButton);
                    m_answering = false;
                    ++m_answered;
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

    [[nodiscard]] long answered() const { return m_answered; }
    [[nodiscard]] bool okHasIcon() const { return m_okHasIcon; }

private:
    bool m_answering = false;
    bool m_okHasIcon = false;
    long m_answered = 0;
};

// The floor: a bare window whose one button shows a new message box each time, with no icon on
// its OK button, so that no icon's pixmap is ever made for one. The button has its own size, as
// the game's buttons have: the style keeps the pictures of a button in the pixmap cache, and those
// of a button that filled the window would take about 1 MiB of the cache's room from the boxes.
class FloorWindow final : public QMainWindow
{
public:
    FloorWindow() : m_refuse(new QPushButton(QStringLiteral("+"), new QWidget(this)))
    {
        setCentralWidget(m_refuse->parentWidget());
        m_refuse->resize(m_refuse->sizeHint());
        resize(400, 300);
        connect(m_refuse, &QPushButton::clicked, this, [this] {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                            QStringLiteral("Dir musst fir d'éischt eng Zuel aginn!"),
                            QMessageBox::Ok, this);
            box.button(QMessageBox::Ok)->setIcon(QIcon());
            box.exec();
        });
    }

    [[nodiscard]] QPushButton *refuse() const { return m_refuse; }

private:
    QPushButton *m_refuse;
};

// Clicks REFUSE as often as the last checkpoint says; the heap in use at each checkpoint, or
// nothing when a click brought no box that was painted and answered.
std::vector<double> Refuse(QPushButton *refuse, const BoxAnswerer &answerer,
                           const std::vector<long> &checkpoints)
{
    std::vector<double> heap;
    long played = 0;
    for (const long checkpoint : checkpoints) {
        for (; played < checkpoint; ++played) {
            const long before = answerer.answered();
            QTest::mouseClick(refuse, Qt::LeftButton);
            if (answerer.answered() != before + 1) {
                std::printf("refusal %ld brought no message box that was painted and answered\n",
                            played + 1);
                return {};
            }
        }
        heap.push_back(HeapInUseMiB());
    }
    return heap;
}

} // namespace

int main(int argc, char *argv[])
{
    const long refusals = argc > 1 ? std::max(4L, std::atol(argv[1])) : 40000;
    const char *server = std::getenv("DISPLAY");
    if (server == nullptr || *server == '\0') {
        std::printf("no X display: DISPLAY names none, so nothing is measured\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    BoxAnswerer answerer;
    QApplication::instance()->installEventFilter(&answerer);
    const std::vector<long> checkpoints = {1, refusals / 4, refusals / 2, refusals};
    std::printf("%ld refusals on %s, each box painted before OK is clicked\n", refusals, server);

    const auto start = std::chrono::steady_clock::now();
    std::vector<double> game;
    {
        QPixmapCache::clear();
        moventa::TfMoventa window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::printf("the window was not shown\n");
            return 1;
        }
        QTest::mouseClick(window.btQuestion, Qt::LeftButton);
        game = Refuse(window.btPlus, answerer, checkpoints);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool okHasIcon = answerer.okHasIcon();
    std::vector<double> floor;
    {
        QPixmapCache::clear();
        FloorWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::printf("the floor's window was not shown\n");
            return 1;
        }
        floor = Refuse(window.refuse(), answerer, checkpoints);
    }
    if (game.empty() || floor.empty()) {
        return 1;
    }

    std::printf("%10s %12s %14s %14s\n", "boxes", "heap MiB", "since first", "floor since");
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        std::printf("%10ld %12.2f %+14.2f %+14.2f\n", checkpoints[i], game[i], game[i] - game[0],
                    floor[i] - floor[0]);
    }
    const double growth = game.back() - game[1];
    const double floorGrowth = floor.back() - floor[1];
    std::printf("the OK button %s an icon\n", okHasIcon ? "carries" : "carries no");
    std::printf("growth from %ld to %ld boxes: %+.2f MiB, floor %+.2f MiB (noise: below %.1f "
                "MiB): %s\n",
                refusals / 4, refusals, growth, floorGrowth, NoiseMiB,
                growth < NoiseMiB                 ? "bounded"
                : growth < floorGrowth + NoiseMiB ? "as the floor"
                                                  : "GROWING");
    std::printf("%.2f ms a box\n", seconds * 1000.0 / static_cast<double>(refusals));
    return 0;
}

// The heap over a long game of refusals: "+" clicked in an open puzzle before any number, again
// and again, in the real window on an X display of its own (Xvfb, where the OK button of a message
// box carries an icon). Each box is painted on the display before its OK button is clicked. The
// heap in use is printed after the first box, the floor of the game, and after a quarter, half
// and all of the refusals; a game that keeps its memory bounded grows by no more than noise
// between the quarter and the end. Without Xvfb nothing is measured and the status is 77.
// Usage: moventa_message_box_bench [REFUSALS]

#include "bench/own_display.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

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

} // namespace

int main(int argc, char *argv[])
{
    const long refusals = argc > 1 ? std::max(4L, std::atol(argv[1])) : 40000;
    const OwnDisplay server("1280x1024x24");
    if (!server.available()) {
        std::printf("no X server: Xvfb could not be started, so nothing is measured\n");
        return 77;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    TfMoventa window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("the window was not shown\n");
        return 1;
    }
    BoxAnswerer answerer;
    QApplication::instance()->installEventFilter(&answerer);
    QTest::mouseClick(window.btQuestion, Qt::LeftButton);

    const long checkpoints[] = {1, refusals / 4, refusals / 2, refusals};
    std::printf("%ld refusals on %s, each box painted before OK is clicked\n", refusals,
                server.name().c_str());
    std::printf("%10s %12s %14s\n", "boxes", "heap MiB", "since first");
    const auto start = std::chrono::steady_clock::now();
    double floor = 0;
    double quarter = 0;
    long played = 0;
    for (const long checkpoint : checkpoints) {
        for (; played < checkpoint; ++played) {
            const long before = answerer.answered();
            QTest::mouseClick(window.btPlus, Qt::LeftButton);
            if (answerer.answered() != before + 1) {
                std::printf("refusal %ld brought no message box that was painted and answered\n",
                            played + 1);
                return 1;
            }
        }
        const double heap = HeapInUseMiB();
        if (checkpoint == 1) {
            floor = heap;
        }
        if (checkpoint == refusals / 4) {
            quarter = heap;
        }
        std::printf("%10ld %12.2f %+14.2f\n", checkpoint, heap, heap - floor);
        std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double growth = HeapInUseMiB() - quarter;
    std::printf("the OK button %s an icon\n", answerer.okHasIcon() ? "carries" : "carries no");
    std::printf("growth from %ld to %ld boxes: %+.2f MiB (noise: below %.1f MiB): %s\n",
                refusals / 4, refusals, growth, NoiseMiB,
                growth < NoiseMiB ? "bounded" : "GROWING");
    std::printf("%.2f ms a box\n", seconds * 1000.0 / static_cast<double>(refusals));
    return 0;
}

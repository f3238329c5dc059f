// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// A window that waits to be clicked on a real display: Moventa's window with 8 numbers up to 100
// and all four operators, or the floor, a window of the same size whose one button only writes a
// number. Once the window is painted on the display it writes one line on standard output:
//   ready WINDOW QX QY AX AY X Y W H
// the X window, the centre of "Fro" and of "Léisung" (the floor has none: -1 -1), and the area
// that a click on "Fro" must change, all in the window's pixels. It runs until it is ended, at the
// latest with the process that started it.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <utility>
#include <vector>

#ifndef MOVENTA_CLICK_FLOOR
#include "window/main_window.h"
#endif

namespace {

QRect InWindow(const QWidget *control)
{
    return {control->mapTo(control->window(), QPoint(0, 0)), control->size()};
}

// Says where to click once the window's first paint has reached the display.
class Ready final : public QObject
{
public:
    Ready(const QWidget *question, const QWidget *answer, std::vector<const QWidget *> changed)
        : m_question(question), m_answer(answer), m_changed(std::move(changed))
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            auto *window = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, this, [this, window] {
                QGuiApplication::sync();
                const QPoint question = InWindow(m_question).center();
                const QPoint answer =
                    m_answer != nullptr ? InWindow(m_answer).center() : QPoint(-1, -1);
                QRect changed;
                for (const QWidget *control : m_changed) {
                    changed |= InWindow(control);
                }
                std::printf("ready %llu %d %d %d %d %d %d %d %d\n",
                            static_cast<unsigned long long>(window->winId()), question.x(),
                            question.y(), answer.x(), answer.y(), changed.x(), changed.y(),
                            changed.width(), changed.height());
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget *m_question;
    const QWidget *m_answer;
    std::vector<const QWidget *> m_changed;
    bool m_seen = false;
};

#ifdef MOVENTA_CLICK_FLOOR
// The floor: "Fro" and a field in the places and the face of Moventa's, and nothing else.
struct Floor
{
    Floor()
    {
        window.setGeometry(1050, 24, 824, 682);
        auto *central = new QWidget(&window);
        window.setCentralWidget(central);
        button = new QPushButton(QStringLiteral("Fro"), central);
        button->setGeometry(717, 616, 94, 31);
        button->setFocusPolicy(Qt::NoFocus);
        field = new QLineEdit(central);
        field->setGeometry(742, 370, 69, 31);
        field->setFocusPolicy(Qt::NoFocus);
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont face(QStringLiteral("Carlito"));
        face.setPixelSize(17);
        field->setFont(face);
        QObject::connect(button, &QPushButton::clicked, field,
                         [this] { field->setText(QString::number(++count)); });
    }
    Floor(const Floor &) = delete;
    Floor &operator=(const Floor &) = delete;

    QMainWindow window;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    int count = 0;
};
#endif

} // namespace

int main(int argc, char *argv[])
{
    // Ends with the benchmark that started it, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QApplication application(argc, argv);
    QApplication::setLayoutDirection(Qt::LeftToRight);
#ifdef MOVENTA_CLICK_FLOOR
    Floor floor;
    QMainWindow &window = floor.window;
    Ready ready(floor.button, nullptr, {floor.field});
#else
    moventa::TfMoventa window;
    window.mSettingsNumbers8Click();
    window.mSettingsMax100Click();
    window.mSettingsOperators3Click();
    Ready ready(window.btQuestion, window.btAnswer,
                {window.btNumber1, window.btNumber2, window.btNumber3, window.btNumber4,
                 window.btNumber5, window.btNumber6, window.btNumber7, window.btNumber8,
                 window.edResult});
#endif
    window.installEventFilter(&ready);
    window.show();
    return QApplication::exec();
}

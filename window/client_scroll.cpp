#include "window/client_scroll.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LineStep = 20; // about one line of text, for the arrows and the wheel

} // namespace

ClientScroll::ClientScroll(QMainWindow &window, QSize designed)
    : QObject(&window), m_area(*window.centralWidget()), m_designed(designed),
      m_horizontal(new QScrollBar(Qt::Horizontal, &window)),
      m_vertical(new QScrollBar(Qt::Vertical, &window)), m_corner(new QWidget(&window))
{
    m_horizontal->setObjectName(QStringLiteral("clientHorizontalScroll"));
    m_vertical->setObjectName(QStringLiteral("clientVerticalScroll"));
    m_corner->setAutoFillBackground(true);
    for (QScrollBar *bar : {m_horizontal, m_vertical}) {
        bar->setSingleStep(LineStep);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            scrollTo({m_horizontal->value(), m_vertical->value()});
        });
    }
    m_corner->hide();
    m_area.installEventFilter(this);
    // A control that the keyboard moves the focus to is brought into view (not one that gets it
    // back when the window is activated or a message box closes: the view stays where it is).
    for (QWidget *control : m_area.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        control->installEventFilter(this);
    }
    fit();
}

void ClientScroll::ensureVisible(const QWidget *control)
{
    const QRect wanted = control->geometry().translated(m_offset);
    const QSize shown = view();
    QPoint offset = m_offset;
    offset.setX(std::min(offset.x(), wanted.left()));
    offset.setX(std::max(offset.x(), wanted.right() + 1 - shown.width()));
    offset.setY(std::min(offset.y(), wanted.top()));
    offset.setY(std::max(offset.y(), wanted.bottom() + 1 - shown.height()));
    m_horizontal->setValue(offset.x());
    m_vertical->setValue(offset.y());
}

bool ClientScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched != &m_area) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            ensureVisible(qobject_cast<QWidget *>(watched));
        }
    }
    if (watched == &m_area) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            fit();
            break;
        case QEvent::Wheel: {
            // The wheel scrolls the area where a control under the mouse does not take it.
            const auto *wheel = static_cast<QWheelEvent *>(event);
            const bool sideways =
                std::abs(wheel->angleDelta().x()) > std::abs(wheel->angleDelta().y());
            QScrollBar *bar = sideways || m_vertical->isHidden() ? m_horizontal : m_vertical;
            if (!bar->isHidden()) {
                QCoreApplication::sendEvent(bar, event);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The part of the client area that the scroll bars leave in view.
QSize ClientScroll::view() const
{
    return {m_area.width() - (m_vertical->isHidden() ? 0 : m_vertical->width()),
            m_area.height() - (m_horizontal->isHidden() ? 0 : m_horizontal->height())};
}

// Shows a scroll bar along each side where the area's designed size does not fit, and sets its
// range to the part that it hides.
void ClientScroll::fit()
{
    const QRect area = m_area.geometry();
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    bool across = m_designed.width() > area.width();
    bool down = m_designed.height() > area.height() - (across ? barHeight : 0);
    across = m_designed.width() > area.width() - (down ? barWidth : 0);
    const QSize shown(area.width() - (down ? barWidth : 0),
                      area.height() - (across ? barHeight : 0));

    m_horizontal->setGeometry(area.left(), area.bottom() + 1 - barHeight, shown.width(), barHeight);
    m_vertical->setGeometry(area.right() + 1 - barWidth, area.top(), barWidth, shown.height());
    m_corner->setGeometry(area.right() + 1 - barWidth, area.bottom() + 1 - barHeight, barWidth,
                          barHeight);
    m_horizontal->setPageStep(std::max(1, shown.width()));
    m_vertical->setPageStep(std::max(1, shown.height()));
    m_horizontal->setRange(0, across ? m_designed.width() - shown.width() : 0);
    m_vertical->setRange(0, down ? m_designed.height() - shown.height() : 0);
    m_horizontal->setVisible(across);
    m_vertical->setVisible(down);
    m_corner->setVisible(across && down);
    for (QWidget *part :
         {static_cast<QWidget *>(m_horizontal), static_cast<QWidget *>(m_vertical), m_corner}) {
        part->raise();
    }
}

void ClientScroll::scrollTo(QPoint offset)
{
    const QPoint by = m_offset - offset;
    m_offset = offset;
    if (!by.isNull()) {
        m_area.scroll(by.x(), by.y());
    }
}

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/screen_fit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace moventa {

namespace {

constexpr int LineStep = 20; // about one line of text, for the arrows and the wheel

// Under Wayland the toolkit learns neither the compositor's panels nor, where the compositor draws
// the window's frame, the frame's size: the screen's available area is the whole output. (X11
// window managers say both, by the work area and the frame extents.) A window as large as the
// output then reaches under a panel or past the output's edge: KDE puts its 37 px title bar above
// the top edge, weston puts the window below its 32 px panel and its bottom off the output. So
// under Wayland the window leaves room for one panel, as high as the common desktops' (weston's
// and GNOME's are 32 px, KDE's is 44 px), and, where the compositor draws the frame, for a title
// bar as high as the common ones (KDE's Breeze draws 37 px). Qt's own title bar, where Qt draws
// the frame, is known once the window is shown and counted as it is.
//
// A compositor may say how large a window may be on the output, its panels and its frame left
// out (KWin 6 does, to a toolkit that asks, as Qt 6.8 does): the bounds of xdg_toplevel. Qt does
// not tell them, but it keeps a window that leaves its size to itself within them when the
// compositor first configures it. So a window that the allowance above makes smaller than
// designed asks, before it is first shown, to be as tall as the output: a compositor's bounds
// then make it as tall as they allow, and the allowance is made only where none came.
constexpr int WaylandPanelRoom = 48;
constexpr int WaylandTitleBarRoom = 40;

// Under X11 the frame is known once the window is shown, but the window manager places the
// window by the size that it asks for before: KWin takes a window whose frame would be taller than
// the work area for one maximised from the start, and later restores it to two thirds of the
// screen, having no other size to go back to. So the first size leaves room for a title bar as
// high as the common ones at the desktop's resolution (KDE's Breeze draws 53 px at 144 ppi), and
// the window takes the whole room once its frame is known.
constexpr int X11TitleBarRoom = 40; // at 96 ppi

// The place nearest to AT where a rectangle of SIZE lies within AVAILABLE (its top left corner
// where SIZE is larger).
QPoint PlaceWithin(const QRect &available, QPoint at, QSize size)
{
    return {std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())),
            std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height()))};
}

// The widest part of a frame, in screen pixels, that the toolkit rounds to LOGICAL of its own.
int WidestFramePart(int logical, double factor)
{
    if (logical <= 0) {
        return 0; // no frame that the toolkit sees
    }
    int widest = static_cast<int>(std::ceil((logical + 1) * factor));
    while (widest > 0 && qRound(widest * (1.0 / factor)) > logical) {
        --widest;
    }
    return widest;
}

} // namespace

int LengthWithinFrame(int available, int before, int after, double factor)
{
    const int screenRoom = qRound(available * factor) - WidestFramePart(before, factor) -
                           WidestFramePart(after, factor);
    int length = available - before - after;
    while (length > 0 && qRound(length * factor) > screenRoom) {
        --length;
    }
    return length;
}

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
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { scrollTo(QPoint(m_horizontal->value(), m_vertical->value())); });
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

ScreenFit::ScreenFit(QMainWindow &window, QPoint first, QSize client, QSize designed)
    : QObject(&window), m_window(window), m_designed(designed)
{
    // On a screen scaled so far that even the smallest size does not fit, the window may shrink
    // to the room that the screen leaves.
    QMargins frame;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        frame.setTop(qRound(X11TitleBarRoom * window.logicalDpiY() / 96.0));
    }
    const QSize room = roomOnScreen(frame);
    window.setMinimumSize(SmallestWindowSize.boundedTo(m_designed).boundedTo(room));

    const QSize size = m_designed.boundedTo(room).expandedTo(window.minimumSize());
    // Without a screen (a platform that found none) nothing bounds the window.
    const QRect available =
        window.screen() != nullptr ? window.screen()->availableGeometry() : QRect(first, size);
    window.move(PlaceWithin(available, first, size));
    window.resize(size);
    m_asked = size;
    new ClientScroll(window, client);
    window.installEventFilter(this);
}

QSize ScreenFit::roomOnScreen(const QMargins &frame) const
{
    if (m_window.screen() == nullptr) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    const QSize available = m_window.screen()->availableGeometry().size();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QSize room = available.shrunkBy(frame);
        const bool compositorFrame = frame.top() <= 0;
        room.rheight() -= WaylandPanelRoom + (compositorFrame ? WaylandTitleBarRoom : 0);
        return room;
    }
    // A window manager's frame is drawn in screen pixels.
    const qreal factor = m_window.devicePixelRatioF();
    return {LengthWithinFrame(available.width(), frame.left(), frame.right(), factor),
            LengthWithinFrame(available.height(), frame.top(), frame.bottom(), factor)};
}

// The window's frame (a window manager's, or the toolkit's own title bar under Wayland) is known
// only once the window is on the screen; the first time it is shown, the window takes the size
// for which the frame fits in the screen's room too, and moves as far as it must for that.
bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *native = m_window.windowHandle();
    if (!m_frameFitted && watched == &m_window && event->type() == QEvent::Show &&
        native != nullptr) {
        native->installEventFilter(this);
        // The native window's base size and size increment are unset (-1 by -1) unless given;
        // while the toolkit scales the window it tells the window manager a base size of -1 and
        // an increment of 1, and fluxbox then makes the window 65535 pixels wide and high. None
        // is what the window has.
        native->setBaseSize(QSize(0, 0));
        native->setSizeIncrement(QSize(0, 0));
        askForBounds();
    }
    if (!m_frameFitted && native != nullptr && watched == native &&
        event->type() == QEvent::Expose && native->isExposed()) {
        m_frameFitted = true;
        native->removeEventFilter(this);
        m_window.removeEventFilter(this);
        fitFrame();
        awaitFrame();
        followScreen();
        connect(native, &QWindow::screenChanged, this, &ScreenFit::followScreen);
    }
    return QObject::eventFilter(watched, event);
}

// Some X11 window managers (fluxbox) frame the window only after it is first shown: the toolkit
// then knows no frame yet, and a window as tall as the room would push its title bar off the
// screen. The frame is looked for a while longer, and the window fitted again once it is known,
// unless the window manager has given the window a size of its own choosing meanwhile.
void ScreenFit::awaitFrame()
{
    QWindow *native = m_window.windowHandle();
    if (!native->frameMargins().isNull() ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    constexpr int LookEvery = 50; // ms
    constexpr int Looks = 60;     // 3 s: a window manager that frames windows has done so by then
    m_asked = m_window.size();
    m_frameWait = new QTimer(this);
    m_frameWait->setInterval(LookEvery);
    connect(m_frameWait, &QTimer::timeout, this, [this, native] {
        if (native->frameMargins().isNull() && ++m_frameLooks < Looks) {
            return;
        }
        m_frameWait->deleteLater();
        m_frameWait = nullptr;
        if (!native->frameMargins().isNull()) {
            fitFrame();
        }
    });
    m_frameWait->start();
}

// A screen that shrinks while the game runs (a laptop that leaves its larger monitor, a display
// set to a lower resolution) could leave the window partly off it; the window is fitted on it
// again as on its first showing, though no larger than the player left it.
void ScreenFit::followScreen()
{
    QScreen *screen = m_window.screen();
    if (screen == m_followed) {
        return;
    }
    // The first screen is the one that the frame was fitted on just now; another is a move.
    const bool moved = m_followed != nullptr;
    if (moved) {
        disconnect(m_followed, nullptr, this, nullptr);
    }
    m_followed = screen;
    if (screen != nullptr) {
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::fitOnScreen);
        if (moved) {
            fitOnScreen();
        }
    }
}

void ScreenFit::fitOnScreen()
{
    if (m_window.screen() == nullptr || m_window.windowHandle() == nullptr ||
        (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    // A compositor that bounded the window has said what its panels and frame take; the room is
    // then the output's, not the allowance made where a compositor says nothing.
    const QMargins frame = m_window.windowHandle()->frameMargins();
    const QSize room = m_bounded ? m_window.screen()->availableGeometry().size().shrunkBy(frame)
                                 : roomOnScreen(frame);
    fitWithin(room, m_window.size());
}

void ScreenFit::askForBounds()
{
    if (m_window.screen() == nullptr || !m_probe.isEmpty() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    const int outputHeight = m_window.screen()->availableGeometry().height();
    if (m_window.height() < std::min(m_designed.height(), outputHeight)) {
        m_probe = QSize(m_window.width(), outputHeight);
        m_window.resize(m_probe);
        m_asked = m_probe;
    }
}

void ScreenFit::fitFrame()
{
    if (m_window.screen() == nullptr) {
        return;
    }
    // A window that a compositor or window manager shows maximised, full screen or tiled from the
    // start keeps the size it was given.
    if ((m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    // A window that asked for the output's height and got less was bounded by the compositor.
    const bool bounded = !m_probe.isEmpty() && m_window.height() < m_probe.height();
    m_bounded = bounded;
    // A window manager that gave the window a size of its own choosing (a tiling one gives it its
    // tile) would refuse another; the toolkit would then paint only the size it asked for. The
    // toolkit's rounding of a scaled size to screen pixels and back moves it by a pixel at most.
    const QSize given = m_window.size();
    if (!bounded && (std::abs(given.width() - m_asked.width()) > 1 ||
                     std::abs(given.height() - m_asked.height()) > 1)) {
        return;
    }
    const QSize room =
        bounded ? m_window.size() : roomOnScreen(m_window.windowHandle()->frameMargins());
    fitWithin(room, m_designed);
}

// Gives the window WANTED as far as ROOM holds it, and moves it as far as its whole frame needs to
// lie on the screen. At a large scale factor even the smallest size may leave no room for the
// frame: the window may then shrink below it.
void ScreenFit::fitWithin(const QSize &room, const QSize &wanted)
{
    m_window.setMinimumSize(m_window.minimumSize().boundedTo(room));
    const QSize size = wanted.boundedTo(room).expandedTo(m_window.minimumSize());
    if (size != m_window.size()) {
        m_window.resize(size);
    }
    const QRect available = m_window.screen()->availableGeometry();
    const QRect outer = m_window.frameGeometry();
    if (!available.contains(outer)) {
        m_window.move(PlaceWithin(available, outer.topLeft(), outer.size()));
    }
}

} // namespace moventa

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/app_icon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace moventa {

namespace {

// The built-in copy: one PNG for each size, under :/icons/<size>x<size>/apps/.
QString BuiltInIcon(int size)
{
    return QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(MoventaIconName);
}

// Under X11 the toolkit draws each of the icon's sizes for _NET_WM_ICON at its own scale factor
// (at 1.2, 19 pixels for 16, and 64 for both 48 and 64 at 1.6), and the window manager scales
// that again for the size it shows. The property then holds the built-in pictures themselves,
// each size once, as drawn: the window manager scales once, from the nearest.
void SetX11IconProperty(QWidget &window)
{
    // Other platforms may answer for X11 as well (the offscreen one), without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *const connection = x11 != nullptr ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != u"xcb" || connection == nullptr) {
        return;
    }
    QList<std::uint32_t> data;
    for (const int size : WindowIconSizes) {
        const QImage image = QImage(BuiltInIcon(size)).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            continue;
        }
        data << static_cast<std::uint32_t>(image.width())
             << static_cast<std::uint32_t>(image.height());
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                data << line[x];
            }
        }
    }
    static constexpr char Name[] = "_NET_WM_ICON";
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name),
                              nullptr),
        std::free);
    if (!atom || data.isEmpty()) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_CARDINAL,
                        32, static_cast<std::uint32_t>(data.size()), data.constData());
    xcb_flush(connection);
}

// Watches a window for its first paint, then sets its icon from a posted event of low priority,
// and goes.
class IconAfterFirstPaint final : public QObject
{
public:
    explicit IconAfterFirstPaint(QWidget &window) : QObject(&window), m_window(window)
    {
        m_window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

protected:
    void customEvent(QEvent * /*event*/) override
    {
        m_window.setWindowIcon(MoventaIcon());
        SetX11IconProperty(m_window);
        deleteLater();
    }

private:
    QWidget &m_window;
};

} // namespace

QIcon MoventaIcon()
{
    QIcon icon;
    for (const int size : WindowIconSizes) {
        icon.addFile(BuiltInIcon(size), QSize(size, size));
    }
    return icon;
}

void SetIconAfterFirstPaint(QWidget &window)
{
    new IconAfterFirstPaint(window);
}

} // namespace moventa

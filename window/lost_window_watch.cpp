// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/lost_window_watch.h"

#include "window/error_lines.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <xcb/xcb.h>

namespace moventa {

bool LostWindowWatch::nativeEventFilter(const QByteArray &eventType, void *message,
                                        qintptr * /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case 0: {
        // The X server refuses every request on a window that is gone; nothing to report.
        const auto *error = static_cast<const xcb_generic_error_t *>(message);
        return m_lost.contains(error->resource_id);
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        if (destroyed->event == destroyed->window) {
            windowDestroyed(destroyed->window);
        }
        return false;
    }
    default:
        return false;
    }
}

void LostWindowWatch::windowDestroyed(quint32 window)
{
    // The toolkit destroys native windows of its own too, and sometimes gives a widget a new one
    // in place of the old (a tooltip gets one each time it is shown). The destruction is reported
    // only after the toolkit has let the old window go, so a window destroyed by another program
    // is one that still is a widget's native window now. The widget's own note of its window id is
    // not that: it may still name the window that the toolkit replaced.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const auto found = std::find_if(widgets.cbegin(), widgets.cend(), [window](QWidget *widget) {
        const QWindow *native = widget->windowHandle();
        // Asked for its id, a window without a native one would get one made.
        return native != nullptr && native->handle() != nullptr && native->winId() == WId{window};
    });
    if (found == widgets.cend()) {
        return;
    }
    QWidget *widget = *found;
    m_lost.insert(window);
    if (qobject_cast<QMainWindow *>(widget) != nullptr) {
        WriteErrorLine(QString::fromUtf8(WindowDestroyedText));
        QCoreApplication::exit(1);
        return;
    }
    // A message box is answered as if its window were closed; a menu or the notice is hidden.
    // Shown again, each gets a new native window.
    widget->close();
    if (widget->isVisible()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            dialog->done(QDialog::Rejected);
        } else {
            widget->hide();
        }
    }
    if (QWindow *native = widget->windowHandle()) {
        native->destroy();
    }
}

} // namespace moventa

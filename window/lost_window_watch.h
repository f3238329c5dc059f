// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The watch on the application's X windows for another client destroying them, which the toolkit
// does not notice.

#include <QAbstractNativeEventFilter>
#include <QSet>

namespace moventa {

// The main window gone, the game ends with status 1 after a line on standard error; a message box
// gone counts as answered, and a menu or the notice gone is hidden, each to get a new window when
// it is shown again. The X server's complaints about requests on the windows that are gone are
// dropped. Windows that the toolkit itself destroys or replaces are left to it.
class LostWindowWatch final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void windowDestroyed(quint32 window);

    QSet<quint32> m_lost;
};

} // namespace moventa

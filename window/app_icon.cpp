#include "window/app_icon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace moventa {

namespace {

// The built-in copy: one PNG for each size, under :/icons/<size>x<size>/apps/.
QString BuiltInIcon(int size)
{
    return QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(MoventaIconName);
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

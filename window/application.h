#pragma once

// The application object of the moventa executable: Qt's QApplication, with what the program
// settles around the toolkit's start so that it never starts a session bus, ends with one line
// where no window system can be opened, and never lives on without a window.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSet>

namespace moventa {

// Held while the toolkit starts. Its constructor settles the environment the toolkit reads: where
// there is no session bus, the D-Bus library is kept from autolaunching one, and the scale settings
// are settled (scale_settings.h): each one out of range is dropped with a warning on standard
// error. Until started() it holds back the toolkit's messages; when no window system platform can
// be started, it writes one line naming the reason and ends the process with status 1.
class ToolkitStart
{
public:
    ToolkitStart();
    ~ToolkitStart();
    ToolkitStart(const ToolkitStart &) = delete;
    ToolkitStart &operator=(const ToolkitStart &) = delete;

protected:
    // The platform has started: the messages held back go out as the toolkit would have sent them.
    void started();
};

// Watches the X windows of the application for another client destroying them, which the toolkit
// does not notice. The main window gone, the game ends with status 1 after a line on standard
// error; a message box gone counts as answered, and a menu or the notice gone is hidden, each to
// get a new window when it is shown again. The X server's complaints about requests on the
// windows that are gone are dropped.
class LostWindowWatch final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void windowDestroyed(quint32 window);

    QSet<quint32> m_lost;
};

// The QApplication of the program, constructed within a ToolkitStart and watching its windows.
// Where the platform started without any screen, it ends with one line and status 1 as well.
class Application final : private ToolkitStart, public QApplication
{
public:
    Application(int &argc, char **argv);

private:
    LostWindowWatch m_watch;
};

} // namespace moventa

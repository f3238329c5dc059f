// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/toolkit_start.h"

#include "window/error_lines.h"
#include "window/scale_settings.h"
#include "window/wayland_decorations.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace moventa {

namespace {

// A message of the toolkit held back while it starts. Its category, file and function are null
// where the toolkit gave none, and are given back as none.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

// A copy of TEXT, or a null byte array where there is none.
QByteArray Kept(const char *text)
{
    return text != nullptr ? QByteArray(text) : QByteArray();
}

// The text of KEPT as the toolkit gave it: nothing where it gave none.
const char *Given(const QByteArray &kept)
{
    return kept.isNull() ? nullptr : kept.constData();
}

// The lines that the toolkit writes, as its own default but after the program's name.
constexpr char ToolkitLinePattern[] = "%{if-category}%{category}: %{endif}%{message}";

// The messages held back, and the handler they go to once the platform has started. The toolkit
// may send messages from more than one thread.
struct HeldMessages
{
    std::mutex mutex;
    bool holding = false;
    QtMessageHandler passOn = nullptr;
    std::vector<HeldMessage> messages;
    // The display that the toolkit's X11 platform opens: the last -display argument, or DISPLAY.
    QString display;
    // The temporary folder given to the toolkit while it starts, in which it can make no runtime
    // folder; empty where the runtime folder is usable.
    QString withheldTemporary;
    // The variables' values before the start, where the runtime folder was withheld.
    QByteArray temporary;
    QByteArray runtime;
    // Whether the Wayland platform is given no client buffer integration while it starts, and
    // whether the variable that names one was set (empty) before.
    bool bufferIntegrationWithheld = false;
    bool hadBufferIntegration = false;
};

HeldMessages &Held()
{
    static HeldMessages held;
    return held;
}

// The text between the first two double quotes of TEXT, or nothing.
QString FirstQuoted(const QString &text)
{
    const qsizetype open = text.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// Whether one of the toolkit's MESSAGES begins with TEXT.
bool Said(const std::vector<HeldMessage> &messages, QStringView text)
{
    return std::any_of(messages.cbegin(), messages.cend(), [text](const HeldMessage &message) {
        return message.text.startsWith(text);
    });
}

// Why the platform NAME, which is installed, could not start, from what it said before. A plugin
// that only claims the name of a platform says nothing of displays or compositors: the reason
// names the platform then, not a display that may well be open.
QString StartFailure(const QString &name, const std::vector<HeldMessage> &messages)
{
    if (name == u"xcb" && Said(messages, u"could not connect to display")) {
        const QString display = Held().display;
        return display.isEmpty() ? QString::fromUtf8(NoDisplayText)
                                 : ErrorText(DisplayUnopenedText, display);
    }
    if (name.startsWith(u"wayland") && Said(messages, u"Failed to create wl_display")) {
        QString compositor = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (compositor.isEmpty()) {
            compositor = QStringLiteral("wayland-0");
        }
        return ErrorText(CompositorUnreachedText, compositor);
    }
    return ErrorText(PlatformUnstartedText, name);
}

// The platform NAME is not installed; the toolkit's last word, FATAL, lists those that are.
QString NotInstalled(const QString &name, const QString &fatal)
{
    QString reason = ErrorText(NoSuchPlatformText, name);
    const QString intro = QStringLiteral("Available platform plugins are: ");
    const qsizetype at = fatal.indexOf(intro);
    if (at >= 0) {
        QString installed = fatal.mid(at + intro.size()).section(u'\n', 0, 0);
        if (installed.endsWith(u'.')) {
            installed.chop(1);
        }
        reason += ErrorText(InstalledPlatformsText, installed);
    }
    return reason;
}

// Whether MESSAGE, one of MESSAGES, tells of a platform that the toolkit tried in vain before the
// one that started: its word that it could not find or load the platform, and what the platform
// said of the compositor or display it could not reach. Those were no fault: the window opened.
bool OfPlatformTriedInVain(const HeldMessage &message, const std::vector<HeldMessage> &messages)
{
    if (message.category == "qt.qpa.plugin") {
        return message.text.startsWith(u"Could not load the Qt platform plugin") ||
               message.text.startsWith(u"Could not find the Qt platform plugin");
    }
    if (message.text.startsWith(u"Failed to create wl_display")) {
        return Said(messages, u"Could not load the Qt platform plugin \"wayland");
    }
    if (message.text.startsWith(u"could not connect to display")) {
        return Said(messages, u"Could not load the Qt platform plugin \"xcb\"");
    }
    return false;
}

// Whether MESSAGE is the toolkit's word about the runtime folder that it could not make in the
// withheld temporary folder WITHHELD.
bool OfWithheldRuntimeFolder(const HeldMessage &message, const QString &withheld)
{
    return !withheld.isEmpty() && message.text.startsWith(u"QStandardPaths: ") &&
           message.text.contains(u'\'' + withheld + u'/');
}

// Whether MESSAGE is the toolkit's word that it loaded no client buffer integration, where the
// program gave it none to load (WithholdBufferIntegration).
bool OfWithheldBufferIntegration(const HeldMessage &message, bool withheld)
{
    return withheld && message.category == "qt.qpa.wayland" &&
           (message.text.startsWith(
                QStringLiteral("Failed to load client buffer integration: \"%1\"")
                    .arg(QLatin1String(NoClientBufferIntegration))) ||
            message.text.startsWith(u"Available client buffer integrations:"));
}

// Why no platform started, from what the toolkit said about each one it tried.
QString FailureReason(const std::vector<HeldMessage> &messages, const QString &fatal)
{
    QStringList reasons;
    for (const HeldMessage &message : messages) {
        const QString name = FirstQuoted(message.text);
        if (message.category != "qt.qpa.plugin" || name.isEmpty()) {
            continue;
        }
        if (message.text.startsWith(u"Could not find")) {
            reasons << NotInstalled(name, fatal);
        } else if (message.text.startsWith(u"Could not load")) {
            reasons << StartFailure(name, messages);
        }
    }
    reasons.removeDuplicates();
    if (!reasons.isEmpty()) {
        return reasons.join(QStringLiteral("; "));
    }
    if (fatal.contains(u"platform plugin")) {
        return QString::fromUtf8(NoWindowSystemText);
    }
    return ErrorText(WindowSystemFailedText, fatal.section(u'\n', 0, 0));
}

// Holds the toolkit's messages back while it starts. Its fatal message then means that no
// platform could start: the toolkit would abort; the program says why in one line and ends.
void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HeldMessages &held = Held();
    std::unique_lock lock(held.mutex);
    if (!held.holding) {
        const QtMessageHandler passOn = held.passOn;
        lock.unlock();
        passOn(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        EndStartUp(FailureReason(held.messages, text));
    }
    held.messages.push_back({type, Kept(context.category), Kept(context.file),
                             Kept(context.function), context.line, text});
}

// Whether the user's runtime directory holds the socket "bus" of a session bus: the D-Bus
// library connects to it when DBUS_SESSION_BUS_ADDRESS is not set.
bool HasRuntimeDirectoryBus()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat socket = {};
    return !runtime.isEmpty() && lstat((runtime + "/bus").constData(), &socket) == 0 &&
           S_ISSOCK(socket.st_mode) && socket.st_uid == getuid();
}

// Without a session bus the D-Bus library would autolaunch one for the display: it starts
// dbus-launch, which leaves a daemon running after the game and files under the home and the
// runtime directory. An address of a kind that no transport knows ("disabled:") makes each attempt
// to connect fail at once instead, and the game runs without a bus. Nothing inherits the address:
// the game starts no other program.
void KeepFromAutolaunchingBus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !HasRuntimeDirectoryBus()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

// The display that the toolkit's X11 platform opens for the program's arguments ARGV: the one named
// by the last -display (or --display) that has a value after it, else DISPLAY.
QString ToolkitDisplay(int argc, const char *const *argv)
{
    QString display = qEnvironmentVariable("DISPLAY");
    for (int at = 1; at + 1 < argc; ++at) {
        const QByteArray word(argv[at]);
        if (word == "-display" || word == "--display") {
            display = QString::fromLocal8Bit(argv[++at]);
        }
    }
    return display;
}

// The window is drawn in software and reaches the compositor in shared memory buffers, which the
// Wayland platform gives a window so drawn whatever client buffer integration it has. That
// integration (wayland-egl, the default) loads Mesa's EGL, its drivers and LLVM, some 50 MiB of
// the game's memory, only to answer whether windows may have a frame (Qt 6.4 asks so for each
// window's title bar) and whether OpenGL can be used, which nothing of the game does. Without one
// Qt 6.4 draws no title bar, so that the window keeps its integration where it draws its frame
// itself (weston, mutter). Where the compositor draws the frame (KWin), the platform is given a
// name of none while it starts: it loads none and says so in two lines, which go unsaid
// (SettleBufferIntegration).
void WithholdBufferIntegration()
{
    if (!CompositorDrawsTheFrame()) {
        return;
    }
    HeldMessages &held = Held();
    const std::scoped_lock lock(held.mutex);
    held.bufferIntegrationWithheld = true;
    held.hadBufferIntegration = qEnvironmentVariableIsSet(ClientBufferIntegrationVariable);
    qputenv(ClientBufferIntegrationVariable, NoClientBufferIntegration);
}

// The platform has started: where the program withheld the client buffer integration, the Wayland
// platform settles it now, while its messages are held (HOLDING), not when the first window
// opens; the variable is then as it was before. Asking whether OpenGL contexts may be used in
// other threads settles it, and on X11 would load the platform's OpenGL integration: only the
// Wayland platform is asked. Says whether the program withheld the integration.
bool SettleBufferIntegration(bool holding)
{
    HeldMessages &held = Held();
    std::unique_lock lock(held.mutex);
    if (!std::exchange(held.bufferIntegrationWithheld, false)) {
        return false;
    }
    lock.unlock();
    if (holding && qGuiApp != nullptr && QGuiApplication::platformName().startsWith(u"wayland")) {
        static_cast<void>(QOpenGLContext::supportsThreadedOpenGL());
    }
    lock.lock();
    if (held.hadBufferIntegration) {
        qputenv(ClientBufferIntegrationVariable, QByteArray());
    } else {
        qunsetenv(ClientBufferIntegrationVariable);
    }
    return true;
}

} // namespace

bool CompositorDrawsTheFrame()
{
    if (!qEnvironmentVariableIsEmpty(ClientBufferIntegrationVariable) ||
        !qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION") ||
        qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return false;
    }
    const QString shell = qEnvironmentVariable("QT_WAYLAND_SHELL_INTEGRATION");
    if (!shell.isEmpty() && shell != u"xdg-shell") {
        return false;
    }
    PlatformChoice choice = PlatformChoiceOfEnvironment();
    // Asked at most once: the first Wayland entry of the list either starts or is passed over.
    CompositorFrames asked;
    choice.compositor = [&asked] {
        asked = AskCompositorForFrames(CompositorAnswerTime);
        return asked.listens;
    };
    return !StartsUnderX11(choice) && asked.listens && asked.drawsFrames;
}

void SettleToolkitEnvironment()
{
    KeepFromAutolaunchingBus();
    WithholdBufferIntegration();
    SettleScaleEnvironment();
}

RuntimeFolderWithheld::RuntimeFolderWithheld()
{
    // The toolkit's own test: a folder, not a link, of the user's, readable and writable by the
    // user alone. One that does not exist it would make.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat folder = {};
    const bool there = !runtime.isEmpty() && lstat(runtime.constData(), &folder) == 0;
    if (there && S_ISDIR(folder.st_mode) && folder.st_uid == geteuid() &&
        (folder.st_mode & 07777U) == 0700U) {
        return;
    }
    HeldMessages &held = Held();
    const std::scoped_lock lock(held.mutex);
    m_withheld = true;
    m_hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    held.temporary = qgetenv("TMPDIR");
    held.runtime = runtime;
    // The toolkit names the temporary folder by its canonical path.
    held.withheldTemporary = QStringLiteral("/proc/%1").arg(getpid());
    qputenv("TMPDIR", "/proc/self");
    if (!runtime.isEmpty() && !there) {
        m_unnamedRuntime = true;
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

RuntimeFolderWithheld::~RuntimeFolderWithheld()
{
    restore();
}

void RuntimeFolderWithheld::restore()
{
    if (!m_withheld) {
        return;
    }
    m_withheld = false;
    HeldMessages &held = Held();
    const std::scoped_lock lock(held.mutex);
    if (m_hadTemporary) {
        qputenv("TMPDIR", held.temporary);
    } else {
        qunsetenv("TMPDIR");
    }
    if (m_unnamedRuntime) {
        qputenv("XDG_RUNTIME_DIR", held.runtime);
    }
}

void EndStartUp(const QString &reason)
{
    WriteErrorLine(reason);
    std::_Exit(1);
}

HeldToolkitMessages::HeldToolkitMessages(int argc, const char *const *argv)
{
    HeldMessages &held = Held();
    const std::scoped_lock lock(held.mutex);
    held.display = ToolkitDisplay(argc, argv);
    // The toolkit's lines, among them its last ones where the X server is gone, carry the
    // program's name as every other line of it does.
    qSetMessagePattern(QString::fromLatin1(ErrorLinePrefix) +
                       QString::fromLatin1(ToolkitLinePattern));
    held.holding = true;
    held.passOn = qInstallMessageHandler(HoldMessage);
}

HeldToolkitMessages::~HeldToolkitMessages()
{
    release();
}

void HeldToolkitMessages::release()
{
    HeldMessages &held = Held();
    std::unique_lock lock(held.mutex);
    const bool holding = held.holding;
    lock.unlock();
    const bool bufferIntegrationWithheld = SettleBufferIntegration(holding);
    lock.lock();
    if (!held.holding) {
        return;
    }
    held.holding = false;
    qInstallMessageHandler(held.passOn);
    const std::vector<HeldMessage> messages = std::exchange(held.messages, {});
    const QString withheld = held.withheldTemporary;
    const QtMessageHandler passOn = held.passOn;
    lock.unlock();
    for (const HeldMessage &message : messages) {
        if (OfPlatformTriedInVain(message, messages) ||
            OfWithheldRuntimeFolder(message, withheld) ||
            OfWithheldBufferIntegration(message, bufferIntegrationWithheld)) {
            continue;
        }
        const QMessageLogContext context(Given(message.file), message.line, Given(message.function),
                                         Given(message.category));
        passOn(message.type, context, message.text);
    }
}

} // namespace moventa

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The toolkit's messages while it starts: held back, then given out as the toolkit would have
// written them, each line, like every other line of the program, after the program's name.

#include "tests/window/scripted_compositor.h"
#include "tests/window/window_fixture.h"
#include "window/toolkit_start.h"

#include <QByteArray>
#include <QDir>
#include <QMessageLogContext>
#include <QMessageLogger>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

class ToolkitMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN")) {
            GTEST_SKIP() << "QT_MESSAGE_PATTERN sets how the toolkit writes its lines";
        }
        toolkit.emplace();
    }
    void TearDown() override
    {
        toolkit.reset();
        qSetMessagePattern(QString());
    }

    std::optional<windowtest::ToolkitLines> toolkit;
};

TEST_F(ToolkitMessages, GoOutAfterTheStartAsTheToolkitWritesThem)
{
    const char *const arguments[] = {"moventa"};
    {
        moventa::HeldToolkitMessages held(1, arguments);
        // A message without a category, one with the default category and one with its own.
        qt_message_output(QtWarningMsg, QMessageLogContext(), QStringLiteral("no category"));
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).warning("the default category");
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.xcb").warning("its own");
        EXPECT_TRUE(toolkit->lines.isEmpty()) << toolkit->lines.join(u'\n').toStdString();
        held.release();
        EXPECT_EQ(toolkit->lines, QStringList({QStringLiteral("moventa: no category"),
                                               QStringLiteral("moventa: the default category"),
                                               QStringLiteral("moventa: qt.qpa.xcb: its own")}));
    }
    // The toolkit's last line where the X server is gone.
    toolkit->lines.clear();
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)
        .warning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(toolkit->lines,
              QStringList(QStringLiteral(
                  "moventa: The X11 connection broke (error 1). Did the X11 server die?")));
}

// Where the toolkit tried Wayland in vain before X11 started (QT_QPA_PLATFORM="wayland;xcb" without
// a compositor), what it said of Wayland is no fault of the start that followed; the rest goes out.
TEST_F(ToolkitMessages, LeaveOutWhatWasSaidOfPlatformsTriedInVain)
{
    const char *const arguments[] = {"moventa"};
    moventa::HeldToolkitMessages held(1, arguments);
    qt_message_output(QtWarningMsg, QMessageLogContext(),
                      QStringLiteral("Failed to create wl_display (No such file or directory)"));
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.plugin")
        .warning("Could not load the Qt platform plugin \"wayland\" in \"\" even though it was "
                 "found.");
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.xcb").warning("its own");
    held.release();
    EXPECT_EQ(toolkit->lines, QStringList({QStringLiteral("moventa: qt.qpa.xcb: its own")}));
}

// Where the session has no runtime folder, or names one that is not there, the toolkit finds
// none while it starts and makes none, and what it says of that goes unsaid; afterwards the
// environment is as it was.
TEST_F(ToolkitMessages, WithholdARuntimeFolderThatTheSessionLacks)
{
    const auto before = [](const char *name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    };
    const auto restore = [](const char *name, const std::optional<QByteArray> &value) {
        value ? qputenv(name, *value) : qunsetenv(name);
    };
    const std::optional<QByteArray> runtimeBefore = before("XDG_RUNTIME_DIR");
    const std::optional<QByteArray> temporaryBefore = before("TMPDIR");
    const QByteArray missing = "/nonexistent/moventa-runtime";
    for (const QByteArray &runtime : {QByteArray(), missing}) {
        SCOPED_TRACE(runtime.isEmpty() ? "XDG_RUNTIME_DIR unset" : "XDG_RUNTIME_DIR missing");
        if (runtime.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
        qputenv("TMPDIR", "/var/tmp");
        toolkit->lines.clear();
        const char *const arguments[] = {"moventa"};
        moventa::HeldToolkitMessages held(1, arguments);
        moventa::RuntimeFolderWithheld withheld;
        EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
        withheld.restore();
        EXPECT_EQ(qgetenv("TMPDIR"), "/var/tmp");
        EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), runtime);
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.xcb").warning("its own");
        held.release();
        EXPECT_EQ(toolkit->lines, QStringList({QStringLiteral("moventa: qt.qpa.xcb: its own")}));
    }
    restore("XDG_RUNTIME_DIR", runtimeBefore);
    restore("TMPDIR", temporaryBefore);
}

// Under a Wayland compositor that draws the windows' frames (KWin, which offers them through the
// decoration manager) the toolkit is given no client buffer integration while it starts, where the
// player names none (the variable unset or empty): its word that it loaded none goes unsaid, and
// afterwards the variable is as it was, for any program started later. A name that the player
// gives, Qt's title bar turned off, a compositor that leaves the frame to the window (weston) and
// X11 before Wayland keep the toolkit's own choice, and what it says of it goes out; the
// compositor is asked only where Wayland is the platform to try.
TEST_F(ToolkitMessages, WithholdTheBufferIntegrationWhereTheCompositorDrawsTheFrame)
{
    const auto listing = [](const std::vector<std::string> &interfaces) {
        return [interfaces](std::uint32_t registry, std::uint32_t callback) {
            return moventa_test::Listing(registry, callback, interfaces);
        };
    };
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/wl-XXXXXX"));
    const std::string kwinSocket = folder.filePath(QStringLiteral("kwin")).toStdString();
    const std::string westonSocket = folder.filePath(QStringLiteral("weston")).toStdString();
    const moventa_test::ListeningCompositor kwin(
        kwinSocket,
        listing({"wl_compositor", "wl_shm", "xdg_wm_base", "zxdg_decoration_manager_v1"}));
    const moventa_test::ListeningCompositor weston(
        westonSocket, listing({"wl_compositor", "wl_shm", "xdg_wm_base"}));
    if (!kwin.listens() || !weston.listens()) {
        GTEST_SKIP() << "no socket can be made in " << folder.path().toStdString();
    }

    struct Case
    {
        const char *what;
        const char *platforms;
        bool framesOfItsOwn;
        std::optional<QByteArray> players;
        const char *noTitleBar;
        std::optional<QByteArray> whileStarting;
        bool asked;
        bool unsaid;
    };
    const Case cases[] = {
        {"KWin, none named", "wayland", true, std::nullopt, nullptr, "none", true, true},
        {"KWin, an empty name", "wayland", true, QByteArray(""), nullptr, "none", true, true},
        {"KWin, the player's hardware one", "wayland", true, QByteArray("wayland-egl"), nullptr,
         "wayland-egl", false, false},
        {"KWin, Qt's title bar turned off", "wayland", true, std::nullopt, "1", std::nullopt, false,
         false},
        {"weston, none named", "wayland", false, std::nullopt, nullptr, std::nullopt, true, false},
        {"KWin, X11 first", "xcb;wayland", true, std::nullopt, nullptr, std::nullopt, false, false},
    };
    const auto answered = [&kwin, &weston] { return kwin.answered() + weston.answered(); };
    const char *const variable = moventa::ClientBufferIntegrationVariable;
    const auto value = [](const char *name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    };
    const auto set = [](const char *name, const std::optional<QByteArray> &to) {
        to ? qputenv(name, *to) : qunsetenv(name);
    };
    // What the cases set, and what else the settling may set for good.
    const char *const settled[] = {variable,
                                   "QT_QPA_PLATFORM",
                                   "WAYLAND_DISPLAY",
                                   "WAYLAND_SOCKET",
                                   "QT_WAYLAND_DISABLE_WINDOWDECORATION",
                                   "QT_WAYLAND_SHELL_INTEGRATION",
                                   "DBUS_SESSION_BUS_ADDRESS",
                                   "QT_SCALE_FACTOR",
                                   "QT_SCREEN_SCALE_FACTORS",
                                   "QT_FONT_DPI"};
    std::vector<std::optional<QByteArray>> before;
    for (const char *name : settled) {
        before.push_back(value(name));
    }
    qunsetenv("WAYLAND_SOCKET");
    qunsetenv("QT_WAYLAND_SHELL_INTEGRATION");
    const QStringList toolkitsWord = {
        QStringLiteral("moventa: qt.qpa.wayland: Failed to load client buffer integration: "
                       "\"none\""),
        QStringLiteral("moventa: qt.qpa.wayland: Available client buffer integrations: "
                       "QList(\"wayland-egl\")")};
    for (const Case &one : cases) {
        SCOPED_TRACE(one.what);
        set(variable, one.players);
        qputenv("QT_QPA_PLATFORM", one.platforms);
        qputenv("WAYLAND_DISPLAY",
                QByteArray::fromStdString(one.framesOfItsOwn ? kwinSocket : westonSocket));
        set("QT_WAYLAND_DISABLE_WINDOWDECORATION",
            one.noTitleBar != nullptr ? std::optional<QByteArray>(one.noTitleBar) : std::nullopt);
        const int answeredBefore = answered();
        toolkit->lines.clear();
        moventa::SettleToolkitEnvironment();
        EXPECT_EQ(answered() - answeredBefore, one.asked ? 1 : 0);
        const char *const arguments[] = {"moventa"};
        moventa::HeldToolkitMessages held(1, arguments);
        EXPECT_EQ(value(variable), one.whileStarting);
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.wayland")
            .warning("Failed to load client buffer integration: \"none\"");
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.wayland")
            .warning("Available client buffer integrations: QList(\"wayland-egl\")");
        held.release();
        EXPECT_EQ(value(variable), one.players);
        EXPECT_EQ(toolkit->lines, one.unsaid ? QStringList() : toolkitsWord);
    }
    for (std::size_t at = 0; at < before.size(); ++at) {
        set(settled[at], before[at]);
    }
}

} // namespace

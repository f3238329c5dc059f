// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Runs the window's tests in Qt's offscreen platform, on a screen that holds the window, unless
// another platform is asked for, with the Luxembourgish regional settings of a player of the game,
// and with nothing of the desktop session that the tests are started from (but the Wayland display
// of a test that asks for Qt's Wayland platform).

#include <QApplication>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

QtMessageHandler PassOn = nullptr;

// The offscreen platform says so each time a window asks it for what it cannot do (raise, grab
// the keyboard, size hints); everything else is passed on.
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    PassOn(type, context, message);
}

// The offscreen platform's configuration, the screen that holds the window. The platform reads
// the file's name as Latin-1, so a build folder whose path is not plain ASCII (a home folder named
// in the user's language) would hide the file from it: such a path is replaced by a copy in the
// temporary folder, removed at the end.
class OffscreenScreen
{
public:
    OffscreenScreen()
    {
        const std::string built = MOVENTA_OFFSCREEN_SCREEN;
        if (std::all_of(built.cbegin(), built.cend(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            m_path = built;
            return;
        }
        m_path = "/tmp/moventa-offscreen-screen-" + std::to_string(getpid()) + ".json";
        std::ifstream from(built);
        std::ofstream to(m_path);
        to << std::string(std::istreambuf_iterator<char>(from), {});
        m_copy = true;
    }
    ~OffscreenScreen()
    {
        if (m_copy) {
            std::remove(m_path.c_str());
        }
    }
    OffscreenScreen(const OffscreenScreen &) = delete;
    OffscreenScreen &operator=(const OffscreenScreen &) = delete;

    [[nodiscard]] const std::string &path() const { return m_path; }

private:
    std::string m_path;
    bool m_copy = false;
};

} // namespace

int main(int argc, char **argv)
{
    // Nothing of the desktop session that the tests are started from (the build names what a
    // session sets to change how Qt programs look and where they open); the programs that the tests
    // start inherit the cleaned environment. A test on a scaled screen asks for its factor by
    // MOVENTA_TEST_SCALE_FACTOR.
    const QByteArray scaleFactor = qgetenv("MOVENTA_TEST_SCALE_FACTOR");
    const OffscreenScreen offscreen;
    // A test in a Wayland session of its own asks for Qt's Wayland platform and keeps the
    // session's display.
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    for (const QByteArray &variable : QByteArray(MOVENTA_DESKTOP_SESSION_VARIABLES).split(' ')) {
        qunsetenv(variable.constData());
    }
    if (!scaleFactor.isEmpty()) {
        qputenv("QT_SCALE_FACTOR", scaleFactor);
    }
    if (qgetenv("QT_QPA_PLATFORM").startsWith("wayland") && !waylandDisplay.isEmpty()) {
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qgetenv("QT_QPA_PLATFORM") == QByteArrayLiteral("offscreen")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + offscreen.path().c_str());
    }
    qputenv("LC_ALL", "lb_LU.UTF-8");
    PassOn = qInstallMessageHandler(QuietAboutThePlatform);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Runs the window's tests in Qt's offscreen platform unless another one is asked for, with the
// Luxembourgish regional settings of a player of the game.

#include <QApplication>
#include <gtest/gtest.h>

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_ALL", "lb_LU.UTF-8");
    PassOn = qInstallMessageHandler(QuietAboutThePlatform);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

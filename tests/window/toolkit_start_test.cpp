// The toolkit's messages while it starts: held back, then given out as the toolkit would have
// written them, each line, like every other line of the program, after the program's name.

#include "window/toolkit_start.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QMessageLogger>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {

QStringList Written;

// Records each message as the toolkit's default handler would write it.
void Record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    Written << qFormatLogMessage(type, context, text);
}

class ToolkitMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN")) {
            GTEST_SKIP() << "QT_MESSAGE_PATTERN sets how the toolkit writes its lines";
        }
        Written.clear();
        m_passOn = qInstallMessageHandler(Record);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_passOn);
        qSetMessagePattern(QString());
    }

private:
    QtMessageHandler m_passOn = nullptr;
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
        EXPECT_TRUE(Written.isEmpty()) << Written.join(u'\n').toStdString();
        held.release();
        EXPECT_EQ(Written, QStringList({QStringLiteral("moventa: no category"),
                                        QStringLiteral("moventa: the default category"),
                                        QStringLiteral("moventa: qt.qpa.xcb: its own")}));
    }
    // The toolkit's last line where the X server is gone.
    Written.clear();
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)
        .warning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(Written,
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
    EXPECT_EQ(Written, QStringList({QStringLiteral("moventa: qt.qpa.xcb: its own")}));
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
        Written.clear();
        const char *const arguments[] = {"moventa"};
        moventa::HeldToolkitMessages held(1, arguments);
        moventa::RuntimeFolderWithheld withheld;
        EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
        withheld.restore();
        EXPECT_EQ(qgetenv("TMPDIR"), "/var/tmp");
        EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), runtime);
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.xcb").warning("its own");
        held.release();
        EXPECT_EQ(Written, QStringList({QStringLiteral("moventa: qt.qpa.xcb: its own")}));
    }
    restore("XDG_RUNTIME_DIR", runtimeBefore);
    restore("TMPDIR", temporaryBefore);
}

} // namespace

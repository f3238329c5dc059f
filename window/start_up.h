// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Start-up of the moventa executable: the application object, settled around the toolkit's
// start, and the main window's event loop.

#include "window/lost_window_watch.h"
#include "window/main_window.h"
#include "window/toolkit_start.h"

#include <QApplication>
#include <QString>

namespace moventa {

// The program's QApplication: made after the environment is settled and while the toolkit's
// messages are held and a runtime folder that the session lacks is withheld from it, so that the
// game never starts a session bus nor makes a folder, and ends with one line where no
// window system can be opened or the platform has no screen, and watching its X windows once it
// has started.
class Application final
{
public:
    Application(int &argc, char **argv);

private:
    struct SettledEnvironment
    {
        SettledEnvironment() { SettleToolkitEnvironment(); }
    };

    // In this order: members are made in the order they are declared.
    SettledEnvironment m_environment;
    HeldToolkitMessages m_held;
    RuntimeFolderWithheld m_runtimeFolder;
    QApplication m_application;
    LostWindowWatch m_watch;
};

// Creates the application and the main window from the layout, runs the event loop until the
// window closes and returns the exit status: 0, or 1 when the layout is unusable, after a message
// on standard error that names what is missing.
int RunMoventa(int &argc, char **argv, const QString &layout = TfMoventa::StoredLayout);

} // namespace moventa

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the program settles around the toolkit's start: the environment the toolkit reads, and
// the toolkit's messages while it starts, so that the game never starts a session bus, loads no
// hardware buffer integration under a Wayland compositor that draws the window's frame, and ends
// with one line where no window system can be opened.

class QString;

namespace moventa {

// The variable that names the client buffer integration of the toolkit's Wayland platform, and the
// name, of no integration, that the program gives it while the toolkit starts where the player
// names none and the compositor draws the window's frame. The platform then shows the window in
// shared memory buffers, as it does for a window drawn in software in any case, without loading a
// hardware buffer integration (EGL).
inline constexpr const char *ClientBufferIntegrationVariable =
    "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
inline constexpr const char *NoClientBufferIntegration = "none";

// Whether the toolkit will start its Wayland platform on a compositor that draws the windows'
// frames itself, with the player's settings leaving the window's frame to it: where
// SettleToolkitEnvironment() withholds the client buffer integration. The platform is the one that
// starts as StartsUnderX11 (scale_settings.h) finds it, with the compositor asked where Wayland is
// tried (wayland_decorations.h). A player who names a client buffer integration, turns Qt's own
// title bar off or names a shell other than xdg-shell is left alone, and so is a connection handed
// over in WAYLAND_SOCKET, which is the toolkit's alone.
[[nodiscard]] bool CompositorDrawsTheFrame();

// Settles the environment that the toolkit reads when it starts: where there is no session bus,
// the D-Bus library is kept from autolaunching one; where the compositor draws the window's frame
// (CompositorDrawsTheFrame(), waiting at most CompositorAnswerTime for its answer), the Wayland
// platform is given no client buffer integration (until HeldToolkitMessages::release()); and the
// scale settings are checked and settled (scale_settings.h). Called before the application object
// is made.
void SettleToolkitEnvironment();

// Holds the toolkit's messages back from its construction until release() or the end of its
// scope, when they go out as the toolkit would have sent them. When no window system platform can
// be started meanwhile, it writes one line naming the reason and ends the process with status 1.
// From its construction on, each line that the toolkit writes begins with "moventa: ", as the
// program's own lines do. ARGC and ARGV are the program's arguments, before the toolkit takes its
// own (-display) out of them.
class HeldToolkitMessages
{
public:
    HeldToolkitMessages(int argc, const char *const *argv);
    ~HeldToolkitMessages();
    HeldToolkitMessages(const HeldToolkitMessages &) = delete;
    HeldToolkitMessages &operator=(const HeldToolkitMessages &) = delete;

    // The platform has started: a Wayland platform settles its client buffer integration, the
    // variable that names it is as it was before SettleToolkitEnvironment(), and the messages held
    // back go out, but for what the toolkit said of platforms that it tried in vain before it and
    // of the integration withheld.
    void release();
};

// Keeps the toolkit from making a runtime folder while it starts. Where the session has none
// (XDG_RUNTIME_DIR unset or naming a folder that is not there or not the user's own, as under
// sudo -u, cron and some ssh sessions), the toolkit makes one of its own in the temporary folder,
// or the one named, to look for a sandbox's marker file in it, and leaves it behind. The game
// writes no files: from its construction until restore() or the end of its scope, the temporary
// folder is one in which no folder can be made (the process's own folder of /proc), a runtime
// folder named but missing is not named, and what the toolkit says of the folder that it could
// not make goes unsaid. A usable runtime folder is left as it is.
class RuntimeFolderWithheld
{
public:
    RuntimeFolderWithheld();
    ~RuntimeFolderWithheld();
    RuntimeFolderWithheld(const RuntimeFolderWithheld &) = delete;
    RuntimeFolderWithheld &operator=(const RuntimeFolderWithheld &) = delete;

    // The toolkit has started: the environment is as it was.
    void restore();

private:
    bool m_withheld = false;
    bool m_hadTemporary = false;
    bool m_unnamedRuntime = false;
};

// Ends the process at once with status 1, after one line on standard error that gives the reason.
[[noreturn]] void EndStartUp(const QString &reason);

} // namespace moventa

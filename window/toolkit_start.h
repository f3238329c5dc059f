#pragma once

// What the program settles around the toolkit's start: the environment the toolkit reads, and
// the toolkit's messages while it starts, so that the game never starts a session bus and ends
// with one line where no window system can be opened.

class QString;

namespace moventa {

// Settles the environment that the toolkit reads when it starts: where there is no session bus,
// the D-Bus library is kept from autolaunching one, and the scale settings are checked and settled
// (scale_settings.h). Called before the application object is made.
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

    // The platform has started: the messages held back go out, but for what the toolkit said of
    // platforms that it tried in vain before it.
    void release();
};

// Ends the process at once with status 1, after one line on standard error that gives the reason.
[[noreturn]] void EndStartUp(const QString &reason);

} // namespace moventa

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/wayland_decorations.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace moventa {

namespace {

// The objects of the conversation: the display, which every client has, and the two that the
// client makes, its registry and the callback that marks the end of the registry's list.
constexpr std::uint32_t DisplayObject = 1;
constexpr std::uint32_t RegistryObject = 2;
constexpr std::uint32_t CallbackObject = 3;

// The requests of wl_display and the events of wl_display, wl_registry and wl_callback.
constexpr std::uint32_t SyncRequest = 0;
constexpr std::uint32_t GetRegistryRequest = 1;
constexpr std::uint32_t ErrorEvent = 0;
constexpr std::uint32_t GlobalEvent = 0;
constexpr std::uint32_t GlobalRemoveEvent = 1;
constexpr std::uint32_t DoneEvent = 0;

// A message's header: the object, then its size in bytes (header included) in the upper half of a
// word and its opcode in the lower half. Words are in the machine's own order.
constexpr std::size_t HeaderSize = 8;
constexpr std::size_t WordSize = 4;

// A compositor lists some tens of globals in a few kilobytes; a reply many times longer is no
// compositor's.
constexpr std::size_t LongestReply = std::size_t{256} * 1024;

constexpr std::string_view XdgShell = "xdg_wm_base";
constexpr std::string_view DecorationManager = "zxdg_decoration_manager_v1";

// The second word of a message's header.
constexpr std::uint32_t SizeAndOpcode(std::uint32_t size, std::uint32_t opcode)
{
    return size << 16U | opcode;
}

std::uint32_t WordAt(const std::vector<char> &bytes, std::size_t at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

void AppendWord(std::vector<char> &bytes, std::uint32_t word)
{
    std::array<char, sizeof word> raw{};
    std::memcpy(raw.data(), &word, sizeof word);
    bytes.insert(bytes.end(), raw.cbegin(), raw.cend());
}

// The two requests: wl_display.get_registry(new registry), then wl_display.sync(new callback),
// whose done event the compositor sends once it has sent everything before it.
std::vector<char> RegistryRequests()
{
    constexpr std::uint32_t RequestSize = HeaderSize + WordSize;
    std::vector<char> bytes;
    AppendWord(bytes, DisplayObject);
    AppendWord(bytes, SizeAndOpcode(RequestSize, GetRegistryRequest));
    AppendWord(bytes, RegistryObject);
    AppendWord(bytes, DisplayObject);
    AppendWord(bytes, SizeAndOpcode(RequestSize, SyncRequest));
    AppendWord(bytes, CallbackObject);
    return bytes;
}

// A global of the registry that matters here: the name by which the registry knows it, and which
// of the two interfaces it is.
struct Global
{
    std::uint32_t name;
    bool decorations;
};

// Reads the registry's events from the messages as they come.
class RegistryReader
{
public:
    enum class State { Reading, Listed, Failed };

    // Takes SIZE more BYTES of the reply and reads each whole message in what has come so far.
    State take(const char *bytes, std::size_t size)
    {
        m_read += size;
        if (m_read > LongestReply) {
            return State::Failed;
        }
        m_pending.insert(m_pending.end(), bytes, bytes + size);
        std::size_t at = 0;
        State state = State::Reading;
        while (state == State::Reading && m_pending.size() - at >= HeaderSize) {
            const std::uint32_t object = WordAt(m_pending, at);
            const std::uint32_t sizeAndOpcode = WordAt(m_pending, at + WordSize);
            const std::size_t messageSize = sizeAndOpcode >> 16U;
            if (messageSize < HeaderSize || messageSize % WordSize != 0) {
                return State::Failed;
            }
            if (m_pending.size() - at < messageSize) {
                break; // the rest of the message is still on its way
            }
            state = read(object, sizeAndOpcode & 0xffffU, at + HeaderSize, at + messageSize);
            at += messageSize;
        }
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(at));
        return state;
    }

    // Whether the globals listed include both interfaces.
    [[nodiscard]] bool offersFrames() const
    {
        const auto offered = [this](bool decorations) {
            return std::any_of(m_globals.cbegin(), m_globals.cend(),
                               [decorations](Global g) { return g.decorations == decorations; });
        };
        return offered(true) && offered(false);
    }

private:
    // Reads the event OPCODE of OBJECT, whose arguments lie from FROM to the message's END.
    State read(std::uint32_t object, std::uint32_t opcode, std::size_t from, std::size_t end)
    {
        if (object == DisplayObject) {
            // An error ends the conversation; the display's other event (delete_id) says nothing
            // of the registry.
            return opcode == ErrorEvent ? State::Failed : State::Reading;
        }
        if (object == CallbackObject) {
            return opcode == DoneEvent ? State::Listed : State::Failed;
        }
        if (object != RegistryObject) {
            return State::Failed; // an object that the client never made
        }
        if (opcode == GlobalRemoveEvent) {
            if (end - from < WordSize) {
                return State::Failed;
            }
            const std::uint32_t name = WordAt(m_pending, from);
            m_globals.erase(std::remove_if(m_globals.begin(), m_globals.end(),
                                           [name](Global g) { return g.name == name; }),
                            m_globals.end());
            return State::Reading;
        }
        if (opcode != GlobalEvent) {
            return State::Failed;
        }
        // global(uint name, string interface, uint version): a string is its length with the
        // closing null, then its bytes padded to a whole word.
        if (end - from < 3 * WordSize) {
            return State::Failed;
        }
        const std::uint32_t name = WordAt(m_pending, from);
        const std::size_t length = WordAt(m_pending, from + WordSize);
        const std::size_t text = from + 2 * WordSize;
        const std::size_t padded = (length + WordSize - 1) / WordSize * WordSize;
        if (length == 0 || padded > end - text - WordSize || m_pending[text + length - 1] != '\0') {
            return State::Failed;
        }
        const std::string_view interface(m_pending.data() + text, length - 1);
        if (interface == XdgShell || interface == DecorationManager) {
            m_globals.push_back({name, interface == DecorationManager});
        }
        return State::Reading;
    }

    std::size_t m_read = 0;
    std::vector<char> m_pending;
    std::vector<Global> m_globals;
};

// The time left until DEADLINE, in whole milliseconds for poll(), none once it has passed.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Waits until CONNECTION is ready for EVENTS, or until DEADLINE.
bool Ready(int connection, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        pollfd wanted = {connection, events, 0};
        const int ready = poll(&wanted, 1, MillisecondsLeft(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool SendAll(int connection, const std::vector<char> &bytes,
             std::chrono::steady_clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        const bool interrupted = written < 0 && errno == EINTR;
        const bool full = written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (!interrupted && !full) {
            return false;
        }
        if (full && !Ready(connection, POLLOUT, deadline)) {
            return false;
        }
    }
    return true;
}

// The socket of the compositor where the toolkit's Wayland platform connects, or nothing where the
// runtime folder that it lies in is not named.
QByteArray CompositorSocket()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        name = "wayland-0";
    }
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return {};
        }
        name = runtime + '/' + name;
    }
    return name;
}

} // namespace

bool OffersFramesOfItsOwn(int connection, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!SendAll(connection, RegistryRequests(), deadline)) {
        return false;
    }
    RegistryReader reader;
    std::array<char, 4096> chunk{};
    for (;;) {
        if (!Ready(connection, POLLIN, deadline)) {
            return false;
        }
        // Any file descriptors sent along are closed unread: none of these events carries one.
        const ssize_t got = recv(connection, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (got <= 0) {
            return false; // the compositor closed the connection before the list's end
        }
        switch (reader.take(chunk.data(), static_cast<std::size_t>(got))) {
        case RegistryReader::State::Reading:
            break;
        case RegistryReader::State::Listed:
            return reader.offersFrames();
        case RegistryReader::State::Failed:
            return false;
        }
    }
}

int ConnectToCompositor()
{
    const QByteArray name = CompositorSocket();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return -1;
    }
    std::copy(name.cbegin(), name.cend(), std::begin(address.sun_path));
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return -1;
    }
    if (::connect(connection, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

CompositorFrames AskCompositorForFrames(std::chrono::milliseconds timeout)
{
    const int connection = ConnectToCompositor();
    if (connection < 0) {
        return {};
    }
    CompositorFrames frames;
    frames.listens = true;
    frames.drawsFrames = OffersFramesOfItsOwn(connection, timeout);
    close(connection);
    return frames;
}

} // namespace moventa

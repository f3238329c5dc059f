// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/window/scripted_compositor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <linux/sockios.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace moventa_test {

namespace {

// Encodes Wayland events by hand and plays them to one client over a Unix socket. The small
// writers build messages, the event functions fill them, and Listing strings them together. Answer
// first reads the two ids the client chose, passes them to the script, and sends the resulting
// pieces, waiting after each one. ListeningCompositor runs Answer on a thread of its own, one
// client at a time, sharing the stop flag and the counter with its owner as atomics.
constexpr std::uint32_t Display = 1;
constexpr int RequestWait = 2000; // milliseconds

// Appends the word in the machine's own byte order, as the Wayland wire format wants it.
void Word(Bytes &bytes, std::uint32_t word)
{
    std::array<char, sizeof word> raw{};
    std::memcpy(raw.data(), &word, sizeof word);
    bytes.insert(bytes.end(), raw.cbegin(), raw.cend());
}

void Text(Bytes &bytes, const std::string &text)
{
    // The length counts the closing zero but not the padding.
    Word(bytes, static_cast<std::uint32_t>(text.size() + 1));
    bytes.insert(bytes.end(), text.cbegin(), text.cend());
    // Adds one to four zeros, so there is at least the terminator and the next argument starts on
    // a word: "wl_shm" takes 6 + 2 bytes, a text of 4 takes 4 + 4.
    bytes.resize(bytes.size() + 4 - text.size() % 4, '\0');
}

// A message of OBJECT with OPCODE and the arguments ARGUMENTS.
Bytes Message(std::uint32_t object, std::uint32_t opcode, const Bytes &arguments)
{
    Bytes bytes;
    Word(bytes, object);
    // The upper half holds the size with the 8 header bytes included, the lower half the opcode:
    // one argument word gives 12 << 16 | opcode.
    Word(bytes, static_cast<std::uint32_t>(8 + arguments.size()) << 16U | opcode);
    bytes.insert(bytes.end(), arguments.cbegin(), arguments.cend());
    return bytes;
}

std::uint32_t WordAt(const Bytes &bytes, std::size_t at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

// Reads the client's requests until it has asked the display for the registry and a sync
// callback; their ids, or nothing where the client hangs up or asks for nothing meanwhile.
std::optional<std::pair<std::uint32_t, std::uint32_t>> Requests(int connection)
{
    Bytes read;
    std::optional<std::uint32_t> registry;
    std::optional<std::uint32_t> callback;
    std::size_t at = 0;
    while (!registry || !callback) {
        pollfd wanted = {connection, POLLIN, 0};
        // The limit holds for each wait, not for the whole exchange.
        if (poll(&wanted, 1, RequestWait) <= 0) {
            return std::nullopt;
        }
        std::array<char, 256> chunk{};
        const ssize_t got = recv(connection, chunk.data(), chunk.size(), 0);
        if (got <= 0) {
            return std::nullopt;
        }
        read.insert(read.end(), chunk.data(), chunk.data() + got);
        // Twelve bytes are the header and the first argument, which carries the new id in both
        // requests sought. One read may hold several requests or part of one; an incomplete one
        // stays at this offset until more bytes arrive.
        while (read.size() - at >= 12) {
            const std::uint32_t size = WordAt(read, at + 4) >> 16U;
            const std::uint32_t opcode = WordAt(read, at + 4) & 0xffffU;
            if (size < 8 || read.size() - at < size) {
                break;
            }
            if (WordAt(read, at) == Display) {
                (opcode == 1 ? registry : callback) = WordAt(read, at + 8);
            }
            at += size;
        }
    }
    return std::pair(*registry, *callback);
}

// Waits until the client has read all that was sent on CONNECTION, or has hung up (which drops
// what it left unread), so that the next piece reaches it apart from this one. A client that
// neither reads nor hangs up is given RequestWait.
void WaitUntilRead(int connection)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(RequestWait);
    int unread = 0;
    // SIOCOUTQ reports what the peer has not yet taken; a failing call ends the wait as well.
    while (ioctl(connection, SIOCOUTQ, &unread) == 0 && unread > 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

} // namespace

Bytes GlobalEvent(std::uint32_t registry, std::uint32_t name, const std::string &interface)
{
    Bytes arguments;
    Word(arguments, name);
    Text(arguments, interface);
    // The version, 1 for each global.
    Word(arguments, 1);
    return Message(registry, 0, arguments);
}

Bytes GlobalRemoveEvent(std::uint32_t registry, std::uint32_t name)
{
    Bytes arguments;
    Word(arguments, name);
    return Message(registry, 1, arguments);
}

Bytes DoneEvent(std::uint32_t callback)
{
    Bytes arguments;
    Word(arguments, 1);
    return Message(callback, 0, arguments);
}

Bytes DisplayErrorEvent(const std::string &text)
{
    Bytes arguments;
    // The display names itself as the object at fault, with error code 1.
    Word(arguments, Display);
    Word(arguments, 1);
    Text(arguments, text);
    return Message(Display, 0, arguments);
}

std::vector<Bytes> Listing(std::uint32_t registry, std::uint32_t callback,
                           const std::vector<std::string> &interfaces)
{
    std::vector<Bytes> pieces;
    pieces.reserve(interfaces.size() + 1);
    // Names count from 1 in the order of the interfaces, so the third can later be removed as name
    // 3.
    std::uint32_t name = 1;
    for (const std::string &interface : interfaces) {
        pieces.push_back(GlobalEvent(registry, name++, interface));
    }
    pieces.push_back(DoneEvent(callback));
    return pieces;
}

bool Answer(int connection, const Script &script, bool keepOpen, std::atomic<int> *asked)
{
    const auto ids = Requests(connection);
    if (!ids) {
        return false;
    }
    // Counted before sending, so whoever sees the client receive its events also finds it counted.
    if (asked != nullptr) {
        ++*asked;
    }
    for (const Bytes &piece : script(ids->first, ids->second)) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process.
        if (send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) {
            break; // the client has hung up
        }
        WaitUntilRead(connection);
    }
    if (!keepOpen) {
        // Ends the conversation but leaves the descriptor for the caller to close.
        shutdown(connection, SHUT_RDWR);
    } else {
        std::array<char, 256> chunk{};
        // Discards further requests until the client hangs up or reading fails.
        while (recv(connection, chunk.data(), chunk.size(), 0) > 0) {
        }
    }
    return true;
}

ListeningCompositor::ListeningCompositor(const std::string &path, Script script)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Keeps room for the terminating zero; a path too long leaves the object not listening and
    // without a thread.
    if (path.size() >= sizeof address.sun_path) {
        return;
    }
    std::copy(path.cbegin(), path.cend(), std::begin(address.sun_path));
    m_listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(m_listening, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        listen(m_listening, 8) != 0) {
        close(m_listening);
        m_listening = -1;
        return;
    }
    // Started last, since the loop uses the listening socket from its first pass.
    m_thread = std::thread([this, script = std::move(script)] {
        while (!m_stop) {
            pollfd wanted = {m_listening, POLLIN, 0};
            // The short timeout lets the loop notice the stop flag while no client comes.
            if (poll(&wanted, 1, 20) <= 0) {
                continue;
            }
            const int connection = accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            static_cast<void>(Answer(connection, script, false, &m_answered));
            close(connection);
        }
    });
}

ListeningCompositor::~ListeningCompositor()
{
    // The thread must be joined before its socket is closed; an answer under way is finished
    // first.
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_listening >= 0) {
        close(m_listening);
    }
}

} // namespace moventa_test

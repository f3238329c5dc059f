// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The compositor's end of a Wayland connection, scripted: it reads the client's requests for the
// registry and the sync callback, then sends the events of its script as the client's ids make
// them, a piece at a time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace moventa_test {

using Bytes = std::vector<char>;

// The events of the protocol that a registry's listing takes.
Bytes GlobalEvent(std::uint32_t registry, std::uint32_t name, const std::string &interface);
Bytes GlobalRemoveEvent(std::uint32_t registry, std::uint32_t name);
Bytes DoneEvent(std::uint32_t callback);
Bytes DisplayErrorEvent(const std::string &text);

// What the compositor sends, given the client's registry and callback ids: the pieces are written
// one after the other, each once the client has read the one before, so that it reads them apart.
using Script = std::function<std::vector<Bytes>(std::uint32_t registry, std::uint32_t callback)>;

// A listing as a compositor sends it: the globals INTERFACES in one piece each, then the
// callback's done.
std::vector<Bytes> Listing(std::uint32_t registry, std::uint32_t callback,
                           const std::vector<std::string> &interfaces);

// Answers the client on CONNECTION as SCRIPT says, once the client has asked for the registry
// and the sync callback, counting it in ASKED before the answer; says whether the client asked. It
// then hangs up, or, where KEEP_OPEN, waits until the client hangs up.
bool Answer(int connection, const Script &script, bool keepOpen, std::atomic<int> *asked = nullptr);

// A compositor listening on the socket PATH until its end, which answers each client that asks
// for the registry as SCRIPT says, and counts them. Clients that only connect are let go.
class ListeningCompositor
{
public:
    ListeningCompositor(const std::string &path, Script script);
    ~ListeningCompositor();
    ListeningCompositor(const ListeningCompositor &) = delete;
    ListeningCompositor &operator=(const ListeningCompositor &) = delete;

    [[nodiscard]] bool listens() const { return m_listening >= 0; }
    [[nodiscard]] int answered() const { return m_answered; }

private:
    int m_listening = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::thread m_thread;
};

} // namespace moventa_test

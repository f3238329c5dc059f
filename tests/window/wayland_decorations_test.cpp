// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// A compositor's registry read before the toolkit starts, against a scripted compositor at the
// other end of a socket pair: a listing that ends, one cut short, garbled or never sent.

#include "tests/window/scripted_compositor.h"
#include "window/wayland_decorations.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using moventa_test::Bytes;
using moventa_test::DisplayErrorEvent;
using moventa_test::DoneEvent;
using moventa_test::GlobalEvent;
using moventa_test::GlobalRemoveEvent;
using moventa_test::Listing;

// The pieces joined and cut again at every byte.
std::vector<Bytes> ByteByByte(const std::vector<Bytes> &pieces)
{
    std::vector<Bytes> bytes;
    std::size_t size = 0;
    for (const Bytes &piece : pieces) {
        size += piece.size();
    }
    bytes.reserve(size);
    for (const Bytes &piece : pieces) {
        for (const char byte : piece) {
            bytes.push_back({byte});
        }
    }
    return bytes;
}

const std::vector<std::string> KWins = {"wl_compositor", "wl_shm", "xdg_wm_base",
                                        "zxdg_decoration_manager_v1", "wl_seat"};
const std::vector<std::string> Westons = {"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat"};

TEST(CompositorFrames, ReadFromTheRegistrysListing)
{
    using Registry = std::uint32_t;
    using Callback = std::uint32_t;
    struct Case
    {
        const char *what;
        moventa_test::Script script;
        bool keepOpen;
        bool offers;
        // How long the client waits for the listing: as long as the game waits, but where the
        // compositor says nothing at all, which only the end of the wait answers, a moment.
        std::chrono::milliseconds wait = moventa::CompositorAnswerTime;
    };
    const Case cases[] = {
        {"KWin's globals", [](Registry r, Callback c) { return Listing(r, c, KWins); }, true, true},
        {"KWin's, a byte at a time",
         [](Registry r, Callback c) { return ByteByByte(Listing(r, c, KWins)); }, true, true},
        {"weston's, without the decoration manager",
         [](Registry r, Callback c) { return Listing(r, c, Westons); }, true, false},
        {"the decoration manager without xdg-shell",
         [](Registry r, Callback c) {
             return Listing(r, c, {"wl_compositor", "zxdg_decoration_manager_v1"});
         },
         true, false},
        {"the decoration manager withdrawn before the end",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             pieces.insert(pieces.end() - 1, GlobalRemoveEvent(r, 4));
             return pieces;
         },
         true, false},
        {"cut short within a global, then hung up",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             pieces.resize(4);
             pieces.back().resize(10);
             return pieces;
         },
         false, false},
        {"hung up before the end",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             pieces.pop_back();
             return pieces;
         },
         false, false},
        {"a message shorter than its header",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             pieces.front()[6] = 4; // the size's lower byte, on this machine's order
             pieces.front()[7] = 0;
             return pieces;
         },
         true, false},
        {"an interface's name longer than its message",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             Bytes &manager = pieces[3];
             manager[12] = 100; // the name's length, on this machine's order
             return pieces;
         },
         true, false},
        {"an interface's name without its closing null",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             Bytes &manager = pieces[3];
             manager[16 + 26] = 'x'; // the null after "zxdg_decoration_manager_v1"
             return pieces;
         },
         true, false},
        {"an error of the display",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             pieces.insert(pieces.end() - 1, DisplayErrorEvent("invalid object 2"));
             return pieces;
         },
         true, false},
        {"an event of an object that the client never made",
         [](Registry r, Callback c) {
             std::vector<Bytes> pieces = Listing(r, c, KWins);
             pieces.insert(pieces.begin(), GlobalEvent(r + c + 7, 1, "xdg_wm_base"));
             return pieces;
         },
         true, false},
        {"globals without end",
         [](Registry r, Callback /*c*/) {
             Bytes endless;
             const Bytes manager = GlobalEvent(r, 1, "zxdg_decoration_manager_v1");
             for (int copy = 0; copy < 20000; ++copy) {
                 endless.insert(endless.end(), manager.cbegin(), manager.cend());
             }
             return std::vector<Bytes>{endless};
         },
         true, false},
        {"silence", [](Registry /*r*/, Callback /*c*/) { return std::vector<Bytes>(); }, true,
         false, std::chrono::milliseconds(50)},
    };
    for (const Case &one : cases) {
        SCOPED_TRACE(one.what);
        int ends[2] = {-1, -1};
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        bool asked = false;
        std::thread compositor(
            [&] { asked = moventa_test::Answer(ends[1], one.script, one.keepOpen); });
        // The listing is written in pieces, each once the client has read the one before.
        EXPECT_EQ(moventa::OffersFramesOfItsOwn(ends[0], one.wait), one.offers);
        close(ends[0]);
        compositor.join();
        close(ends[1]);
        EXPECT_TRUE(asked) << "the client asked for no registry";
    }
}

} // namespace

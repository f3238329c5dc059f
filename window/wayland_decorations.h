// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Whether a Wayland compositor draws its windows' frames itself, asked of its registry before the
// toolkit starts: the few messages of the Wayland protocol that this takes are written and read
// here, with a bounded wait and a bounded reply, so that a compositor that is slow, silent or
// garbled costs the start at most the wait and is taken for one that leaves the frame to the
// window.

#include <chrono>

namespace moventa {

// How long the compositor is given to list what it offers.
inline constexpr std::chrono::milliseconds CompositorAnswerTime{1000};

// What a compositor said of itself.
struct CompositorFrames
{
    bool listens = false;     // a compositor took the connection
    bool drawsFrames = false; // it offers xdg-shell windows frames drawn by itself
};

// Asks the compositor at the other end of CONNECTION, a connected stream socket on which nothing
// has been said yet, for the globals of its registry, and reads them until it has listed them all
// or TIMEOUT has passed. Says whether it offers both xdg_wm_base and zxdg_decoration_manager_v1,
// through which a window asks for a frame drawn by the compositor; no (false) where the reply does
// not come in time, is cut short, is malformed or reports an error. The socket is left open.
[[nodiscard]] bool OffersFramesOfItsOwn(int connection, std::chrono::milliseconds timeout);

// A connection to the compositor where the toolkit's Wayland platform connects: the socket that
// WAYLAND_DISPLAY names (wayland-0 unless set), within the runtime folder unless it is a path. -1
// where none takes it; the caller closes it.
[[nodiscard]] int ConnectToCompositor();

// Connects to that compositor (ConnectToCompositor) and asks it (OffersFramesOfItsOwn).
[[nodiscard]] CompositorFrames AskCompositorForFrames(std::chrono::milliseconds timeout);

} // namespace moventa

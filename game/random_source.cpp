// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "game/random_source.h"

#include <cassert>
#include <chrono>

namespace moventa {

// Draws the game's random numbers from a 64-bit Mersenne Twister seeded once at construction, so
// within one build an equal seed repeats the same draws.
SeededRandom::SeededRandom(std::uint64_t seed) : m_engine(seed) {}

std::int32_t SeededRandom::next(std::int32_t m)
{
    // With m = 0 the range below would be 0..-1, which the distribution does not accept.
    assert(m >= 1);
    std::uniform_int_distribution<std::int32_t> draw(0, m - 1);
    return draw(m_engine);
}

std::uint64_t MillisecondTickCount()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

} // namespace moventa

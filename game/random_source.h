// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <random>

namespace moventa {

// The game's only source of randomness.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer in 0..m-1; m must be at least 1.
    virtual std::int32_t next(std::int32_t m) = 0;
};

class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(std::uint64_t seed);
    std::int32_t next(std::int32_t m) override;

private:
    std::mt19937_64 m_engine;
};

// Milliseconds on the system's monotonic clock: the seed of a run.
std::uint64_t MillisecondTickCount();

} // namespace moventa

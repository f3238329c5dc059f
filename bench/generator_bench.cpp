// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Time per puzzle and attempts per puzzle of the generator, for the settings with the most and
// the fewest accepted attempts.

#include "game/moventa.h"

#include <benchmark/benchmark.h>

namespace {

void DrawPuzzles(benchmark::State &bench, std::int32_t numberCount, std::int32_t maxNumber,
                 std::int32_t operatorCount, const char *operatorChars)
{
    // The seed comes from the tick count, so runs draw different puzzles and their counters vary a
    // little.
    moventa::SeededRandom random(moventa::MillisecondTickCount());
    moventa::GameState state;
    state.NumberCount = numberCount;
    state.MaxNumber = maxNumber;
    state.OperatorCount = operatorCount;
    state.OperatorChars = operatorChars;
    // The state holds only the address, so the generator is declared first and outlives it.
    state.Random = &random;

    std::int64_t attempts = 0;
    for (auto _ : bench) {
        // One state serves all iterations; each call's return value is added up as the attempts
        // that puzzle took.
        attempts += moventa::DrawChain(state);
        benchmark::DoNotOptimize(state.Results.data());
    }
    const auto puzzles = static_cast<double>(bench.iterations());
    bench.counters["attempts_per_puzzle"] = static_cast<double>(attempts) / puzzles;
    // The inverse of the counter above: 1000 puzzles from 4000 attempts give 4 attempts per puzzle
    // and a share of 0.25.
    bench.counters["accepted_share"] = puzzles / static_cast<double>(attempts);
}

void FourUpTo100PlusMinus(benchmark::State &bench)
{
    // Two spaces pad the operators to four characters, matching the other setting's length.
    DrawPuzzles(bench, 4, 100, 2, "+-  ");
}

void EightUpTo100AllFour(benchmark::State &bench)
{
    DrawPuzzles(bench, 8, 100, 4, "+-x:");
}

BENCHMARK(FourUpTo100PlusMinus)->Unit(benchmark::kMicrosecond);
BENCHMARK(EightUpTo100AllFour)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

#pragma once

// A game on the in-memory board, initialised as the window initialises it on creation, with a
// fixed seed so that every run draws the same puzzles.

#include "game/moventa.h"
#include "tests/support/board.h"

#include <gtest/gtest.h>

namespace board {

class GameFixture : public ::testing::Test
{
protected:
    GameFixture() { moventa::InitialiseGameState(state, seeded); }

    Board board;
    Installed installed{board};
    moventa::SeededRandom seeded{20261222};
    moventa::GameState state;
};

} // namespace board

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The designed places of the main window's controls in its client area, one table for the window
// tests and the harness: tests/support/designed_places.txt, read here.

#include <string>
#include <vector>

namespace board {

struct DesignedPlace
{
    std::string name; // the control's object name
    std::string kind; // its class
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Every control of the table, in its order; throws std::runtime_error when the table cannot be
// read or a line is not a control's place.
const std::vector<DesignedPlace> &DesignedPlaces();

// The designed place of the control of this name; throws std::out_of_range when it has none.
const DesignedPlace &DesignedPlaceOf(const std::string &name);

} // namespace board

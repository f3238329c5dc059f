// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/support/designed_places.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace board {

namespace {

// The table's path, which the build gives.
const std::string TablePath = MOVENTA_DESIGNED_PLACES;

// One bad line throws away the whole read, so a caller gets either the complete table or an
// exception.
std::vector<DesignedPlace> Read()
{
    std::ifstream table(TablePath);
    if (!table) {
        throw std::runtime_error("cannot read " + TablePath);
    }
    std::vector<DesignedPlace> places;
    std::string line;
    while (std::getline(table, line)) {
        // Only a '#' in the very first column marks a comment; a line of blanks is not empty and
        // is refused below.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        DesignedPlace place;
        std::string rest;
        // Reading a further word has to fail: a seventh field makes the line as wrong as a missing
        // one.
        if (!(fields >> place.name >> place.kind >> place.x >> place.y >> place.width >>
              place.height) ||
            fields >> rest) {
            std::string problem = "not a control's place in " + TablePath;
            problem.append(": ").append(line);
            throw std::runtime_error(problem);
        }
        places.push_back(place);
    }
    return places;
}

} // namespace

const std::vector<DesignedPlace> &DesignedPlaces()
{
    // Read on the first call and then shared; if Read throws, the next call tries again.
    static const std::vector<DesignedPlace> places = Read();
    return places;
}

const DesignedPlace &DesignedPlaceOf(const std::string &name)
{
    // If a name occurs twice, the earlier line wins.
    for (const DesignedPlace &place : DesignedPlaces()) {
        if (place.name == name) {
            return place;
        }
    }
    throw std::out_of_range("no designed place of " + name);
}

} // namespace board

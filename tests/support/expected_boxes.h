// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The message boxes of the game as the player must see them, written out here on their own.

#include "tests/support/board.h"

#include <string>

namespace board {

// Spells out the expected message boxes as single strings for tests to compare. Each goes through
// Box, so it has the same form as the entries that Boxes returns for a board. Fixed messages are
// constants, while the two that quote a result are functions.
inline const std::string NeedNumber =
    Box("Fehler", "Dir musst fir d'éischt eng Zuel aginn!", moventa::MessageKind::Error);
inline const std::string NeedOperator =
    Box("Fehler", "Dir musst fir d'éischt een Opérateur aginn!", moventa::MessageKind::Error);
inline const std::string OperatorTwice =
    Box("Fehler", "Dir huet schon een Opérateur aginn!", moventa::MessageKind::Error);
inline const std::string Correct =
    Box("Resultat", "Gudd! Dat ass alles richteg!", moventa::MessageKind::Information);
inline const std::string Wrong =
    Box("Resultat", "Nee, nee! Dat Resultat stëmmt net!", moventa::MessageKind::Warning);

// The result comes as text and is inserted unchanged, so "-2" keeps its sign.
inline std::string RepeatsNumber(const std::string &result)
{
    return Box("Ongëlteg Rechnung",
               "D'Zwëschenergebnis " + result + " wir identisch matt enger vun den Zuelen!",
               moventa::MessageKind::Error);
}

// Caption and kind equal those of RepeatsNumber; only the end of the sentence tells which rule
// refused the step.
inline std::string RepeatsResult(const std::string &result)
{
    return Box("Ongëlteg Rechnung",
               "D'Zwëschenergebnis " + result + " wir identisch matt engem vu virdrunn!",
               moventa::MessageKind::Error);
}

} // namespace board

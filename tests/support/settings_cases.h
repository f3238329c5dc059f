// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Each item of the "Astellungen" menu: how the player reaches it, and the settings the game holds
// and the window shows after one click on it from the start.

#include "game/controls.h"

#include <ostream>
#include <string>
#include <string_view>

namespace board {

using moventa::SettingsItem;

struct SettingsCase
{
    std::string_view menuItem; // the item's object name in the window
    std::string_view path;     // its submenu and its caption there, as shown: "Zuelen > 4"
    SettingsItem item;
    int numberCount;
    int maxNumber;
    int operatorCount;
    std::string operatorChars;
    bool multEnabled;
    bool divEnabled;
};

inline const SettingsCase SettingsCases[] = {
    {"mSettingsNumbers4", "Zuelen > 4", SettingsItem::Numbers4, 4, 20, 3, "+-x ", true, false},
    {"mSettingsNumbers5", "Zuelen > 5", SettingsItem::Numbers5, 5, 20, 3, "+-x ", true, false},
    {"mSettingsNumbers6", "Zuelen > 6", SettingsItem::Numbers6, 6, 20, 3, "+-x ", true, false},
    {"mSettingsNumbers8", "Zuelen > 8", SettingsItem::Numbers8, 8, 20, 3, "+-x ", true, false},
    {"mSettingsMax10", "Maximum >   10", SettingsItem::Max10, 5, 10, 3, "+-x ", true, false},
    {"mSettingsMax20", "Maximum >   20", SettingsItem::Max20, 5, 20, 3, "+-x ", true, false},
    {"mSettingsMax50", "Maximum >   50", SettingsItem::Max50, 5, 50, 3, "+-x ", true, false},
    {"mSettingsMax100", "Maximum > 100", SettingsItem::Max100, 5, 100, 3, "+-x ", true, false},
    {"mSettingsOperators1", "Opérateuren > Plus a Minus", SettingsItem::Operators1, 5, 20, 2,
     "+-  ", false, false},
    {"mSettingsOperators2", "Opérateuren > Plus, Minus a Mol", SettingsItem::Operators2, 5, 20, 3,
     "+-x ", true, false},
    {"mSettingsOperators3", "Opérateuren > Plus, Minus, Mol a Gedeelt", SettingsItem::Operators3, 5,
     20, 4, "+-x:", true, true},
};

inline void PrintTo(const SettingsCase &c, std::ostream *out)
{
    *out << c.menuItem;
}

} // namespace board

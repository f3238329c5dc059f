// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window's own commands: the About notice and Exit.

#include "game/moventa.h"
#include "game/version.h"

namespace moventa {

namespace {

constexpr std::string_view AboutInspiration = "Moventarium, inspiréiert vun der \"Lurvanel\" ";
// The two line breaks leave one empty line before the version line.
constexpr std::string_view AboutShow = "Spillshow am franséische Fernseh.\n\n";
// The version line, around the program's version.
constexpr std::string_view AboutVersionBefore = "Versioun ";
constexpr std::string_view AboutVersionAfter = ", vum Moventa-Team, Dezember 2026";

} // namespace

void ToggleAbout()
{
    Notice &notice = fMoventa->pnAbout();
    if (notice.isVisible()) {
        notice.setVisible(false);
        return;
    }
    notice.setText(std::string(AboutInspiration) + std::string(AboutShow) +
                   std::string(AboutVersionBefore) + std::string(Version) +
                   std::string(AboutVersionAfter));
    notice.setVisible(true);
}

void ExitGame()
{
    fMoventa->closeWindow();
}

} // namespace moventa

// The window's own commands: the About notice and Exit.

#include "game/moventa.h"

namespace moventa {

namespace {

constexpr std::string_view AboutInspiration = "Moventarium, inspiréiert vun der \"Lurvanel\" ";
// The two line breaks leave one empty line before the version line.
constexpr std::string_view AboutShow = "Spillshow am franséische Fernseh.\n\n";
constexpr std::string_view AboutVersion = "Versioun 1.0, vum Moventa-Team, Dezember 2026";

} // namespace

void ToggleAbout()
{
    Notice &notice = fMoventa->pnAbout();
    if (notice.isVisible()) {
        notice.setVisible(false);
        return;
    }
    notice.setText(std::string(AboutInspiration) + std::string(AboutShow) +
                   std::string(AboutVersion));
    notice.setVisible(true);
}

void ExitGame()
{
    fMoventa->closeWindow();
}

} // namespace moventa

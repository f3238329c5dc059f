// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window's own commands: the About notice and Exit.

#include "game/version.h"
#include "tests/support/game_fixture.h"

#include <string>

namespace {

using board::GameFixture;

const std::string AboutText = "Moventarium, inspiréiert vun der \"Lurvanel\" Spillshow am "
                              "franséische Fernseh.\n\nVersioun " +
                              std::string(moventa::Version) + ", ";

using AboutNotice = GameFixture;

TEST_F(AboutNotice, InfoShowsTheTextAndHidesItAgain)
{
    ASSERT_FALSE(board.about.visible);
    moventa::ToggleAbout();
    EXPECT_TRUE(board.about.visible);
    EXPECT_EQ(board.about.text_.rfind(AboutText, 0), 0u) << board.about.text_;
    EXPECT_GT(board.about.text_.size(), AboutText.size()) << "the version line names its author";
    const std::string shown = board.about.text_;

    moventa::ToggleAbout();
    EXPECT_FALSE(board.about.visible);

    // Hidden by a click on the notice, then shown again with the same text.
    moventa::ToggleAbout();
    board.about.visible = false;
    board.about.text_ = "Text";
    moventa::ToggleAbout();
    EXPECT_TRUE(board.about.visible);
    EXPECT_EQ(board.about.text_, shown);
}

TEST_F(AboutNotice, ExitClosesTheWindowWhateverIsOpen)
{
    Draw("x-+x", {2, 4, 1, 3, 5});
    Press("2 x");
    moventa::ExitGame();
    EXPECT_TRUE(board.closed);
    EXPECT_TRUE(board.messages.empty());
}

} // namespace

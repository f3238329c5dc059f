# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""One scripted game of Moventa with real input events, played by the harness's player on an X
display without a window manager, and ended by "Spill" > "Verloossen".

The game is chosen so that every step is known without reading the drawn numbers: the captions
are distinct whole numbers from 1 up in ascending order, so with buttons 5 > 4 > 3 > 2 > 1 the
chain 5 x 4, x 3, x 2, + 1 grows at every step beyond every drawn number and is always accepted,
and a number pressed where an operator is due is always refused.
"""


def play(player, command):
    """Starts command (moventa, directly or under a tool), plays the game and returns the
    command's exit status. Raises Failure when the game does not go as scripted; the player has
    then noted the windows and a picture."""
    number = lambda n: player.click(f"btNumber{n}")  # noqa: E731
    with player.playing(command):

        # A puzzle: one accepted step, a number where an operator is due, an operator taken
        # back, all cleared, a half-entered step, and the player gives up.
        player.bring_refusal()
        player.answer_box("Fehler", "Return", "refused-number")
        player.click("btPlus")
        player.click("btCE")
        player.click("btCA")
        number(1)
        player.click("btMinus")
        player.click("btAnswer")

        notice = player.open_about_notice()
        player.picture("about-notice")
        player.click_row(notice, 1, 1)
        player.wait_for("the About notice to hide", player.no_popup)

        # A second puzzle played to its end: the verdict's box is closed with Space.
        player.click("btQuestion")
        for step, operator in ((5, "btMult"), (4, "btMult"), (3, "btMult"), (2, "btPlus")):
            number(step)
            player.click(operator)
        number(1)
        player.answer_box("Resultat", "space", "verdict")
        player.picture("final-board")

        status = player.leave()
        print(f'the program ended after "Verloossen" with status {status}')
        return status

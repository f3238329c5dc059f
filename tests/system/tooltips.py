# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Rests the real pointer on the buttons CE and x of the real moventa in a session of its own, with
no window manager or under openbox, and checks that each shows its tooltip, read through the
accessibility bus as a screen reader reads it; then that the program's other windows (a menu, the
About notice and a message box) each open twice in a row, and that the game ends by its menu.

Usage: tooltips.py PROGRAM CASE OUTPUT_DIR
  bare     no window manager: the window is given the input focus first, as the toolkit shows
           tooltips only in the active window
  openbox  under openbox, which activates the window itself; after the tooltips a double click on
           the title bar maximises the window, and the windows are opened in the maximised one
OUTPUT_DIR receives the session's folders, the program's standard error and pictures.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, accessibility, run_check  # noqa: E402
from harness.accessibility import Atspi  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

TOOLTIPS = (("btCE", "Lescht entrée löschen", "clear-entry"), ("btMult", "Mol", "times"))
# Room of the client area left of the operators, where no control is.
EMPTY_ROOM = (20, 430)


def enable_accessibility(session):
    """Turns accessibility on in the session, as a desktop does when a screen reader runs, and
    points this process's accessibility library at the session (before its first use)."""
    os.environ.update(DISPLAY=session.display, DBUS_SESSION_BUS_ADDRESS=session.bus_address)
    accessibility.enable_accessibility()


def shown_tooltips():
    """The texts of the tooltips that moventa shows now, as a screen reader reads them."""
    desktop = Atspi.get_desktop(0)
    texts = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "moventa":
            continue
        app.set_cache_mask(Atspi.Cache.NONE)
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if (window is not None and window.get_role() == Atspi.Role.TOOL_TIP and
                    window.get_state_set().contains(Atspi.StateType.SHOWING)):
                texts.append(window.get_name())
    return texts


def show_tooltips(player):
    for name, text, picture in TOOLTIPS:
        player.rest_on(name)
        seen = set()

        def shown():
            texts = shown_tooltips()
            seen.update(texts)
            return text in texts

        try:
            player.wait_for(f'the tooltip "{text}"', shown, timeout=10)
        except Failure as failure:
            raise Failure(f"{failure} (there showed: {', '.join(sorted(seen)) or 'none'})") \
                from None
        player.picture(f"tooltip-{picture}")
        player.rest_at(*EMPTY_ROOM)
        player.wait_for(f'the tooltip "{text}" to go', player.no_popup)
    print("the tooltips of CE and x showed")


def maximise(player):
    """openbox offers a maximise although the window asks for no maximise button: a double click
    on the title bar maximises the window, and the game goes on in its top left corner."""
    before = player.placement(player.main_window)
    player.double_click_title_bar()
    layout = player.layout

    def maximised():
        now = player.placement(player.main_window)
        return (player.maximised() and now.width > layout.client_width + 200 and
                now.height > layout.client_height + 200 and now)

    now = player.wait_for("the window maximised to the screen by openbox", maximised)
    player.follow_main_window(before)
    player.picture("maximised")
    print(f"openbox maximised the window to {now}")


def open_windows_twice(player):
    for round_number in (1, 2):
        player.open_game_menu()
        player.key("Escape")
        player.wait_for(f'the menu "Spill" to close (round {round_number})', player.no_popup)
        notice = player.open_about_notice()
        player.picture(f"about-notice-{round_number}")
        player.click_row(notice, 1, 1)
        player.wait_for(f"the About notice to hide (round {round_number})", player.no_popup)
    # A number where an operator is due brings the box "Fehler", twice.
    player.bring_refusal()
    player.answer_box("Fehler", "Return", "refused")
    player.click("btNumber2")
    player.answer_box("Fehler", "Return", "refused-again")
    print("the menu, the About notice and the message box opened twice each")


def main(program, case, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session") as session:
        enable_accessibility(session)
        if case == "openbox":
            session.start_window_manager()
        player = X11Player(session, picture_dir=output)
        with player.playing([program], output / "stderr"):
            player.focus(activate=case == "openbox")
            show_tooltips(player)
            if case == "openbox":
                maximise(player)
            open_windows_twice(player)
            status = player.leave()
    if status != 0:
        raise Failure(f'moventa ended with status {status} after "Verloossen"')
    print(f"PASS: tooltips and windows as expected ({case})")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[2] not in ("bare", "openbox"):
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], Path(sys.argv[3]).absolute())

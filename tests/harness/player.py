# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""A scripted player of the real moventa on an X display without a window manager: it finds the
program's windows, clicks its controls by name at the places the stored layout gives them, with
real input events of the X server (xdotool), and waits for what the program shows.

The client area's controls are placed from the layout, scaled by the window's scale factor and
moved by the client area's scroll offset; the menus, message boxes and the About notice are found
as the X server's top-level windows of the program.
"""

import contextlib
import os
import shutil
import subprocess

from . import Failure
from .layout import Layout, Rect, screen_point
from .parsers import xprop, xwininfo
from .wait import wait_until, while_running

MESSAGE_BOXES = ("Fehler", "Ongëlteg Rechnung", "Resultat")


class X11Player:
    """Plays in session (an X11Session). Every wait ends at a deadline of deadline seconds, by
    default MOVENTA_PLAY_DEADLINE or 180: under valgrind on a small machine a step takes seconds.
    Pictures of the screen go to picture_dir when ImageMagick's `import` is there."""

    def __init__(self, session, layout=None, deadline=None, picture_dir=None, scale=1.0):
        self.session = session
        self.layout = layout or Layout()
        if deadline is None:
            deadline = float(os.environ.get("MOVENTA_PLAY_DEADLINE", "180"))
        self.deadline = deadline
        self.picture_dir = picture_dir
        self.scale = scale
        self.scroll = (0, 0)
        self.program = None
        self.main_window = None
        self.client_origin = None

    # The program.

    def start(self, args, extra_environment=None, **options):
        """Starts moventa (directly or under a tool) on the session's display, whatever platform
        the caller's environment names, with the session's environment and extra_environment
        (which may name one)."""
        env = dict(self.session.env)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(extra_environment or {})
        self.program = self.session.popen(args, env=env, **options)
        return self.program

    def running(self):
        return self.program is not None and self.program.poll() is None

    def stop(self):
        if self.running():
            self.program.kill()
        if self.program is not None:
            self.program.wait()

    def wait_for(self, what, predicate, timeout=None):
        """Waits for predicate as wait_until does, failing at once when the program ends."""
        if self.program is None:
            raise Failure(f"no program runs to wait for {what}")
        alive = while_running(self.program, lambda status: f"the program ended with status "
                                                           f"{status} while waiting for {what}")
        return wait_until(predicate, self.deadline if timeout is None else timeout, what,
                          alive=alive)

    def wait_for_end(self, after):
        """Waits for the program to end by itself and returns its exit status."""
        try:
            return self.program.wait(self.deadline)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {self.deadline:g} s after {after}") from None

    # The X server.

    def xdotool(self, *args):
        result = self.session.run(["xdotool", *args], capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else ""

    def windows_titled(self, title):
        """The visible top-level windows of the program titled exactly title. Its menus and the
        notice are titled "moventa"; xdotool's own name matching ignores case and misses them."""
        found = []
        for window in self.xdotool("search", "--onlyvisible", "--class", "^moventa$").split():
            if self.xdotool("getwindowname", window).rstrip("\n") == title:
                found.append(window)
        return found

    def shown(self, title):
        return bool(self.windows_titled(title))

    def find_main_window(self):
        """Waits for the main window and notes where its client area starts. At its designed size
        it is as wide as the client area and a menu bar higher, both at the scale factor."""
        self.wait_for('window "Moventa"', lambda: self.shown("Moventa"))
        self.main_window = self.windows_titled("Moventa")[0]
        frame = self.placement(self.main_window)
        width = round(self.layout.client_width * self.scale)
        menu_height = frame.height - round(self.layout.client_height * self.scale)
        if frame.width != width or not 0 < menu_height < 100 * self.scale:
            raise Failure(f"the main window is {frame.width}x{frame.height}, not {width} wide "
                          f"with a menu bar above the client area")
        self.client_origin = (frame.x, frame.y + menu_height)
        return self.main_window

    def popups(self):
        """The program's other windows: its menus and the About notice."""
        return self.windows_titled("moventa")

    def one_popup_other_than(self, window):
        open_popups = self.popups()
        return len(open_popups) == 1 and open_popups[0] != window and open_popups[0]

    def no_popup(self):
        return not self.popups()

    def no_message_box(self):
        for caption in MESSAGE_BOXES:
            if self.shown(caption):
                raise Failure(f"an unexpected message box \"{caption}\" is open")

    # Input.

    def click_at(self, x, y):
        self.move_pointer(x, y, clicks=1)

    def point_of(self, name):
        return screen_point(self.client_origin, self.layout.control(name), self.scale,
                            self.scroll)

    def click(self, name):
        """Clicks the middle of the client area's control name (its object name in the layout)."""
        if self.client_origin is None:
            self.find_main_window()
        self.click_at(*self.point_of(name))

    def key(self, key):
        self.session.run(["xdotool", "key", key], check=True)

    def click_row(self, window, row, count):
        """Clicks the middle of a window's row-th of count equal rows (a menu's items)."""
        frame = self.placement(window)
        self.click_at(frame.x + frame.width // 2,
                      frame.y + frame.height * (2 * row - 1) // (2 * count))

    def answer_box(self, caption, key, picture=None):
        """Waits for the message box caption, closes it with key and waits until it has gone."""
        self.wait_for(f'message box "{caption}"', lambda: self.shown(caption))
        if picture:
            self.picture(picture)
        self.key(key)
        self.wait_for(f'the message box "{caption}" to close', lambda: not self.shown(caption))

    def open_game_menu(self):
        """Opens "Spill", the first menu of the bar (whatever the font, its title covers the bar's
        left end), and returns its menu window."""
        self.no_message_box()
        self.wait_for("all menus closed", self.no_popup)
        menu_height = self.client_origin[1] - self.placement(self.main_window).y
        self.click_at(self.client_origin[0] + round(8 * self.scale),
                      self.client_origin[1] - menu_height // 2)
        return self.wait_for('the menu "Spill"', lambda: self.one_popup_other_than(None))

    def leave(self):
        """Ends the game by "Spill" > "Verloossen", the second of the menu's two items, and
        returns the program's exit status."""
        self.click_row(self.open_game_menu(), 2, 2)
        return self.wait_for_end('"Verloossen"')

    def bring_refusal(self):
        """Draws a puzzle and enters 5 x 4 and then 3 where an operator is due, which the game
        refuses with the message box "Fehler"; the same after it, with 2."""
        for name in ("btQuestion", "btNumber5", "btMult", "btNumber4", "btNumber3"):
            self.click(name)

    def open_about_notice(self):
        """"Hëllef" > "Info": from the open "Spill", Left wraps round to the last menu of the
        bar. Returns the notice's window once it is shown."""
        game_menu = self.open_game_menu()
        self.key("Left")
        help_menu = self.wait_for('the menu "Hëllef"',
                                  lambda: self.one_popup_other_than(game_menu))
        self.click_row(help_menu, 1, 1)
        return self.wait_for("the About notice", lambda: self.one_popup_other_than(help_menu))

    # What went wrong.

    def picture(self, name):
        if self.picture_dir and shutil.which("import"):
            self.session.run(["import", "-window", "root",
                              os.path.join(self.picture_dir, f"{name}.png")],
                             stderr=subprocess.DEVNULL)

    def describe_windows(self):
        """The program's visible windows, for a failure's message."""
        lines = ["visible windows of the program:"]
        for window in self.xdotool("search", "--onlyvisible", "--class", "^moventa$").split():
            info = self.session.run(["xwininfo", "-id", window], capture_output=True, text=True)
            if info.returncode != 0:
                lines.append(f"  {window} (gone)")
                continue
            placed = xwininfo.parse(info.stdout)
            lines.append(f"  {window} \"{placed.name}\" {placed.x} {placed.y} "
                         f"{placed.width} {placed.height} {placed.map_state}")
        return "\n".join(lines)

    def report_failure(self):
        """Notes the windows and a picture of the screen after a Failure."""
        print(self.describe_windows())
        self.picture("failure")

    # The window's size and frame on the screen, for the checks of scale settings.

    def placement(self, window):
        """A window's place and size on the screen as the X server has them (xwininfo); under a
        window manager xdotool's figures count its frame twice."""
        info = self.session.run(["xwininfo", "-id", window], capture_output=True, text=True)
        if info.returncode != 0:
            raise Failure(f"no place of the window {window}: {info.stderr.strip()}")
        placed = xwininfo.parse(info.stdout)
        return Rect(placed.x, placed.y, placed.width, placed.height)

    def frame_extents(self, window):
        """The frame that a window manager draws round a window, (left, right, top, bottom) as it
        sets _NET_FRAME_EXTENTS, or None while it has set none."""
        result = self.session.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"],
                                  capture_output=True, text=True)
        return xprop.cardinals(result.stdout, "_NET_FRAME_EXTENTS")

    def frame_edges(self, window):
        """The edges of the frame that a window manager draws round a window, on the screen:
        left, top, right and bottom, the last two past it; waits until it has framed it."""
        left, right, top, bottom = self.wait_for("the window manager's frame",
                                                 lambda: self.frame_extents(window))
        place = self.placement(window)
        return (place.x - left, place.y - top, place.x + place.width + right,
                place.y + place.height + bottom)

    @contextlib.contextmanager
    def _running(self, args, stderr, extra_environment):
        """The program started with its standard error to the file stderr (the caller's where
        None), and stopped at the end."""
        if stderr is None:
            self.start(args, extra_environment)
        else:
            with open(stderr, "wb") as errors:
                self.start(args, extra_environment, stderr=errors)
        try:
            yield
        finally:
            self.stop()

    @contextlib.contextmanager
    def started(self, args, stderr, extra_environment=None):
        """Starts the program with its standard error to the file stderr, waits for its main
        window and gives its id (also main_window); the program is stopped at the end."""
        with self._running(args, stderr, extra_environment):
            self.wait_for('window "Moventa"', lambda: self.shown("Moventa"))
            self.main_window = self.windows_titled("Moventa")[0]
            yield self.main_window

    @contextlib.contextmanager
    def playing(self, args, stderr=None):
        """Starts the program (directly or under a tool) with its standard error to the file
        stderr, finds its main window at the designed size and gives the player to play it; a
        Failure while playing notes the windows and a picture of the screen. The program is
        stopped at the end."""
        with self._running(args, stderr, None):
            try:
                self.find_main_window()
                yield self
            except Failure:
                self.report_failure()
                raise

    def settle(self, what, predicate, timeout):
        """Waits up to timeout seconds for predicate, as a window manager settles a window, and
        says whether it came; a check then judges what stands either way."""
        try:
            self.wait_for(what, predicate, timeout=timeout)
            return True
        except Failure:
            return False

    def main_window_under(self, args, extra_environment, stderr):
        """Starts the program with extra_environment and its standard error to the file stderr,
        waits for its main window and returns the window's place on the screen; the program is
        stopped then."""
        with self.started(args, stderr, extra_environment) as window:
            return self.placement(window)

    # The window manager and other X clients.

    def focus(self, activate=False):
        """Gives the main window the input focus, as the toolkit shows tooltips only in the active
        window; with activate, the window manager is asked to activate it."""
        self.session.run(["xdotool", "windowactivate" if activate else "windowfocus", "--sync",
                          self.main_window], check=True)

    def move_pointer(self, x, y, clicks=0):
        """Moves the real pointer to the screen point x, y, where it stays, and clicks there
        clicks times in a row (a double click with 2)."""
        # xdotool's --sync waits for the pointer to move, which takes it 15 s where it stands
        # there already.
        location = dict(field.split(":", 1) for field in
                        self.xdotool("getmouselocation").split() if ":" in field)
        args = ["xdotool"]
        if (location.get("x"), location.get("y")) != (str(x), str(y)):
            args += ["mousemove", "--sync", str(x), str(y)]
        if clicks:
            args += ["click", "--repeat", str(clicks), "1"]
        if len(args) > 1 and self.session.run(args).returncode != 0:
            raise Failure(f"xdotool could not move the pointer to {x},{y}")

    def rest_on(self, name):
        """Rests the pointer on the middle of the client area's control name."""
        self.move_pointer(*self.point_of(name))

    def rest_at(self, x, y):
        """Rests the pointer on the point x, y of the client area, in the layout's pixels."""
        self.move_pointer(*screen_point(self.client_origin, Rect(x, y, 0, 0), self.scale,
                                        self.scroll))

    def double_click_title_bar(self):
        """Double-clicks the title bar that a window manager draws above the main window."""
        window = self.placement(self.main_window)
        self.move_pointer(window.x + window.width // 3, window.y - 8, clicks=2)

    def maximised(self):
        """Whether the window manager has marked the main window maximised both ways."""
        state = self.session.run(["xprop", "-id", self.main_window, "_NET_WM_STATE"],
                                 capture_output=True, text=True).stdout
        return "_NET_WM_STATE_MAXIMIZED_HORZ" in state and "_NET_WM_STATE_MAXIMIZED_VERT" in state

    def follow_main_window(self, before):
        """Moves the noted client area with the main window's top left corner, which stood at
        before (its geometry then) until the window manager moved or resized the window: the
        menu bar keeps its height and the game its place in the client area's top left corner."""
        now = self.placement(self.main_window)
        self.client_origin = (self.client_origin[0] + now.x - before.x,
                              self.client_origin[1] + now.y - before.y)

    def destroy(self, window):
        """Destroys a window of the program the way another X client can (XDestroyWindow)."""
        self.session.run(["xdotool", "windowclose", window], check=True)


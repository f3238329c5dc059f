# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Wayland sessions of the desktops' own compositors, and a Wayland client whose protocol log is
read as it runs.

    MutterSession        GNOME's compositor: headless mutter on one virtual monitor
    KWinSession          KDE's: kwin_wayland --virtual, with its Breeze frame and its scripting
    NestedWestonSession  weston's X11 backend in a window on an Xvfb display of its own, whose
                         pointer drives weston's (weston's headless backend takes no input)

Each is a session.Session: its folders start empty, its sockets lie in the short runtime folder,
and its servers end with it. mutter and KWin get a session bus of their own, as both need one.
The sessions have no X display but the nested weston's; the commands are told that the session
is a Wayland one, as a desktop tells them, and choose their platform themselves.

A WaylandClient runs the program in such a session with its protocol log (parsers.protocol) and
waits on what the log says of its window.
"""

import shutil
import subprocess
from pathlib import Path

from . import Failure
from .parsers import kwin, protocol, weston
from .session import Session, WestonCompositor, X11Session, _tail
from .wait import wait_until, wait_until_steady, while_running


def _still_running(server, log):
    """The alive test of a wait on a server that must not end meanwhile."""
    return while_running(server, lambda status: f"{Path(server.args[0]).name} ended with status "
                                                f"{status}:\n{_tail(log)}")


class CompositorSession(Session):
    """A compositor on one virtual output of size "WIDTHxHEIGHT", with a session bus. The
    compositor's output goes to compositor.log in the scratch folder. The session is ready once
    the compositor's socket is there and it has taken its name BUS_NAME on the bus, which both
    compositors do a moment after opening the socket."""

    NAME = None
    BUS_NAME = None

    def __init__(self, scratch, size="1366x768"):
        super().__init__(scratch)
        self.size = size
        self.width, self.height = (int(part) for part in size.split("x"))
        self.socket = f"moventa-{self.NAME}"
        self.log = self.scratch / "compositor.log"
        self.bus_address = None
        self.compositor = None

    def command(self):
        raise NotImplementedError

    def compositor_environment(self):
        return {name: self.env[name] for name in
                ("PATH", "HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS")}

    def _start(self):
        self.start_bus()
        self.compositor = self.start_server(self.command(), self.log,
                                            self.compositor_environment())
        self.env["XDG_SESSION_TYPE"] = "wayland"
        self.env["WAYLAND_DISPLAY"] = self.socket
        alive = _still_running(self.compositor, self.log)
        wait_until(lambda: (self.runtime / self.socket).is_socket(), 30,
                   f"the socket of {self.NAME}", alive=alive, interval=0.1)
        wait_until(lambda: self.owns_name(self.BUS_NAME), 30,
                   f"{self.BUS_NAME} on the session bus", alive=alive, interval=0.1)

    def owns_name(self, name):
        answer = self.run(["dbus-send", "--session", "--print-reply",
                           "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                          capture_output=True, text=True, timeout=30)
        return answer.returncode == 0 and "boolean true" in answer.stdout


class MutterSession(CompositorSession):
    NAME = "mutter"
    BUS_NAME = "org.gnome.Mutter.DisplayConfig"

    def command(self):
        return ["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", self.size,
                "--wayland-display", self.socket]


class KWinSession(CompositorSession):
    """KWin, where a container refuses to run the installed kwin_wayland because of its file
    capability, from a plain copy of it in the scratch folder (under the same name, which KWin
    needs). Its scripts' prints reach compositor.log."""

    NAME = "kwin"
    BUS_NAME = "org.kde.KWin"
    # A script's expression for KDE's windows: KWin 6 lists them by windowList(), KWin 5 by
    # clientList() (KWin 6 has no such function, and a script that calls it stops there).
    WINDOWS = "(workspace.windowList ? workspace.windowList() : workspace.clientList())"

    def program(self):
        installed = shutil.which("kwin_wayland", path=self.env["PATH"])
        if installed is None:
            raise Failure("no kwin_wayland on the search path")
        if self.runs(installed):
            return installed
        copy = self.scratch / "bin" / "kwin_wayland"
        copy.parent.mkdir(exist_ok=True)
        shutil.copy(installed, copy)
        if not self.runs(copy):
            raise Failure("kwin_wayland, nor a plain copy of it, runs here")
        return str(copy)

    def runs(self, program):
        try:
            return self.run([str(program), "--version"], capture_output=True).returncode == 0
        except OSError:  # the system refuses to start it at all
            return False

    def command(self):
        return [self.program(), "--virtual", "--width", str(self.width), "--height",
                str(self.height), "--socket", self.socket, "--no-lockscreen",
                "--no-global-shortcuts"]

    def compositor_environment(self):
        return dict(super().compositor_environment(), QT_LOGGING_RULES="kwin_scripting.debug=true")

    def _start(self):
        """KWin registers its scripting on the bus a moment after taking its name there."""
        super()._start()
        wait_until(self.scripting_on_bus, 30, "KWin's scripting on the session bus",
                   alive=_still_running(self.compositor, self.log), interval=0.1)

    def scripting_on_bus(self):
        answer = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                           "/Scripting", "org.freedesktop.DBus.Introspectable.Introspect"],
                          capture_output=True, text=True, timeout=30)
        return 'interface name="org.kde.kwin.Scripting"' in answer.stdout

    def run_script(self, name, source):
        """Loads a KWin script by KWin's scripting interface on the bus and starts it; KWin runs
        it a moment later (its errors: script_errors)."""
        path = self.scratch / f"{name}.js"
        path.write_text(source)
        for call in (["org.kde.kwin.Scripting.loadScript", f"string:{path}", f"string:{name}"],
                     ["org.kde.kwin.Scripting.start"]):
            result = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                               "/Scripting", *call], capture_output=True, text=True, timeout=30)
            if result.returncode != 0:
                raise Failure(f"KWin's scripting did not answer {call[0]}: {result.stderr}")

    def frames(self):
        """The frames that KWin's scripts printed so far (kwin.frames)."""
        return kwin.frames(self.log.read_text(errors="replace"))

    def printed(self):
        """What KWin's scripts printed so far (kwin.printed)."""
        return kwin.printed(self.log.read_text(errors="replace"))

    def scripts_alive(self):
        """The alive test of a wait on what a script prints: KWin must run, and an error that
        stopped a script is a Failure that names it."""
        _still_running(self.compositor, self.log)()
        errors = kwin.script_errors(self.log.read_text(errors="replace"))
        if errors:
            raise Failure("KWin's script stopped: " + "\n".join(errors))
        return True


class NestedWestonSession(WestonCompositor, X11Session):
    """weston's X11 backend, one output of size "WIDTHxHEIGHT" in a window titled
    WINDOW_TITLE on the session's X display (with a session bus), its desktop shell and its debug
    streams open. Its commands have both the X display (for xdotool's input) and weston's
    socket."""

    SOCKET = "moventa-weston"
    WINDOW_TITLE = "Weston Compositor - screen0"

    def __init__(self, scratch, size="1024x600"):
        super().__init__(scratch, bus=True)
        self.width, self.height = (int(part) for part in size.split("x"))

    def _start(self):
        super()._start()
        self.start_weston("x11-backend.so", dict(self.env))


class WaylandClient:
    """A program (args) run in a Wayland session with its protocol log (WAYLAND_DEBUG=client)
    written to log, read afresh by each look; it runs while the client is entered."""

    def __init__(self, session, log, args):
        self.session = session
        self.log_path = Path(log)
        self.args = list(args)
        self.process = None

    def __enter__(self):
        env = dict(self.session.env, WAYLAND_DEBUG="client")
        with open(self.log_path, "wb") as log:
            try:
                self.process = self.session.popen(self.args, env=env, stdout=subprocess.DEVNULL,
                                                  stderr=log)
            except OSError as error:
                raise Failure(f"{self.args[0]} does not start: {error}") from None
        return self

    def __exit__(self, *exception):
        self.stop()
        return False

    def log(self):
        return protocol.ProtocolLog(self.log_path.read_text(errors="replace"))

    def alive(self):
        """The alive test of the waits on the program: its end is a Failure that says how, with
        its last words and any protocol error."""
        if self.process.poll() is not None:
            log = self.log()
            words = "\n".join(log.errors() + log.other_lines[-5:])
            raise Failure(f"moventa ended with status {self.process.returncode}:\n{words}")
        return True

    def wait_for(self, what, predicate, timeout=60):
        return wait_until(predicate, timeout, what, alive=self.alive, interval=0.1)

    def wait_until_settled(self, what, read, quiet=1.5, timeout=60):
        """Waits until read() (a look at the window) is true and stays the same for quiet
        seconds, and returns it."""
        return wait_until_steady(read, quiet, timeout, what, alive=self.alive)

    def window(self):
        """(last configured size, last window size, last opaque area) once the window has
        acknowledged the last configure and declared an opaque area; None before."""
        log = self.log()
        if not log.acknowledged() or not any(log.opaque_areas()):
            return None
        return log.configured_sizes()[-1], log.window_sizes()[-1], log.opaque_areas()[-1]

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
        if self.process is not None:
            self.process.wait()


def top_level(scene_text):
    """The one top-level window of a weston scene graph, or None while there is none; more than
    one is a Failure."""
    windows = weston.parse_scene_graph(scene_text).top_levels()
    if len(windows) > 1:
        raise Failure(f"{len(windows)} top-level windows, not one:\n{scene_text}")
    return windows[0] if windows and windows[0].position is not None else None

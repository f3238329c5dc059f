# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Sessions of a window system of their own that start empty, for one run of the real program.

Each session gets a home, XDG folders and a working directory that start empty (under the scratch
folder the check names, so that what the run leaves can be inspected), and a runtime folder for
its sockets in a short temporary folder of its own under /tmp: a socket's path must fit in 108
bytes, wherever the build tree lies. The command's environment holds nothing but the search path,
a UTF-8 locale, the folders, the window system's and the bus's addresses and the sanitizers'
settings of a sanitized build.

The servers of a session end with it, and its temporary folder is removed, also when the check
fails. A check that is killed outright (CTest's timeout sends SIGKILL) cannot clean up: its
servers get SIGTERM from the kernel when it dies, and the next session sweeps its temporary
folder away and stops any of its servers that still run (folders.py).
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

from . import Failure, folders
from .folders import TEMPORARY_ROOT, start_time
from .wait import wait_until, while_running

FOLDER_PREFIX = "moventa-session."
SANITIZER_SETTINGS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
SCRATCH_FOLDERS = ("home", "config", "cache", "data", "state", "work")
# fontconfig's cache folders within the scratch folders: the XDG one, and the older ~/.fontconfig,
# where fontconfig looks for a cache to update. fontconfig writes there only when the system's
# cache of a font folder is out of date, which is the library's doing, not the program's: on
# Debian 13 the X font tools' trigger writes fonts.dir into /usr/share/fonts/X11/Type1 after
# fontconfig's own trigger has cached that folder, and until fc-cache runs again as root every
# program of a user caches that folder anew.
FONT_CACHES = (Path("cache") / "fontconfig", Path("home") / ".fontconfig")


def in_font_cache(path, scratch):
    """Whether path lies in fontconfig's cache folders within the scratch folder."""
    parts = Path(path).relative_to(scratch).parts
    return any(parts[:len(cache.parts)] == cache.parts for cache in FONT_CACHES)

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _end_with_parent():
    """Runs in a started child: the kernel sends it SIGTERM when the check's process dies."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def sweep(root=TEMPORARY_ROOT):
    """Removes the temporary folders of sessions whose check no longer runs, and stops the servers
    they list that still run. Returns the folders removed."""
    return folders.sweep(FOLDER_PREFIX, root)


def _read_line(fd, server, timeout, what, log):
    """Reads one line that a starting server writes to the pipe fd."""
    data = b""
    end = time.monotonic() + timeout
    try:
        while not data.endswith(b"\n"):
            left = end - time.monotonic()
            if left <= 0:
                raise Failure(f"no {what} within {timeout:g} s:\n{_tail(log)}")
            ready, _, _ = select.select([fd], [], [], min(left, 0.5))
            if not ready:
                if server.poll() is not None:
                    raise Failure(f"{server.args[0]} ended with status {server.returncode} "
                                  f"before giving {what}:\n{_tail(log)}")
                continue
            chunk = os.read(fd, 4096)
            if not chunk:
                raise Failure(f"{server.args[0]} closed its pipe before giving {what}:\n"
                              f"{_tail(log)}")
            data += chunk
    finally:
        os.close(fd)
    return data.decode().strip()


def _tail(log):
    try:
        return Path(log).read_text(errors="replace")[-4000:]
    except OSError:
        return "(no log)"


class Session:
    """The parts that every session has; X11Session and WaylandSession add a window system."""

    def __init__(self, scratch):
        self.scratch = Path(scratch).absolute()
        self.work = self.scratch / "work"
        self.env = {}
        self._servers = []
        self._folder = None
        self.runtime = None

    def __enter__(self):
        shutil.rmtree(self.scratch, ignore_errors=True)
        for name in SCRATCH_FOLDERS:
            (self.scratch / name).mkdir(parents=True)
        self._folder = folders.claim(FOLDER_PREFIX)
        self.runtime = self._folder / "run"
        self.runtime.mkdir(mode=0o700)
        self.env = self.base_environment()
        previous = signal.getsignal(signal.SIGTERM)
        if previous in (signal.SIG_DFL, None):
            # A plain termination still ends the servers and removes the folder.
            signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exception):
        self.close()
        return False

    def base_environment(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "HOME": str(self.scratch / "home"),
            "XDG_CONFIG_HOME": str(self.scratch / "config"),
            "XDG_CACHE_HOME": str(self.scratch / "cache"),
            "XDG_DATA_HOME": str(self.scratch / "data"),
            "XDG_STATE_HOME": str(self.scratch / "state"),
            "XDG_RUNTIME_DIR": str(self.runtime),
        }
        for name in SANITIZER_SETTINGS:
            if os.environ.get(name):
                env[name] = os.environ[name]
        return env

    def _start(self):
        raise NotImplementedError

    def start_server(self, args, log, env, pass_fds=()):
        """Starts a server of the session in a process group of its own, noted for the sweep."""
        with open(log, "ab") as output:
            server = subprocess.Popen(args, env=env, cwd=self._folder, stdin=subprocess.DEVNULL,
                                      stdout=output, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                      start_new_session=True, preexec_fn=_end_with_parent)
        with open(self._folder / "servers", "a") as servers:
            servers.write(f"{server.pid} {start_time(server.pid)}\n")
        self._servers.append(server)
        return server

    def popen(self, args, **options):
        """Starts a command in the session: its environment, its working directory."""
        options.setdefault("env", self.env)
        options.setdefault("cwd", self.work)
        return subprocess.Popen(args, preexec_fn=_end_with_parent, **options)

    def run(self, args, **options):
        options.setdefault("env", self.env)
        options.setdefault("cwd", self.work)
        return subprocess.run(args, **options)

    def close(self):
        for server in reversed(self._servers):
            if server.poll() is None:
                try:
                    os.killpg(server.pid, signal.SIGTERM)
                    server.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(server.pid, signal.SIGKILL)
                    server.wait()
                except OSError:
                    server.wait()
            else:
                # What the server started (an activated bus service) may still run.
                try:
                    os.killpg(server.pid, signal.SIGKILL)
                except OSError:
                    pass
        self._servers = []
        if self._folder is not None:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None

    def start_xvfb(self, screen):
        """Starts an Xvfb display with one screen of size "WIDTHxHEIGHTxDEPTH", without a window
        manager, puts its address into the environment of the session's commands (DISPLAY) and
        returns it. Like a desktop's X server it does not reset when its last client leaves."""
        read_end, write_end = os.pipe()
        xvfb = self.start_server(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
             "-nolisten", "tcp", "-noreset"],
            self.scratch / "xvfb.log", self.base_environment(), pass_fds=(write_end,))
        os.close(write_end)
        number = _read_line(read_end, xvfb, 60, "display number", self.scratch / "xvfb.log")
        self.env["DISPLAY"] = f":{number}"
        return self.env["DISPLAY"]

    def start_bus(self):
        """Starts a private session bus, its socket in the runtime folder, and puts its address
        into the environment of the session's commands."""
        read_end, write_end = os.pipe()
        daemon = self.start_server(
            ["dbus-daemon", "--session", "--nofork", f"--address=unix:path={self.runtime}/bus",
             f"--print-address={write_end}"],
            self.scratch / "dbus.log", dict(self.env), pass_fds=(write_end,))
        os.close(write_end)
        self.bus_address = _read_line(read_end, daemon, 30, "bus address",
                                      self.scratch / "dbus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address


class X11Session(Session):
    """An Xvfb display of its own without a window manager, with a private session bus (as a
    desktop has one) or with none at all (a plain X session, `ssh -X`, a kiosk: no address in the
    environment and no socket in the runtime folder). Like a desktop's X server it does not reset
    when its last client leaves."""

    def __init__(self, scratch, bus=True, screen="1280x1024x24"):
        super().__init__(scratch)
        self.bus = bus
        self.screen = screen
        self.display = None
        self.bus_address = None

    def _start(self):
        self.display = self.start_xvfb(self.screen)
        if self.bus:
            self.start_bus()

    def set_resolution(self, dpi):
        """Gives X11 programs the desktop's resolution in pixels per inch, as a desktop does:
        Xft.dpi in the X resources, through xrdb without the C preprocessor (which a machine may
        not have)."""
        self.run(["xrdb", "-nocpp", "-merge", "-"], input=f"Xft.dpi: {dpi}\n", text=True,
                 check=True)

    def start_window_manager(self, args=("openbox",), timeout=30):
        """Starts a window manager on the display (openbox by default, with its own settings) and
        waits until it has taken the display, which it shows in _NET_SUPPORTING_WM_CHECK."""
        log = self.scratch / f"{Path(args[0]).name}.log"
        manager = self.start_server(list(args), log, dict(self.env))

        alive = while_running(manager, lambda status: f"{args[0]} ended at start with status "
                                                      f"{status}:\n{_tail(log)}")

        def managed():
            root = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                            capture_output=True, text=True)
            return "window id" in root.stdout

        wait_until(managed, timeout, f"the window manager {args[0]}", alive=alive, interval=0.1)
        return manager


class ResizableX11Session(X11Session):
    """An X11 session whose screen changes its size while programs run on it, as a laptop's does
    when it leaves its larger monitor: Xephyr nested in the session's Xvfb, which takes a new size
    through RandR (xrandr -s) as a monitor's driver does, and tells its clients so."""

    def __init__(self, scratch, bus=True, screen="1366x768"):
        super().__init__(scratch, bus=bus, screen="1600x1200x24")
        self.nested_screen = screen

    def _start(self):
        super()._start()
        read_end, write_end = os.pipe()
        log = self.scratch / "xephyr.log"
        xephyr = self.start_server(
            ["Xephyr", "-displayfd", str(write_end), "-screen", self.nested_screen, "-nolisten",
             "tcp", "-noreset"], log, dict(self.env), pass_fds=(write_end,))
        os.close(write_end)
        number = _read_line(read_end, xephyr, 60, "nested display number", log)
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display

    def resize_screen(self, width, height):
        result = self.run(["xrandr", "-s", f"{width}x{height}"], capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"xrandr could not set the screen to {width}x{height}: "
                          f"{result.stderr.strip()}")


class WestonCompositor:
    """What the sessions of weston share (mixed into a Session): weston started with a backend, one
    output of the session's width and height, its desktop shell (a panel and a background, as on
    a desktop) and its debug streams open, so that the scene graph can be read with
    weston-debug."""

    def start_weston(self, backend, env):
        """Starts weston on the socket SOCKET with env, tells the session's commands that the
        session is a Wayland one, and waits until its desktop shell has drawn the panel."""
        log = self.scratch / "weston.log"
        weston = self.start_server(
            ["weston", f"--backend={backend}", "--use-pixman", f"--socket={self.SOCKET}",
             f"--width={self.width}", f"--height={self.height}", "--idle-time=0", "--debug",
             f"--log={log}"], log, env)
        self.env["XDG_SESSION_TYPE"] = "wayland"
        self.env["WAYLAND_DISPLAY"] = self.SOCKET
        alive = while_running(weston, lambda status: f"weston ended at start with status "
                                                     f"{status}:\n{_tail(log)}")
        wait_until(lambda: "panel for output" in self.scene_graph(), 30,
                   "panel of weston's desktop shell", alive=alive, interval=0.1)

    def scene_graph(self):
        """The compositor's scene graph as weston-debug prints it, or "" while it gives none."""
        try:
            result = self.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                              timeout=10)
        except subprocess.TimeoutExpired:
            return ""
        return result.stdout if result.returncode == 0 else ""


class WaylandSession(WestonCompositor, Session):
    """A Wayland session of weston's headless compositor with one output of the given size. It has
    no X display, so a Qt program that cannot open a Wayland window cannot fall back to X11
    either; it is told that the session is a Wayland one, as a desktop tells it."""

    SOCKET = "moventa-wayland"

    def __init__(self, scratch, size="1366x768"):
        super().__init__(scratch)
        self.width, self.height = (int(part) for part in size.split("x"))

    def _start(self):
        self.start_weston("headless-backend.so", {"PATH": self.env["PATH"],
                                                  "HOME": self.env["HOME"],
                                                  "XDG_RUNTIME_DIR": str(self.runtime)})


class BareSession(Session):
    """A session without any window system: no display, no compositor and no bus, only its empty
    folders and its runtime folder, for a run of the program where no window system can open."""

    def _start(self):
        pass

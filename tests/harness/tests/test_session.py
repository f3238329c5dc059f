# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The sessions: what their commands' environment holds, where their sockets live, and that
nothing of them is left, whether the check ends, fails or is killed."""

import os
import signal
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

from harness import Failure
from harness.parsers import xwininfo
from harness.session import TEMPORARY_ROOT, X11Session, sweep
from harness.wait import wait_until

TESTS = Path(__file__).resolve().parents[2]
SESSION_NAMES = {"PATH", "LANG", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "DISPLAY"}


def running(pid):
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state != "Z"


class Sessions(unittest.TestCase):
    def setUp(self):
        # A scratch folder at a deep path, as in a clone under a player's home folder.
        self.folder = tempfile.TemporaryDirectory()
        self.scratch = Path(self.folder.name) / ("deep-" * 20) / "session"
        self.saved = dict(os.environ)
        # Of the sanitizers' settings, those that are set are passed on; nothing else is.
        os.environ.pop("UBSAN_OPTIONS", None)
        os.environ.update(ASAN_OPTIONS="detect_leaks=1", LSAN_OPTIONS="", MOVENTA_NOT_PASSED_ON="1",
                          DBUS_SESSION_BUS_ADDRESS="unix:path=/nowhere", WAYLAND_DISPLAY="w-0")

    def tearDown(self):
        os.environ.clear()
        os.environ.update(self.saved)
        self.folder.cleanup()

    def test_without_a_bus(self):
        with X11Session(self.scratch, bus=False) as session:
            runtime = session.runtime
            self.assertEqual(set(session.env), SESSION_NAMES | {"ASAN_OPTIONS"})
            self.assertEqual(session.env["ASAN_OPTIONS"], "detect_leaks=1")
            self.assertEqual(runtime.parent.parent, TEMPORARY_ROOT)
            self.assertLess(len(str(runtime)), 40)
            self.assertEqual(runtime.stat().st_mode & 0o777, 0o700)
            self.assertEqual(list(runtime.iterdir()), [])
            root = session.run(["xwininfo", "-root"], capture_output=True, text=True, check=True)
            self.assertEqual(xwininfo.parse(root.stdout).width, 1280)
            self.assertEqual(sorted(path.name for path in self.scratch.iterdir()),
                             ["cache", "config", "data", "home", "state", "work", "xvfb.log"])
            xvfb = session._servers[0]
        self.assertFalse(runtime.parent.exists())
        self.assertFalse(running(xvfb.pid))

    def test_with_a_bus(self):
        with X11Session(self.scratch, bus=True) as session:
            self.assertEqual(set(session.env),
                             SESSION_NAMES | {"ASAN_OPTIONS", "DBUS_SESSION_BUS_ADDRESS"})
            self.assertTrue(session.bus_address.startswith(f"unix:path={session.runtime}/bus,"))
            reply = session.run(["dbus-send", "--session", "--print-reply",
                                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus.GetId"], capture_output=True, text=True)
            self.assertEqual(reply.returncode, 0, reply.stderr)
            servers = [server.pid for server in session._servers]
        self.assertEqual([pid for pid in servers if running(pid)], [])

    def test_a_window_manager_takes_the_display_and_ends_with_the_session(self):
        with X11Session(self.scratch, bus=False) as session:
            manager = session.start_window_manager()
            self.assertTrue(running(manager.pid))
        self.assertFalse(running(manager.pid))
        with self.assertRaisesRegex(Failure, "ended at start with status 3"):
            with X11Session(self.scratch, bus=False) as session:
                session.start_window_manager(["sh", "-c", "echo refused; exit 3"])

    def test_a_failing_check_leaves_nothing(self):
        with self.assertRaises(Failure):
            with X11Session(self.scratch, bus=True) as session:
                runtime = session.runtime
                servers = [server.pid for server in session._servers]
                raise Failure("the check fails")
        self.assertFalse(runtime.parent.exists())
        self.assertEqual([pid for pid in servers if running(pid)], [])

    def test_a_folder_that_goes_while_it_is_swept_is_passed_over(self):
        # Another session ends, or another sweep removes its folder, between the listing and the
        # look at it.
        class Listing:
            def __init__(self, folders):
                self.folders = folders

            def glob(self, pattern):
                return iter(self.folders)

        gone = Path(self.folder.name) / "moventa-session.gone"
        self.assertEqual(sweep(Listing([gone])), [])

    def test_a_killed_check_is_swept_up(self):
        script = textwrap.dedent(f"""
            import sys, time
            sys.path.insert(0, {str(TESTS)!r})
            from harness.session import X11Session
            with X11Session({str(self.scratch)!r}, bus=True) as session:
                print(session.runtime, *(server.pid for server in session._servers), flush=True)
                time.sleep(600)
            """)
        check = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE,
                                 text=True)
        runtime, *servers = check.stdout.readline().split()
        with X11Session(self.scratch / "other", bus=False) as other:
            check.send_signal(signal.SIGKILL)
            check.wait()
            check.stdout.close()
            removed = sweep()
            # The killed check's folder goes, by this sweep or by that of a session which a check
            # running beside this one started meanwhile, and its servers with it; the live
            # session keeps its folder.
            self.assertFalse(Path(runtime).parent.exists())
            self.assertNotIn(other.runtime.parent, removed)
            self.assertTrue(other.runtime.exists())
        # Killed or sent SIGTERM by the kernel, they end within moments.
        wait_until(lambda: not any(running(int(pid)) for pid in servers), 10,
                   "the killed check's servers to end")


if __name__ == "__main__":
    unittest.main()

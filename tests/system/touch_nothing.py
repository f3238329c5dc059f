# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Plays one scripted game of the real moventa under strace in a fresh session and checks that it
touches nothing: it writes no file (apart from the toolkit's own, listed below), starts no other
program, opens no socket but a Unix one, and connects only to the X display and the session
bus. Its home, XDG folders and working directory must stay empty, and none of its processes may
outlive the game.

With --no-bus the session has no bus, and the game must run without one: it connects only to
the display, and the runtime folder stays empty too. With --runtime-folder=unset the session has
no runtime folder (XDG_RUNTIME_DIR unset, as under sudo -u or cron), and with
--runtime-folder=missing it names one that is not there; neither may the game make.

Usage: touch_nothing.py PROGRAM OUTPUT_DIR [--no-bus] [--runtime-folder=unset|missing]
OUTPUT_DIR receives the trace (one file a thread), the session's folders and the pictures.
"""

import os
import pwd
import re
import shutil
import signal
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import play_game  # noqa: E402
from harness import Failure, run_check  # noqa: E402
from harness.parsers import strace  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import FONT_CACHES, SCRATCH_FOLDERS, X11Session, in_font_cache  # noqa: E402


def survivors(trace_dir):
    """The traced processes that still run, each stopped once noted."""
    found = []
    for trace in sorted(trace_dir.glob("call.*")):
        pid = int(trace.suffix[1:])
        try:
            command = Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").decode()
            os.kill(pid, signal.SIGKILL)
        except OSError:
            continue
        found.append(f"{pid} {command}")
    return found


def left_behind(scratch, runtime, with_bus):
    """What the run left in the session's folders, but fontconfig's cache. With a bus the runtime
    folder is left out: the bus's daemon keeps its socket there."""
    found = []
    for name in SCRATCH_FOLDERS:
        for path in (scratch / name).rglob("*"):
            if not in_font_cache(path, scratch):
                found.append(str(path))
    if not with_bus:
        found += [str(path) for path in runtime.rglob("*")]
    return sorted(found)



def main(program, output, with_bus, runtime_folder):
    shutil.rmtree(output, ignore_errors=True)
    trace_dir = output / "trace"
    trace_dir.mkdir(parents=True)
    with X11Session(output / "session", bus=with_bus) as session:
        scratch, runtime = session.scratch, session.runtime
        missing_runtime = scratch / "work" / "runtime"
        if runtime_folder == "unset":
            del session.env["XDG_RUNTIME_DIR"]
        elif runtime_folder == "missing":
            session.env["XDG_RUNTIME_DIR"] = str(missing_runtime)
        status = play_game.play(X11Player(session, picture_dir=output), [
            "strace", "-f", "-ff", "-qq", "-s", "4096", "-o", str(trace_dir / "call"),
            "-e", "trace=%file,%network,%process", "-e", "signal=none", program])
        # strace ends only once every process it traces has ended: a process of the game that
        # lives on keeps the game from ending.
        lived_on = survivors(trace_dir)
        left = left_behind(scratch, runtime, with_bus)
        display_number = session.display.lstrip(":").split(".")[0]
        bus_address = session.env.get("DBUS_SESSION_BUS_ADDRESS")

    failures = []
    if status != 0:
        failures.append(f"the scripted game or moventa under strace ended with status {status}")
    # Where it may connect: the X server's socket, abstract or in the file system, and the bus.
    peers = [f"@/tmp/.X11-unix/X{display_number}", f"/tmp/.X11-unix/X{display_number}"]
    if with_bus:
        bus = re.match(r"unix:(?:path|abstract)=([^,]*)", bus_address or "")
        if not bus:
            raise Failure(f'no Unix session bus in "{bus_address}"')
        peers += [bus.group(1), "@" + bus.group(1)]
    elif bus_address:
        raise Failure(f'the session without a bus gives the address "{bus_address}"')
    writes = [
        # QStandardPaths checks the session's runtime folder with mkdir (it exists: EEXIST).
        str(runtime),
        # fontconfig rewrites its cache only when the system's cache is out of date.
        str(scratch / "cache"), "/var/cache/fontconfig/",
    ] + [f"{scratch / cache}/" for cache in FONT_CACHES]
    if runtime_folder:
        # Without a runtime folder of the session's the toolkit tries to make one of its own in
        # the temporary folder, which the game gives it as its own folder of /proc, where no
        # folder can be made (the call fails); for that folder's name the C library looks the
        # user up, through its name service cache where one runs.
        user = pwd.getpwuid(os.geteuid()).pw_name
        writes += [f"/proc/{trace.suffix[1:]}/runtime-{user}"
                   for trace in trace_dir.glob("call.*")]
        peers += ["/var/run/nscd/socket", "/run/nscd/socket"]
    lines = []
    for trace in sorted(trace_dir.glob("call.*")):
        lines += trace.read_text(errors="replace").splitlines()
    events = strace.events(lines)
    failures += strace.findings(events, program, writes, peers)
    if lived_on:
        failures.append("processes of the game were still running after it had ended:\n  " +
                        "\n  ".join(lived_on))
    if left:
        failures.append("the run left files behind:\n  " + "\n  ".join(left))

    print("sockets and connections:")
    for event in events:
        if event.kind in ("socket", "connect"):
            print(f"  {event.call}")
    toolkit = [event.call for event in events if event.kind == "write"
               and all(strace.allowed(path, writes) for path in event.paths)]
    print(f"writes of the toolkit within its allowance: {len(toolkit)}")
    for call in toolkit:
        print(f"  {call}")
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("without a bus, moventa wrote nothing of its own, started nothing and connected only to "
          "the display" if not with_bus else "moventa wrote nothing of its own, started nothing "
          "and connected only to the display and the bus")
    return 0


if __name__ == "__main__":
    options = sys.argv[3:]
    folders = [option.split("=", 1)[1] for option in options
               if option.startswith("--runtime-folder=")]
    if any(folder not in ("unset", "missing") for folder in folders):
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute(),
              "--no-bus" not in options, folders[-1] if folders else None)

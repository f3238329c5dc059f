# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under a Wayland compositor and checks, once its window is painted, that
the window reached the compositor in shared memory buffers and, where nothing needs one, that the
program loaded no hardware buffer integration for it: none of Mesa's EGL, its buffer manager
(gbm), a DRI driver or LLVM is mapped into the process. The window is drawn in software, so that
these would only cost memory (some 50 MiB). Qt before 6.8 loads the integration to decide on its
own title bar, which a compositor that draws no frames (weston, mutter) leaves to the window: the
game keeps it there, and the check only reports what is mapped. Where the compositor offers frames
of its own (the decoration manager in its registry, as KWin does), and with Qt 6.8 everywhere,
nothing of it may be mapped. Standard error stays empty meanwhile. Under KWin the window is then
closed as KDE closes it, and the program must end with status 0, still without a word.

Usage: software_buffers.py PROGRAM CASE OUTPUT_DIR
CASE is weston, kwin or mutter. OUTPUT_DIR receives the program's Wayland protocol log
(its standard error with it) and the session's scratch folders.
"""

import os
import re
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.compositors import KWinSession, MutterSession, WaylandClient  # noqa: E402
from harness.session import WaylandSession  # noqa: E402
from harness.wait import wait_until, where_threads_wait  # noqa: E402

SESSIONS = {"weston": WaylandSession, "kwin": KWinSession, "mutter": MutterSession}

# The libraries of a hardware buffer integration: Mesa's EGL (libglvnd's libEGL.so.1, which Qt
# links, is a small dispatcher and is left out), its buffer manager, its drivers and LLVM.
HARDWARE = re.compile(r"/(libEGL_mesa|libgbm|libLLVM|libGLX_mesa)[^/]*$|_dri\.so[^/]*$")

# libwayland's own line in the log for an event that reached an object already gone, as while the
# window closes: no word of the program.
DISCARDED = re.compile(r"^\[\s*[\d:.]+\]\s+(?:\{[^}]*\}\s+)?discarded ")

CLOSE_SCRIPT = f"""\
var windows = {KWinSession.WINDOWS};
for (var i = 0; i < windows.length; i++) {{
    if (windows[i].resourceClass == "lu.moventa.moventa")
        windows[i].closeWindow();
}}
"""


def mapped_hardware(pid):
    """The names of the hardware integration's libraries mapped into the process pid."""
    names = set()
    for line in Path(f"/proc/{pid}/maps").read_text().splitlines():
        found = HARDWARE.search(line)
        if found:
            names.add(line.rsplit("/", 1)[-1])
    return sorted(names)


def qt_version(pid):
    """The version of Qt that the process pid runs, from the name of its QtCore library, as a
    tuple of numbers; None where it is not mapped under its full name."""
    for line in Path(f"/proc/{pid}/maps").read_text().splitlines():
        found = re.search(r"/libQt6Core\.so\.(\d+)\.(\d+)\.(\d+)$", line)
        if found:
            return tuple(int(part) for part in found.groups())
    return None


def offers_frames(log):
    """Whether the compositor announced its decoration manager, through which a window has its
    frame drawn by the compositor."""
    return any(not m.request and m.interface == "wl_registry" and m.name == "global"
               and '"zxdg_decoration_manager_v1"' in m.arguments for m in log.messages)


def peak_memory(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return line.split(":", 1)[1].strip()
    return "unknown"


def painted(client):
    """Whether the window has settled and attached a buffer that it then committed."""
    log = client.log()
    return (client.window() is not None and log.requests("wl_surface", "attach")
            and log.requests("wl_surface", "commit"))


def buffer_findings(log):
    """The window's buffers must come from a shared memory pool, none from the hardware
    integration's protocols (linux-dmabuf, wl_drm)."""
    found = []
    if not log.requests("wl_shm_pool", "create_buffer"):
        found.append("the window made no shared memory buffer")
    hardware = sorted({f"{m.interface}.{m.name}" for m in log.messages
                       if m.request and m.name.startswith("create")
                       and m.interface in ("zwp_linux_buffer_params_v1", "wl_drm")})
    if hardware:
        found.append(f"the window made hardware buffers: {', '.join(hardware)}")
    return found


def close_under_kde(session, client):
    """KDE closes the window as its title bar's close button does; the program ends with 0. A
    KWin busy with other work may list the window only a moment after it has painted, and a
    script run before that closes nothing: the close is asked again until the program ends."""
    for attempt in range(6):
        # KWin loads a script of a name only once.
        session.run_script(f"moventa-close-{attempt}", CLOSE_SCRIPT)
        try:
            wait_until(lambda: client.process.poll() is not None, 5,
                       "the program's end once closed", alive=session.scripts_alive)
            break
        except Failure:
            continue
    if client.process.poll() is None:
        raise Failure("the program still runs 30 s after KDE was asked to close its window; its "
                      f"threads wait in: {'; '.join(where_threads_wait(client.process.pid))}")
    if client.process.returncode != 0:
        raise Failure(f"closed by KDE, the program ended with status "
                      f"{client.process.returncode}")


def main(program, case, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    found = []
    with (SESSIONS[case](output / "session") as session,
          WaylandClient(session, output / "protocol.log", [program]) as client):
        client.wait_for("the painted window", lambda: painted(client))
        # The first frame is on the compositor; its frame callback and the title bar's
        # repaint follow within the moment that the settled window waits for.
        client.wait_until_settled("the settled window", client.window)
        pid = client.process.pid
        libraries = mapped_hardware(pid)
        version = qt_version(pid)
        frames = offers_frames(client.log())
        print(f"peak memory under {case}: {peak_memory(pid)}; Qt "
              f"{'.'.join(map(str, version)) if version else 'of unknown version'}; compositor "
              f"{'draws' if frames else 'leaves the window'} its frame; hardware integration "
              f"libraries mapped: {', '.join(libraries) or 'none'}")
        client.alive()
        if version is None:
            found.append("the program maps no QtCore library of a known version")
        elif libraries and (frames or version >= (6, 8)):
            found.append(f"the window drawn in software mapped {', '.join(libraries)}, though "
                         + ("the compositor draws its frame" if frames else
                            f"Qt {'.'.join(map(str, version))} needs no integration for its own"))
        found += buffer_findings(client.log())
        if isinstance(session, KWinSession):
            close_under_kde(session, client)
        said = [line for line in client.log().other_lines if not DISCARDED.match(line)]
    if said:
        found.append("the program wrote on standard error:\n" + "\n".join(said))
    if found:
        raise Failure("\n".join(found))


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], Path(sys.argv[3]).absolute())

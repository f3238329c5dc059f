# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Temporary folders of /tmp that a run owns, and the one sweep of those whose run was killed
outright (CTest's timeout sends SIGKILL), which cannot clean up after itself.

A folder is claimed under a prefix (moventa-session. for the sessions, moventa-package. for the
Debian package's builds) with a file "owner" that names the process it belongs to by its id and
its start time, so that a later process of the same id is not taken for it. The sweep before each
claim removes every folder of that prefix of the user's whose owner no longer runs, and a folder
without an owner once it is a minute old (one whose run is being set up is younger); it first
kills the process groups that the folder lists in its file "servers" and that still run.

Run as `python3 -m harness.folders PREFIX PID` (from tests/), it sweeps and claims a folder for
the process PID, a shell script say, and prints its path.
"""

import os
import shutil
import signal
import sys
import tempfile
import time
from pathlib import Path

TEMPORARY_ROOT = Path("/tmp")
SETTING_UP_SECONDS = 60


def start_time(pid):
    """The start time of a process (in clock ticks since boot), which tells it from a later process
    of the same id; None when no such process runs."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return None
    return stat.rsplit(")", 1)[1].split()[19]


def same_process(pid, started):
    return started is not None and start_time(pid) == started


def sweep(prefix, root=TEMPORARY_ROOT):
    """Removes the folders of prefix in root whose run no longer runs, and stops the servers they
    list that still run. Returns the folders removed."""
    removed = []
    for folder in sorted(root.glob(prefix + "*")):
        try:
            info = folder.stat()
        except OSError:
            continue  # gone meanwhile: its run ended, or a sweep beside this one took it
        if info.st_uid != os.getuid():
            continue
        try:
            owner = (folder / "owner").read_text().split()
        except OSError:
            owner = []
        if len(owner) == 2 and same_process(int(owner[0]), owner[1]):
            continue
        if not owner and time.time() - info.st_mtime < SETTING_UP_SECONDS:
            continue  # a run that is being set up right now
        try:
            servers = (folder / "servers").read_text().splitlines()
        except OSError:
            servers = []
        for line in servers:
            pid, started = line.split()
            if same_process(int(pid), started):
                try:
                    os.killpg(int(pid), signal.SIGKILL)
                except OSError:
                    pass
        shutil.rmtree(folder, ignore_errors=True)
        removed.append(folder)
    return removed


def claim(prefix, pid=None, root=TEMPORARY_ROOT):
    """Sweeps the folders of prefix, then makes a new one in root owned by the process pid (this
    one unless given) and returns it."""
    sweep(prefix, root)
    pid = os.getpid() if pid is None else pid
    folder = Path(tempfile.mkdtemp(prefix=prefix, dir=root))
    (folder / "owner").write_text(f"{pid} {start_time(pid)}\n")
    return folder


if __name__ == "__main__":
    print(claim(sys.argv[1], int(sys.argv[2])))

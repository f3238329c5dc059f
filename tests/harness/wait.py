# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The one wait with a deadline that every check uses, and where a process that does not end
waits."""

import os
import time

from . import Failure


def wait_until(predicate, timeout, what, *, alive=None, interval=0.05):
    """Returns predicate's first true value. Raises Failure naming what when timeout seconds have
    passed, or at once when alive (a callable, if given) says that what is waited on can no
    longer come, such as the program having ended; alive may also raise its own Failure."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if alive is not None and not alive():
            raise Failure(f"gave up waiting for {what}")
        if time.monotonic() >= end:
            raise Failure(f"waited {timeout:g} s in vain for {what}")
        time.sleep(interval)


def wait_until_steady(read, quiet, timeout, what, *, alive=None, interval=0.1):
    """Returns read()'s value once it is true and has stayed the same for quiet seconds: for what
    a program and its compositor settle on in a few exchanges of their own, with no sign of the
    last one. Raises Failure as wait_until does."""
    seen = {"value": None, "since": 0.0}

    def steady():
        value = read()
        now = time.monotonic()
        if not value or value != seen["value"]:
            seen.update(value=value, since=now)
            return None
        return value if now - seen["since"] >= quiet else None

    return wait_until(steady, timeout, what, alive=alive, interval=interval)


def while_running(process, ended):
    """The alive test of a wait on a process that must not end meanwhile: once it has ended, a
    Failure with the message ended(status)."""

    def alive():
        if process.poll() is not None:
            raise Failure(ended(process.returncode))
        return True

    return alive


def where_threads_wait(pid):
    """Where each thread of the process waits, as the kernel tells it (its name, the kernel
    function it sleeps in and its system call's number), for the message of a program that does
    not end: "12345 moventa: do_sys_poll (7)"."""
    waits = []
    try:
        threads = sorted(os.listdir(f"/proc/{pid}/task"), key=int)
    except OSError:
        return []
    for thread in threads:
        parts = []
        for name in ("comm", "wchan", "syscall"):
            try:
                with open(f"/proc/{pid}/task/{thread}/{name}") as file:
                    parts.append(file.read().split("\n")[0].split(" ")[0] or "-")
            except OSError:
                parts.append("?")
        waits.append(f"{thread} {parts[0]}: {parts[1]} ({parts[2]})")
    return waits

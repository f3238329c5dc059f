# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""strace's trace of the calls of the classes %file, %network and %process (`strace -f -ff -qq -s
4096 -e trace=%file,%network,%process -e signal=none`), one line a call, classified by what the
call does to the machine.

Every call name that those classes hold on Linux is listed below with its kind; a call that the
table does not know is of the kind "unknown", and so is a line that is no call, so that a check
that allows only what it knows fails on it instead of passing it by.
"""

import re
from dataclasses import dataclass

# Calls that only look: at a path, at the process, at a socket.
LOOKING = frozenset("""
    access faccessat faccessat2 stat lstat stat64 lstat64 newfstatat fstatat64 statx statfs
    statfs64 readlink readlinkat getxattr lgetxattr listxattr llistxattr getcwd chdir
    inotify_add_watch fanotify_mark name_to_handle_at open_tree uselib
    getsockname getpeername getsockopt setsockopt socketpair sendto recvfrom sendmsg recvmsg
    sendmmsg recvmmsg shutdown
    exit exit_group wait4 waitid waitpid
""".split())
# Calls that create, change or remove a file, or change the file system.
WRITING = frozenset("""
    creat mkdir mkdirat rename renameat renameat2 unlink unlinkat rmdir link linkat symlink
    symlinkat truncate truncate64 chmod fchmodat fchmodat2 chown lchown chown32 lchown32 fchownat
    utime utimes utimensat futimesat mknod mknodat setxattr lsetxattr removexattr lremovexattr
    mount umount umount2 pivot_root chroot swapon swapoff acct quotactl quotactl_fd move_mount
    mount_setattr fsconfig fsmount fsopen fspick
""".split())
OPENING = frozenset("open openat openat2".split())
EXECUTING = frozenset("execve execveat".split())
FORKING = frozenset("fork vfork clone clone3".split())
SERVING = frozenset("bind listen accept accept4".split())

_CALL = re.compile(r"^([a-z_][a-z0-9_]*)\(")
_QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
_WRITE_FLAGS = re.compile(r"O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)")
_PEER = re.compile(r'sun_path=(@?)"((?:[^"\\]|\\.)*)"')
_NOTE = re.compile(r"^(\+\+\+ .* \+\+\+|--- .* ---)$")


@dataclass(frozen=True)
class Event:
    kind: str  # look, write, exec, process, thread, socket, connect, server, note or unknown
    detail: str  # the path, the socket family or the peer; "" where there is none
    call: str  # the line as traced
    paths: tuple = ()  # every path the call names (a rename names two)


_ESCAPE = re.compile(r"\\(?:([0-7]{1,3})|x([0-9a-fA-F]{2})|(.))")
_NAMED_ESCAPES = {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12, "a": 7, "b": 8}


def _unescape(text):
    """A string as strace quotes it, back as it was: strace writes each byte of a name that is
    not printable ASCII (those of a UTF-8 name among them) as an octal or hexadecimal escape."""
    decoded = bytearray()
    position = 0
    for escape in _ESCAPE.finditer(text):
        decoded += text[position:escape.start()].encode()
        octal, hexadecimal, plain = escape.groups()
        if octal is not None:
            decoded.append(int(octal, 8) & 0xFF)
        elif hexadecimal is not None:
            decoded.append(int(hexadecimal, 16))
        else:
            decoded += bytes([_NAMED_ESCAPES[plain]]) if plain in _NAMED_ESCAPES else plain.encode()
        position = escape.end()
    decoded += text[position:].encode()
    return decoded.decode(errors="surrogateescape")


def paths(call):
    return [_unescape(found) for found in _QUOTED.findall(call)]


def classify(line):
    """The event of one line of a trace."""
    line = line.rstrip("\n")
    found = _CALL.match(line)
    if not found:
        return Event("note" if _NOTE.match(line) else "unknown", "", line)
    name = found.group(1)
    quoted = paths(line)
    first = quoted[0] if quoted else ""
    if name in OPENING:
        return Event("write" if _WRITE_FLAGS.search(line) else "look", first, line, (first,))
    if name in WRITING:
        return Event("write", first, line, tuple(quoted))
    if name in EXECUTING:
        return Event("exec", first, line)
    if name in FORKING:
        return Event("thread" if name.startswith("clone") and "CLONE_THREAD" in line
                     else "process", "", line)
    if name == "socket":
        return Event("socket", line[len("socket("):].split(",", 1)[0].strip(), line)
    if name == "connect":
        peer = _PEER.search(line)
        return Event("connect", peer.group(1) + _unescape(peer.group(2)) if peer else "?", line)
    if name in SERVING:
        return Event("server", "", line)
    if name in LOOKING:
        return Event("look", first, line)
    return Event("unknown", name, line)


def events(lines):
    return [classify(line) for line in lines if line.strip()]


def allowed(path, entries):
    """Whether path is one of the entries; an entry that ends in / also covers what is below it."""
    return any(path == entry.rstrip("/") or (entry.endswith("/") and path.startswith(entry))
               for entry in entries)


def findings(traced, program, allowed_writes, allowed_peers):
    """What the traced program did beyond what it may, one message each: a write outside
    allowed_writes, any program started but itself (once, first), any process, a socket other
    than a Unix one, a connection to a peer outside allowed_peers, a socket offered, and any call
    or line the table does not know."""
    found = []
    started = False
    for event in traced:
        if event.kind == "write":
            found += [f"moventa writes to {path}: {event.call}" for path in event.paths
                      if not allowed(path, allowed_writes)]
        elif event.kind == "exec":
            if event.detail == program and not started:
                started = True
            else:
                found.append(f"moventa starts another program: {event.call}")
        elif event.kind == "process":
            found.append(f"moventa starts a process: {event.call}")
        elif event.kind == "socket" and event.detail != "AF_UNIX":
            found.append(f"moventa opens a socket of family {event.detail}: {event.call}")
        elif event.kind == "connect" and not allowed(event.detail, allowed_peers):
            found.append(f"moventa connects to {event.detail}: {event.call}")
        elif event.kind == "server":
            found.append(f"moventa offers a socket: {event.call}")
        elif event.kind == "unknown":
            found.append(f"a call the check does not know: {event.call}")
    if not started:
        found.append("the trace does not show moventa starting")
    return found

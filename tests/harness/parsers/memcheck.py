# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""valgrind memcheck's log: its summaries, and the definite losses that our own code allocated.

A loss is ours when its allocating frame is ours: the first frame above the allocator itself,
where the allocator is memcheck's malloc and operator new, the C library's string duplicators and
the C++ standard library (its headers and its shared object), which allocate on their caller's
behalf. A loss that a library allocated is the library's, even when our code lies deeper in its
stack: fontconfig parsing its configuration while our layout loads is fontconfig's loss.

A frame is ours when it lies in our source folders, in our namespace or classes, or, without
debug information, in the program's own file.
"""

import re
from dataclasses import dataclass

_PREFIX = re.compile(r"^==\d+== ?")
_LOSS = re.compile(r"are definitely lost in loss record (\d+) of \d+")
_FRAME = re.compile(r"^ *(at|by) 0x")
_ALLOCATORS = (
    re.compile(r"vg_replace_malloc\.c|vgpreload_memcheck"),
    re.compile(r": (__)?(strdup|strndup|wcsdup)[ (]"),
    re.compile(r"/usr/include/c\+\+/"),
    re.compile(r"\(in [^)]*/libstdc\+\+\.so[^)]*\)"),
)


@dataclass(frozen=True)
class Loss:
    number: int
    text: str  # the record, its frames included
    allocating_frame: str  # None when every frame is an allocator's


def lines_of(log):
    """The log's lines without valgrind's "==PID== " prefixes."""
    return [_PREFIX.sub("", line) for line in log.splitlines()]


def definite_losses(log):
    losses = []
    record = None
    for line in lines_of(log) + [""]:
        found = _LOSS.search(line)
        if found:
            if record:
                losses.append(_loss(record))
            record = [line]
        elif record is not None:
            if line == "":
                losses.append(_loss(record))
                record = None
            else:
                record.append(line)
    return losses


def _loss(record):
    frame = next((line for line in record[1:]
                  if _FRAME.match(line) and not any(a.search(line) for a in _ALLOCATORS)), None)
    return Loss(int(_LOSS.search(record[0]).group(1)), "\n".join(record), frame)


def ours(source_dir, program):
    """The test of a frame for being ours, for a program built from source_dir."""
    pattern = re.compile("(" + re.escape(source_dir) + "/(game|window)/|TfMoventa|moventa::|"
                         "RunMoventa|" + re.escape(f"(in {program})") + ")")
    return lambda frame: frame is not None and pattern.search(frame) is not None


def own_losses(log, source_dir, program):
    """The definite losses of the log that our own code allocated."""
    is_ours = ours(source_dir, program)
    return [loss for loss in definite_losses(log) if is_ours(loss.allocating_frame)]


def summaries(log):
    """The leak summary and the error summary, as memcheck prints them at the end."""
    lines, inside = [], False
    for line in lines_of(log):
        if "LEAK SUMMARY" in line:
            inside = True
        if inside or "ERROR SUMMARY" in line:
            lines.append(line)
        if "suppressed:" in line:
            inside = False
    return lines

"""Parsers of the tools' output that the checks read: strace, valgrind's memcheck, weston and
xwininfo."""

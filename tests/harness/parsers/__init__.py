# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Parsers of the tools' output that the checks read: strace, valgrind's memcheck, weston,
xwininfo, a Wayland client's protocol log and KWin's log."""

# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The strace classifier, on lines as strace prints them, and the judgment of a trace."""

import unittest

from harness.parsers import strace

X = "@/tmp/.X11-unix/X7"

# line, kind, detail
CASES = [
    ('openat(AT_FDCWD, "/etc/ld.so.cache", O_RDONLY|O_CLOEXEC) = 3', "look", "/etc/ld.so.cache"),
    ('openat(AT_FDCWD, "/home/p/.config/x.conf", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 4', "write",
     "/home/p/.config/x.conf"),
    ('open("/tmp/log", O_RDWR|O_APPEND) = 5', "write", "/tmp/log"),
    ('openat2(AT_FDCWD, "/etc/passwd", {flags=O_RDONLY, resolve=0}, 24) = 3', "look",
     "/etc/passwd"),
    ('rename("/tmp/a \\"quoted\\"", "/tmp/b") = 0', "write", '/tmp/a "quoted"'),
    ('openat(AT_FDCWD, "/home/p/fr\\303\\253sch/x", O_RDONLY) = 3', "look", "/home/p/frësch/x"),
    ('mkdir("/run/user/0", 0700) = -1 EEXIST (File exists)', "write", "/run/user/0"),
    ('mount("none", "/mnt", "tmpfs", 0, NULL) = -1 EPERM (Operation not permitted)', "write",
     "none"),
    ('newfstatat(AT_FDCWD, "/usr/share/fonts", {st_mode=S_IFDIR|0755, ...}, 0) = 0', "look",
     "/usr/share/fonts"),
    ('readlink("/proc/self/exe", "/usr/bin/moventa", 4096) = 16', "look", "/proc/self/exe"),
    ('execve("/usr/bin/moventa", ["moventa"], 0x7ffd /* 9 vars */) = 0', "exec",
     "/usr/bin/moventa"),
    ('clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_SIGHAND|CLONE_THREAD|CLONE_SYSVSEM, '
     'child_tid=0x7f, parent_tid=0x7f, exit_signal=0, stack=0x7f, stack_size=0x7fff00, '
     'tls=0x7f} => {parent_tid=[1235]}, 88) = 1235', "thread", ""),
    ('clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|CLONE_CHILD_SETTID|SIGCHLD, '
     'child_tidptr=0x7f) = 1240', "process", ""),
    ("vfork() = 1241", "process", ""),
    ("socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3", "socket", "AF_UNIX"),
    ("socket(AF_INET6, SOCK_DGRAM|SOCK_CLOEXEC, IPPROTO_IP) = 9", "socket", "AF_INET6"),
    (f'connect(3, {{sa_family=AF_UNIX, sun_path={X[0]}"{X[1:]}"}}, 20) = 0', "connect", X),
    ('connect(5, {sa_family=AF_UNIX, sun_path="/tmp/s.1/run/bus"}, 110) = 0', "connect",
     "/tmp/s.1/run/bus"),
    ('connect(6, {sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr("9.9.9.9")}, 16) = 0',
     "connect", "?"),
    ('bind(4, {sa_family=AF_UNIX, sun_path=@"/tmp/x"}, 10) = 0', "server", ""),
    ("listen(4, 5) = 0", "server", ""),
    ("recvmsg(3, {msg_namelen=0}, 0) = 32", "look", ""),
    ("exit_group(0) = ?", "look", ""),
    ("+++ exited with 0 +++", "note", ""),
    ("--- SIGCHLD {si_signo=SIGCHLD} ---", "note", ""),
    # What the table does not know is never passed by.
    ('frobnicate("/etc/shadow", 1) = 0', "unknown", "frobnicate"),
    ("ptrace(PTRACE_TRACEME) = 0", "unknown", "ptrace"),
    ("<... openat resumed>) = 3", "unknown", ""),
]


class Classify(unittest.TestCase):
    def test_each_line(self):
        for line, kind, detail in CASES:
            with self.subTest(line=line):
                event = strace.classify(line)
                self.assertEqual((event.kind, event.detail), (kind, detail))

    def test_a_call_with_two_paths_names_both(self):
        event = strace.classify('renameat2(AT_FDCWD, "/a", AT_FDCWD, "/b", RENAME_NOREPLACE) = 0')
        self.assertEqual(event.paths, ("/a", "/b"))


class Judge(unittest.TestCase):
    PROGRAM = "/build/window/moventa"

    def findings(self, lines):
        return strace.findings(strace.events(lines), self.PROGRAM,
                               allowed_writes=["/s/runtime", "/s/cache/fontconfig/"],
                               allowed_peers=[X])

    def test_a_quiet_run_has_no_finding(self):
        lines = [f'execve("{self.PROGRAM}", ["moventa"], 0x1 /* 9 vars */) = 0',
                 'openat(AT_FDCWD, "/etc/fonts/fonts.conf", O_RDONLY|O_CLOEXEC) = 3',
                 'mkdir("/s/runtime", 0700) = -1 EEXIST (File exists)',
                 'openat(AT_FDCWD, "/s/cache/fontconfig/a-le64.cache-8", O_RDWR|O_CREAT, 0666) = 4',
                 "socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3",
                 f'connect(3, {{sa_family=AF_UNIX, sun_path=@"{X[1:]}"}}, 20) = 0',
                 "exit_group(0) = ?"]
        self.assertEqual(self.findings(lines), [])

    def test_each_fault_is_found(self):
        start = f'execve("{self.PROGRAM}", ["moventa"], 0x1 /* 9 vars */) = 0'
        cases = [
            ('openat(AT_FDCWD, "/s/home/.moventa", O_WRONLY|O_CREAT, 0666) = 3', "writes to"),
            ('rename("/s/cache/fontconfig/x", "/s/home/x") = 0', "writes to /s/home/x"),
            ('mkdir("/s/runtime/sub", 0700) = 0', "writes to"),
            ('execve("/bin/sh", ["sh"], 0x1 /* 9 vars */) = 0', "starts another program"),
            ("clone(child_stack=NULL, flags=SIGCHLD) = 7", "starts a process"),
            ("socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) = 5", "socket of family AF_INET"),
            ('connect(3, {sa_family=AF_UNIX, sun_path="/run/other"}, 20) = 0', "connects to"),
            ("listen(4, 5) = 0", "offers a socket"),
            ('frobnicate("/etc/shadow") = 0', "a call the check does not know"),
            ("garbage", "a call the check does not know"),
        ]
        for line, finding in cases:
            with self.subTest(line=line):
                found = self.findings([start, line])
                self.assertEqual(len(found), 1, found)
                self.assertIn(finding, found[0])

    def test_a_trace_without_the_program_starting_is_a_finding(self):
        self.assertEqual(len(self.findings(["exit_group(0) = ?"])), 1)


if __name__ == "__main__":
    unittest.main()

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// An X server of the benchmark's own: Xvfb on a free display, without a window manager, for the
// time the object lives. Its programs find it through DISPLAY.

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ; // NOLINT(readability-redundant-declaration): POSIX gives no header

class OwnDisplay
{
public:
    // Starts Xvfb with one screen of the given size; available() says whether that worked.
    explicit OwnDisplay(const char *screen)
    {
        std::array<int, 2> pipeEnds{};
        if (pipe(pipeEnds.data()) != 0) {
            return;
        }
        const std::string displayFd = std::to_string(pipeEnds[1]);
        std::array<char *, 10> arguments{const_cast<char *>("Xvfb"),
                                         const_cast<char *>("-displayfd"),
                                         const_cast<char *>(displayFd.c_str()),
                                         const_cast<char *>("-screen"),
                                         const_cast<char *>("0"),
                                         const_cast<char *>(screen),
                                         const_cast<char *>("-nolisten"),
                                         const_cast<char *>("tcp"),
                                         const_cast<char *>("-noreset"),
                                         nullptr};
        m_server = fork();
        if (m_server == 0) {
            // The server ends with the benchmark, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(pipeEnds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execvp("Xvfb", arguments.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        if (m_server < 0) {
            m_server = 0;
            close(pipeEnds[0]);
            return;
        }
        // Xvfb writes the number of the display it took once it accepts clients; when it could not
        // be started, the pipe closes without a number.
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeEnds[0]);
        if (number.empty()) {
            stop();
            return;
        }
        m_display = ":" + number;
        setenv("DISPLAY", m_display.c_str(), 1);
    }

    ~OwnDisplay() { stop(); }
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    [[nodiscard]] bool available() const { return !m_display.empty(); }
    [[nodiscard]] const std::string &name() const { return m_display; }

private:
    void stop()
    {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
            m_server = 0;
        }
        m_display.clear();
    }

    pid_t m_server = 0;
    std::string m_display;
};

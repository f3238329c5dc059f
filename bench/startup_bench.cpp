// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Start-up of Moventa's window beside its limit and a bare window. The limit is the same stored
// layout compiled in by uic, set up as the game sets up its window: what this window costs in Qt
// Widgets. The bare main window of the same size draws no text and so never loads the faces. The
// three are started in turn, many times, in Qt's offscreen platform (on a screen of 1280x1024, so
// that the window does not scroll), under the session's Wayland compositor where it names one, and
// then on the X display that DISPLAY names, where it names one (the harness's Xvfb of 1280x1024,
// without a window manager, in the commands of README); the medians of the wall time from process
// start to the first paint on the display, of the processor time the program used until then
// (which a machine busy with other work inflates less than the wall time) and of the peak memory
// (RSS) are printed, and the window's peak memory under Wayland beside its peak on X11. Under
// Wayland all three start with the client buffer integration that the game settles for itself
// (none where the compositor draws the frame and the player names none, the toolkit's own choice
// elsewhere), so that the floors are measured as the game runs. Figures only; nothing is judged.
// Usage: moventa_startup_bench [RUNS]

#include "window/toolkit_start.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Start
{
    double milliseconds;    // wall time
    double cpuMilliseconds; // processor time of the program, user and system
    long peakKiB;
};

struct Program
{
    const char *path;
    const char *name;
};

constexpr std::array<Program, 3> Programs{{
    {MOVENTA_STARTUP_PROBE, "Moventa window"},
    {MOVENTA_LIMIT_PROBE, "compiled-in limit"},
    {MOVENTA_BARE_PROBE, "bare QMainWindow"},
}};
constexpr std::size_t Game = 0;
constexpr std::size_t Limit = 1;
constexpr std::size_t Bare = 2;

// Starts the program and waits for its "painted" line, then for its end.
Start StartOnce(const char *program)
{
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::array<char *, 2> arguments{const_cast<char *>(program), nullptr};

    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, &actions, nullptr, arguments.data(), environ) != 0) {
        std::perror(program);
        std::exit(1);
    }
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 256> buffer{};
    while (output.find('\n') == std::string::npos) {
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got <= 0) {
            std::fprintf(stderr, "%s ended before its first paint\n", program);
            std::exit(1);
        }
        output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    const auto painted = std::chrono::steady_clock::now();
    close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    long long cpuMicroseconds = 0;
    if (std::sscanf(output.c_str(), "painted %lld", &cpuMicroseconds) != 1) {
        std::fprintf(stderr, "%s wrote %s\n", program, output.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - begin).count(),
            static_cast<double>(cpuMicroseconds) / 1000.0, usage.ru_maxrss};
}

template<typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One interleaved run of the three programs on the platform that QT_QPA_PLATFORM names; returns
// the median peak memory of Moventa's window in MiB.
double Measure(int runs, const char *platform)
{
    std::array<std::vector<double>, Programs.size()> times;
    std::array<std::vector<double>, Programs.size()> cpuTimes;
    std::array<std::vector<long>, Programs.size()> peaks;
    for (const Program &program : Programs) {
        StartOnce(program.path); // warm the file cache
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < Programs.size(); ++p) {
            const Start start = StartOnce(Programs[p].path);
            times[p].push_back(start.milliseconds);
            cpuTimes[p].push_back(start.cpuMilliseconds);
            peaks[p].push_back(start.peakKiB);
        }
    }
    std::printf("start-up to first paint, median of %d interleaved runs (%s)\n", runs, platform);
    std::array<double, Programs.size()> time{};
    std::array<double, Programs.size()> cpu{};
    std::array<double, Programs.size()> peak{};
    for (std::size_t p = 0; p < Programs.size(); ++p) {
        time[p] = Median(times[p]);
        cpu[p] = Median(cpuTimes[p]);
        peak[p] = static_cast<double>(Median(peaks[p])) / 1024.0;
        std::printf("  %-18s %8.2f ms wall  %8.2f ms processor  %6.1f MiB peak RSS\n",
                    Programs[p].name, time[p], cpu[p], peak[p]);
    }
    const auto compare = [&](const char *what, std::size_t one, std::size_t other) {
        std::printf("  %-16s wall %.3f (%+.2f ms), processor %.3f (%+.2f ms), %+.1f MiB\n", what,
                    time[one] / time[other], time[one] - time[other], cpu[one] / cpu[other],
                    cpu[one] - cpu[other], peak[one] - peak[other]);
    };
    compare("Moventa / limit", Game, Limit);
    compare("Moventa / bare", Game, Bare);
    compare("limit / bare", Limit, Bare);
    return peak[Game];
}

// Qt's offscreen screen is 800x600 of its own: the game's window would be fitted to it and paint
// its client area's scroll bars, which the floors do not have. Every program gets a screen of the
// size of the harness's X display instead, described in a file of the temporary folder (whose name
// Qt reads as Latin-1, so it is plain ASCII), removed at the end.
class OffscreenScreen
{
public:
    OffscreenScreen()
    {
        std::string path = "/tmp/moventa-bench-screen-XXXXXX";
        const int file = mkstemp(path.data());
        if (file >= 0) {
            static constexpr char Screen[] =
                R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
            const bool written =
                write(file, Screen, sizeof Screen - 1) == static_cast<ssize_t>(sizeof Screen - 1);
            close(file);
            m_path = written ? path : std::string();
            if (!written) {
                unlink(path.c_str());
            }
        }
    }
    ~OffscreenScreen()
    {
        if (!m_path.empty()) {
            unlink(m_path.c_str());
        }
    }
    OffscreenScreen(const OffscreenScreen &) = delete;
    OffscreenScreen &operator=(const OffscreenScreen &) = delete;

    // Empty where no file could be written: the platform then keeps its own screen.
    [[nodiscard]] const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

// cppcheck-suppress constParameter ; main's arguments have the standard's types
int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    {
        const OffscreenScreen screen;
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.path()).c_str(), 1);
        Measure(runs, "Qt's offscreen platform, on a 1280x1024 screen");
    }

    // Under a Wayland compositor (a session that names one in WAYLAND_DISPLAY), on Qt's Wayland
    // platform too, each program with the client buffer integration that the game settles: none
    // where the compositor draws the frame, the toolkit's own choice elsewhere.
    const char *compositor = std::getenv("WAYLAND_DISPLAY");
    double waylandPeak = -1.0;
    if (compositor != nullptr && *compositor != '\0') {
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        const char *named = std::getenv(moventa::ClientBufferIntegrationVariable);
        const bool withheld = moventa::CompositorDrawsTheFrame();
        std::string integration = "the toolkit's default as the game leaves it";
        if (withheld) {
            setenv(moventa::ClientBufferIntegrationVariable, moventa::NoClientBufferIntegration, 1);
            integration = std::string(moventa::NoClientBufferIntegration) +
                          " as the game settles where the compositor draws the frame";
        } else if (named != nullptr && *named != '\0') {
            integration = std::string(named) + " as named";
        }
        const std::string where = std::string("Wayland on the compositor ") + compositor +
                                  ", client buffer integration " + integration + ", until painted";
        waylandPeak = Measure(runs, where.c_str());
        if (withheld) {
            unsetenv(moventa::ClientBufferIntegrationVariable);
        }
    }

    // On X11, on the display that DISPLAY names: a session of the harness's gives one of its own
    // (tests/run_in_session.py x11, or --x11-screen beside a compositor).
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::printf("no X display: DISPLAY names none, so X11 is not measured\n");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const std::string where =
        std::string("X11 on the display ") + display + ", until mapped and painted";
    const double x11Peak = Measure(runs, where.c_str());
    if (waylandPeak >= 0.0) {
        std::printf("Moventa window's peak RSS: %.1f MiB under Wayland, %.1f MiB on X11 (%+.1f "
                    "MiB)\n",
                    waylandPeak, x11Peak, waylandPeak - x11Peak);
    }
    return 0;
}

// Start-up of Moventa's window beside a bare main window of the same size: each is started many
// times in turn, and the medians of the wall time from process start to the end of the first
// paint and of the peak memory (RSS) are printed. Figures only; nothing is judged.
// Usage: moventa_startup_bench [RUNS]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ; // NOLINT(readability-redundant-declaration): POSIX gives no header

namespace {

struct Start
{
    double milliseconds;
    long peakKiB;
};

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
    while (output.find("painted") == std::string::npos) {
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
    return {std::chrono::duration<double, std::milli>(painted - begin).count(), usage.ru_maxrss};
}

template<typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::array<const char *, 2> programs{MOVENTA_STARTUP_PROBE, MOVENTA_BARE_PROBE};
    const std::array<const char *, 2> names{"Moventa window", "bare QMainWindow"};
    std::array<std::vector<double>, 2> times;
    std::array<std::vector<long>, 2> peaks;
    for (const char *program : programs) {
        StartOnce(program); // warm the file cache
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Start start = StartOnce(programs[p]);
            times[p].push_back(start.milliseconds);
            peaks[p].push_back(start.peakKiB);
        }
    }
    std::printf("start-up to first paint, median of %d runs (platform %s)\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("  %-17s %8.2f ms  %8.1f MiB peak RSS\n", names[p], Median(times[p]),
                    static_cast<double>(Median(peaks[p])) / 1024.0);
    }
    std::printf("  ratio of wall times %.3f, difference of peak RSS %+.1f MiB\n",
                Median(times[0]) / Median(times[1]),
                static_cast<double>(Median(peaks[0]) - Median(peaks[1])) / 1024.0);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// A click on "Fro" as the player sees it: the real window on the X display that DISPLAY names, one
// without a window manager (the harness's Xvfb: tests/run_in_session.py x11 --screen 1920x1200x24),
// clicked through the server (XTest) like a mouse, and timed from the release of the
// button until the last of the paint that answers it has reached the window (Damage). Moventa's
// window, with 8 numbers up to 100 and all four operators, is clicked in turn with the floor, a
// window whose one button only writes a number. The press, the pointer's moves and giving up
// between two puzzles ("Léisung") are not timed. The medians are printed, with the area that each
// click repainted and whether the new numbers were on screen; nothing is judged.
// Without an X display, or on one where a window manager runs (a desktop's, whose pointer the
// clicks would take), nothing is measured, and the run fails.
// Usage: moventa_click_bench [CLICKS]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// The paint that follows an input is over once the window has had no damage for this long; a
// click that is not answered by a paint within NoPaint is not answered at all.
constexpr auto Quiet = std::chrono::milliseconds(40);
constexpr auto NoPaint = std::chrono::seconds(2);

// What stops the measurement; the probes and the X server are ended on the way out.
class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Stop(const std::string &why)
{
    throw Failure(why);
}

struct Point
{
    int x = 0;
    int y = 0;
};

// One probe: its process, which it ends, its window and where to click.
struct Probe
{
    Probe(const char *name, const char *path) : name(name), path(path) {}
    ~Probe()
    {
        if (process > 0) {
            kill(process, SIGTERM);
            waitpid(process, nullptr, 0);
        }
    }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    const char *name;
    const char *path;
    pid_t process = 0;
    xcb_window_t window = 0;
    Point origin;   // the window's place on the screen
    Point question; // in the window
    Point answer;   // in the window; x < 0 when there is no "Léisung"
    std::array<int, 4> changed{};
    xcb_damage_damage_t damage = 0;
};

struct Click
{
    double milliseconds;
    long area; // repainted pixels, summed over the damage rectangles
    int rectangles;
    bool changed;
};

struct Damage
{
    Clock::time_point last;
    long area = 0;
    int rectangles = 0;
};

class Display
{
public:
    Display() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection) != 0) {
            Stop("cannot connect to the X server");
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        const xcb_query_extension_reply_t *test =
            xcb_get_extension_data(m_connection, &xcb_test_id);
        if (damage == nullptr || damage->present == 0 || test == nullptr || test->present == 0) {
            Stop("the X server lacks the Damage or the XTest extension");
        }
        if (managed()) {
            Stop("a window manager runs on this display, and the clicks would take its pointer: "
                 "run the benchmark on an X display of its own (tests/run_in_session.py x11)");
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    void watch(Probe &probe)
    {
        probe.damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, probe.damage, probe.window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        auto *place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, probe.window, m_root, 0, 0),
            nullptr);
        if (place == nullptr) {
            Stop(std::string("the window of ") + probe.name + " is gone");
        }
        probe.origin = {place->dst_x, place->dst_y};
        free(place);
        xcb_flush(m_connection);
    }

    void move(const Probe &probe, Point inWindow)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            static_cast<int16_t>(probe.origin.x + inWindow.x),
                            static_cast<int16_t>(probe.origin.y + inWindow.y), 0);
        xcb_flush(m_connection);
    }

    void button(bool press)
    {
        xcb_test_fake_input(m_connection, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_connection);
    }

    // Waits until the window has been quiet for a while after its last damage, or, before the
    // first, for `firstWithin`; gives the time of its last damage after `since` (or `since` when
    // there was none) and the area damaged.
    Damage settle(const Probe &probe, Clock::time_point since, Clock::duration firstWithin = Quiet)
    {
        Damage damage{since};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const auto now = Clock::now();
                if ((event->response_type & 0x7f) == m_damageEvent) {
                    const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                    if (notify->damage == probe.damage) {
                        damage.last = now;
                        damage.area += long{notify->area.width} * notify->area.height;
                        ++damage.rectangles;
                    }
                }
                free(event);
            }
            if (xcb_connection_has_error(m_connection) != 0) {
                Stop("the connection to the X server broke");
            }
            const auto deadline =
                damage.rectangles == 0 ? since + firstWithin : damage.last + Quiet;
            const auto now = Clock::now();
            if (now >= deadline) {
                return damage;
            }
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&socket, 1,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() +
                     1));
        }
    }

    std::vector<uint8_t> picture(const Probe &probe)
    {
        const auto &[x, y, w, h] = probe.changed;
        auto *image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, probe.window,
                          static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0U),
            nullptr);
        if (image == nullptr) {
            Stop(std::string("cannot read the window of ") + probe.name);
        }
        const uint8_t *data = xcb_get_image_data(image);
        std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(image));
        free(image);
        return pixels;
    }

private:
    // Whether a window manager has taken the display: it names its window on the root
    // (_NET_SUPPORTING_WM_CHECK), as every desktop's does.
    bool managed()
    {
        static constexpr char Name[] = "_NET_SUPPORTING_WM_CHECK";
        auto *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, sizeof Name - 1, Name), nullptr);
        if (atom == nullptr) {
            Stop("the X server does not answer");
        }
        const xcb_atom_t check = atom->atom;
        free(atom);
        if (check == XCB_ATOM_NONE) {
            return false;
        }
        auto *property = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const bool named = property != nullptr && xcb_get_property_value_length(property) > 0;
        free(property);
        return named;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
};

void Start(Probe &probe)
{
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        Stop("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::array<char *, 2> arguments{const_cast<char *>(probe.path), nullptr};
    if (posix_spawn(&probe.process, probe.path, &actions, nullptr, arguments.data(), environ) !=
        0) {
        Stop(std::string("cannot start ") + probe.path);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string line;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(pipeEnds[0]);
    std::istringstream words(line);
    std::string ready;
    unsigned long long window = 0;
    auto &[x, y, w, h] = probe.changed;
    words >> ready >> window >> probe.question.x >> probe.question.y >> probe.answer.x >>
        probe.answer.y >> x >> y >> w >> h;
    if (ready != "ready" || !words) {
        Stop(std::string(probe.name) + " did not show its window");
    }
    probe.window = static_cast<xcb_window_t>(window);
}

// Clicks "Fro" once; before, the pointer is on it and the button is pressed, and after, the
// game is given up so that "Fro" can be clicked again.
Click ClickQuestion(Display &display, const Probe &probe)
{
    display.move(probe, probe.question);
    display.settle(probe, Clock::now());
    display.button(true);
    display.settle(probe, Clock::now());
    const std::vector<uint8_t> before = display.picture(probe);

    const auto released = Clock::now();
    display.button(false);
    const Damage painted = display.settle(probe, released, NoPaint);
    if (painted.last == released) {
        Stop(std::string(probe.name) + " painted nothing after the click");
    }
    const bool changed = display.picture(probe) != before;

    if (probe.answer.x >= 0) {
        display.move(probe, probe.answer);
        display.settle(probe, Clock::now());
        display.button(true);
        display.button(false);
        display.settle(probe, Clock::now());
    }
    return {std::chrono::duration<double, std::milli>(painted.last - released).count(),
            painted.area, painted.rectangles, changed};
}

template<typename T>
T Quantile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

} // namespace

// cppcheck-suppress constParameter ; main's arguments have the standard's types
int main(int argc, char *argv[])
{
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    const char *server = std::getenv("DISPLAY");
    if (server == nullptr || *server == '\0') {
        std::printf("no X display: DISPLAY names none, so the click is not measured\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::array<std::vector<Click>, 2> results;
    const std::array<const char *, 2> names{"Moventa window", "floor window"};
    try {
        std::array<Probe, 2> probes{Probe(names[0], MOVENTA_CLICK_PROBE),
                                    Probe(names[1], MOVENTA_CLICK_FLOOR_PROBE)};
        Display display;
        for (Probe &probe : probes) {
            Start(probe);
            display.watch(probe);
        }
        for (const Probe &probe : probes) {
            ClickQuestion(display, probe); // the first click of each window is not counted
        }
        for (int click = 0; click < clicks; ++click) {
            for (std::size_t p = 0; p < probes.size(); ++p) {
                results[p].push_back(ClickQuestion(display, probes[p]));
            }
        }
    } catch (const Failure &failure) {
        std::fprintf(stderr, "moventa_click_bench: %s\n", failure.what());
        return 1;
    }

    std::printf("click on \"Fro\" until painted on X11 (display %s), %d interleaved clicks\n",
                server, clicks);
    std::array<double, 2> medians{};
    for (std::size_t p = 0; p < names.size(); ++p) {
        std::vector<double> times;
        std::vector<long> areas;
        std::vector<int> rectangles;
        int changed = 0;
        for (const Click &c : results[p]) {
            times.push_back(c.milliseconds);
            areas.push_back(c.area);
            rectangles.push_back(c.rectangles);
            changed += c.changed ? 1 : 0;
        }
        medians[p] = Quantile(times, 0.5);
        std::printf("  %-15s median %6.2f ms (quartiles %.2f-%.2f), repainted %ld px in %d "
                    "rectangles, new numbers on screen in %d of %d\n",
                    names[p], medians[p], Quantile(times, 0.25), Quantile(times, 0.75),
                    Quantile(areas, 0.5), Quantile(rectangles, 0.5), changed, clicks);
    }
    std::printf("  Moventa above the floor: %+.2f ms\n", medians[0] - medians[1]);
    return 0;
}

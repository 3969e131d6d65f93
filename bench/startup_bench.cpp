// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: time from process start to the first frame drawn on the
// X server, and peak resident memory (VmHWM) once that frame is up, for the
// quiz and for a bare Qt window, alternating the two under one X server.
//
//   startup_bench [--rounds N] [--instructions] [--runner RUNNER] QUIZ_PROGRAM BARE_PROGRAM
//
// --runner starts each program through RUNNER (`RUNNER PROGRAM`): a Wine
// wrapper, for programs built for Windows.
//
// --instructions also counts, once for each program, the instructions it runs
// up to its first frame (under valgrind's callgrind), on the main thread and on
// all threads together: figures that do not depend on how busy the machine is.
//
// The first frame is seen from outside the program: the X DAMAGE extension
// reports every drawing on the screen, and the first one after the process
// starts is its first frame (Qt windows have no server-drawn background), so both
// programs are measured the same way and neither carries a probe.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample
{
    double milliseconds;
    long peakKiB;
};

struct Stats
{
    double median, low, high;
};

Stats statsOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

class DamageWatch
{
public:
    DamageWatch()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            fail("cannot connect to the X server (is DISPLAY set?)");
        const xcb_query_extension_reply_t *damage
                = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        m_eventBase = damage->first_event;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, m_damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        settle();
    }
    ~DamageWatch() { xcb_disconnect(m_connection); }
    DamageWatch(const DamageWatch &) = delete;
    DamageWatch &operator=(const DamageWatch &) = delete;

    // Forgets all drawing so far, so the next report is news.
    void settle()
    {
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    // Waits for the first drawing on the screen; false on time-out.
    bool waitForDrawing(Clock::time_point deadline)
    {
        const int fd = xcb_get_file_descriptor(m_connection);
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool drawn = (event->response_type & 0x7f) == m_eventBase + XCB_DAMAGE_NOTIFY;
                free(event);
                if (drawn)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
                                                                                    - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, int(left.count()));
        }
    }

    [[noreturn]] static void fail(const char *why)
    {
        std::fprintf(stderr, "startup_bench: %s\n", why);
        std::exit(1);
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_damage_damage_t m_damage = 0;
    uint8_t m_eventBase = 0;
};

// Starts `argv`, waits for its first frame, and stops it again.
Sample measure(DamageWatch &watch, std::vector<const char *> argv, std::chrono::seconds patience)
{
    watch.settle();
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char *const *>(argv.data()),
                     environ)
        != 0)
        DamageWatch::fail(std::strerror(errno));
    if (!watch.waitForDrawing(start + patience))
        DamageWatch::fail("no frame in time");
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const long peak = peakResidentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Let the server repaint where the window was before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return {ms, peak};
}

Sample measure(DamageWatch &watch, const char *runner, const char *program)
{
    std::vector<const char *> argv{program};
    if (runner)
        argv.insert(argv.begin(), runner);
    return measure(watch, argv, std::chrono::seconds(20));
}

// Instructions up to the first frame, counted by callgrind for each thread:
// the main thread's share is what stands between the start and the frame.
struct Instructions
{
    double mainThread = 0, allThreads = 0;
};

double callgrindTotal(const std::string &file)
{
    std::ifstream out(file);
    std::string line;
    while (std::getline(out, line))
        if (line.rfind("totals:", 0) == 0)
            return std::strtod(line.c_str() + 7, nullptr);
    return -1;
}

Instructions instructionsToFirstFrame(DamageWatch &watch, const char *program)
{
    char base[] = "/tmp/startup_bench_callgrind_XXXXXX";
    const int fd = mkstemp(base);
    if (fd < 0)
        DamageWatch::fail("cannot make a temporary file");
    close(fd);
    const std::string outArgument = std::string("--callgrind-out-file=") + base;
    measure(watch,
            {"valgrind", "--tool=callgrind", "-q", "--separate-threads=yes", outArgument.c_str(),
             program},
            std::chrono::seconds(300));
    // One file for each thread, numbered in the order the threads started.
    Instructions counted;
    char file[sizeof base + 8];
    for (int thread = 1;; ++thread) {
        std::snprintf(file, sizeof file, "%s-%02d", base, thread);
        const double total = callgrindTotal(file);
        if (total < 0)
            break;
        std::remove(file);
        if (thread == 1)
            counted.mainThread = total;
        counted.allThreads += total;
    }
    std::remove(base);
    if (counted.mainThread <= 0)
        DamageWatch::fail("callgrind wrote no totals");
    return counted;
}

void report(const char *what, const char *unit, const std::vector<double> &quiz,
            const std::vector<double> &bare)
{
    const Stats q = statsOf(quiz), b = statsOf(bare);
    std::vector<double> pairwise;
    for (std::size_t i = 0; i < quiz.size(); ++i)
        pairwise.push_back(quiz[i] / bare[i]);
    const Stats r = statsOf(pairwise);
    std::printf("%s\n", what);
    std::printf("  quiz   median %9.2f %s   min-max %9.2f - %9.2f\n", q.median, unit, q.low,
                q.high);
    std::printf("  bare   median %9.2f %s   min-max %9.2f - %9.2f\n", b.median, unit, b.low,
                b.high);
    std::printf("  ratio quiz/bare: of medians %.3f; of minimums %.3f; pairwise median %.3f, "
                "min-max %.3f - %.3f\n",
                q.median / b.median, q.low / b.low, r.median, r.low, r.high);
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 40;
    bool instructions = false;
    const char *runner = nullptr;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (std::strcmp(argv[arg], "--rounds") == 0 && arg + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++arg]));
        else if (std::strcmp(argv[arg], "--instructions") == 0)
            instructions = true;
        else if (std::strcmp(argv[arg], "--runner") == 0 && arg + 1 < argc)
            runner = argv[++arg];
        else
            break;
    }
    if (argc - arg != 2 || (runner && instructions)) {
        std::fprintf(stderr, "usage: startup_bench [--rounds N] [--instructions] [--runner RUNNER] "
                             "QUIZ_PROGRAM BARE_PROGRAM\n"
                             "(--instructions counts native programs only)\n");
        return 2;
    }
    const char *quizProgram = argv[arg];
    const char *bareProgram = argv[arg + 1];

    DamageWatch watch;
    // One unmeasured start of each warms the file cache and the font cache.
    measure(watch, runner, quizProgram);
    measure(watch, runner, bareProgram);

    std::vector<double> quizTime, bareTime, quizPeak, barePeak;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so drift in the machine hits both alike.
        const bool quizFirst = round % 2 == 0;
        const Sample first = measure(watch, runner, quizFirst ? quizProgram : bareProgram);
        const Sample second = measure(watch, runner, quizFirst ? bareProgram : quizProgram);
        const Sample &quiz = quizFirst ? first : second;
        const Sample &bare = quizFirst ? second : first;
        quizTime.push_back(quiz.milliseconds);
        bareTime.push_back(bare.milliseconds);
        quizPeak.push_back(double(quiz.peakKiB));
        barePeak.push_back(double(bare.peakKiB));
    }
    std::printf("%d rounds, quiz and bare window alternating\n", rounds);
    report("start-up to first frame", "ms ", quizTime, bareTime);
    report("peak resident memory (VmHWM) at first frame", "KiB", quizPeak, barePeak);
    if (instructions) {
        const Instructions quiz = instructionsToFirstFrame(watch, quizProgram);
        const Instructions bare = instructionsToFirstFrame(watch, bareProgram);
        std::printf("instructions to first frame (callgrind)\n");
        std::printf("  main thread: quiz %.1f M, bare %.1f M, ratio quiz/bare %.3f\n",
                    quiz.mainThread / 1e6, bare.mainThread / 1e6,
                    quiz.mainThread / bare.mainThread);
        std::printf("  all threads: quiz %.1f M, bare %.1f M, ratio quiz/bare %.3f\n",
                    quiz.allThreads / 1e6, bare.allThreads / 1e6,
                    quiz.allThreads / bare.allThreads);
    }
    return 0;
}

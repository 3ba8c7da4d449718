// Start-up and resident memory of the program against a bare Qt window of the same size, measured under an X
// server of the benchmark's own (Xvfb, no window manager), in one run with the two interleaved:
// - start-up: from just before the program is started (posix_spawn) to the moment the X server reports its
//   first window mapped (MapNotify on the root window), with no card file (the splash screen) and with a
//   card file of each kind that has an editor; beside the bare window, the same with one empty child widget
//   (+control) and with one line of text (+text);
// - memory at rest: the resident size (VmRSS) and its peak (VmHWM) half a second after that window was
//   mapped, for a card of each kind, and for a card drawn with a 12-megapixel photograph.
// - the CPU time every thread of the program has taken by the moment its first window is mapped (from
//   /proc/<pid>/task/*/schedstat, in nanoseconds), the figure least disturbed by other work on the machine;
// - with --against PROGRAM: another build of the program (an earlier one, say), started in the same rounds,
//   interleaved with this one, its start-up and CPU time beside this one's.
// Prints medians over the repeats and their ratios; checks nothing. For steady figures pin it to one core
// (taskset -c N bench_startup ...): the programs it starts inherit the pinning.
//   bench_startup [--repeats N] [--memory-repeats N] [--quick] [--against PROGRAM]
#include "benchdata.h"

#include "app/windows.h"
#include "core/cardfile/cardkind.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The environment of the programs started: this one's, with the X server of the benchmark and Qt's own
// platform choice (the benchmark itself runs offscreen).
std::vector<std::string> childEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
            entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    return env;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, bool quiet) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(rc));
        return -1;
    }
    return pid;
}

void stop(pid_t pid, int signal) {
    if (pid <= 0)
        return;
    ::kill(pid, signal);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// An X server of the benchmark's own, and a connection that watches the root window for windows mapped.
class XServer {
public:
    bool start() {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        m_pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                       "-nolisten", "tcp", "-noreset"},
                      childEnvironment(""), true);
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            return false;
        }
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        m_connection = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        return true;
    }
    ~XServer() {
        if (m_connection)
            xcb_disconnect(m_connection);
        stop(m_pid, SIGTERM);
    }
    const std::string& display() const { return m_display; }

    // Drops every event that is waiting (windows of programs that have ended).
    void drain() {
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection))
            free(e);
    }

    // The first top-level window mapped within the time limit, or 0.
    xcb_window_t waitForMap(int timeoutMs) {
        const auto t0 = Clock::now();
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
                free(e);
                if (mapped)
                    return w;
            }
            const int left = timeoutMs - int(msSince(t0));
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return 0;
            pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&p, 1, left);
        }
    }

    std::pair<int, int> size(xcb_window_t w) {
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, w), nullptr);
        if (!g)
            return {0, 0};
        const std::pair<int, int> s{g->width, g->height};
        free(g);
        return s;
    }

    std::string title(xcb_window_t w) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr);
        if (!r)
            return {};
        const std::string t(static_cast<const char*>(xcb_get_property_value(r)),
                            size_t(xcb_get_property_value_length(r)));
        free(r);
        return t;
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

struct Memory {
    double rssMb = 0;
    double peakMb = 0;
};

Memory memoryOf(pid_t pid) {
    Memory m;
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f)
        return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            m.rssMb = kb / 1024.0;
        else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            m.peakMb = kb / 1024.0;
    }
    std::fclose(f);
    return m;
}

// The CPU time (user and system) that every thread of a process has taken so far, in milliseconds.
double cpuMsOf(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* d = ::opendir(tasks.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            if (FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long run = 0;
                if (std::fscanf(f, "%llu", &run) == 1)
                    ns += double(run);
                std::fclose(f);
            }
        }
        ::closedir(d);
    }
    return ns / 1e6;
}

struct Run {
    double ms = 0;
    double cpuMs = 0;
    int width = 0;
    int height = 0;
    std::string title;
    Memory memory;
    bool ok = false;
};

// One case: a program started with its arguments, and the bare window of the size its first window had.
struct Case {
    std::string name;
    std::vector<std::string> args;  // the program's arguments
    bool memoryOnly = false;        // measured for memory, not among the start-up figures
    std::pair<int, int> size{0, 0}; // its first window, learnt in the warm-up round
    std::vector<double> programMs, bareMs, controlMs, textMs;
    std::vector<double> programCpuMs, againstMs, againstCpuMs; // this program's CPU time; --against's figures
    std::vector<double> programRss, programPeak, bareRss;
    std::string shown; // the title of the window it showed first
};

Case makeCase(std::string name, std::vector<std::string> args, bool memoryOnly) {
    Case c;
    c.name = std::move(name);
    c.args = std::move(args);
    c.memoryOnly = memoryOnly;
    return c;
}

class Bench {
public:
    Bench(XServer& x, std::string program, std::string bare)
        : m_x(x), m_program(std::move(program)), m_bare(std::move(bare)),
          m_env(childEnvironment(x.display())) {}

    Run run(const std::vector<std::string>& args, int restMs) {
        Run r;
        m_x.drain();
        const auto t0 = Clock::now();
        const pid_t pid = spawn(args, m_env, true);
        if (pid < 0)
            return r;
        const xcb_window_t w = m_x.waitForMap(30000);
        r.ms = msSince(t0);
        r.cpuMs = cpuMsOf(pid);
        if (w) {
            r.ok = true;
            const auto [width, height] = m_x.size(w);
            r.width = width;
            r.height = height;
            r.title = m_x.title(w);
            if (restMs > 0) {
                ::usleep(useconds_t(restMs) * 1000);
                r.memory = memoryOf(pid);
            }
        }
        stop(pid, SIGKILL);
        return r;
    }

    Run program(const Case& c, int restMs, const std::string& program = {}) {
        std::vector<std::string> args{program.empty() ? m_program : program};
        args.insert(args.end(), c.args.begin(), c.args.end());
        return run(args, restMs);
    }
    // `extra`: "", "control" or "text" (see barewindow.cpp).
    Run bare(const Case& c, int restMs, const char* extra = "") {
        std::vector<std::string> args{m_bare, std::to_string(c.size.first), std::to_string(c.size.second)};
        if (*extra)
            args.push_back(extra);
        return run(args, restMs);
    }

private:
    XServer& m_x;
    std::string m_program;
    std::string m_bare;
    std::vector<std::string> m_env;
};

} // namespace

int main(int argc, char** argv) {
    const bool quick = kvrbench::flag(argc, argv, "--quick");
    const int repeats = kvrbench::argument(argc, argv, "--repeats", quick ? 2 : 15);
    const int memoryRepeats = kvrbench::argument(argc, argv, "--memory-repeats", quick ? 1 : 3);
    const int restMs = quick ? 300 : 500;
    std::string against;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--against") == 0)
            against = argv[i + 1];

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    XServer x;
    if (!x.start()) {
        std::printf("start-up and memory: no X server could be started (Xvfb), nothing measured\n");
        return 0;
    }
    Bench bench(x, KVR_PROGRAM_PATH, KVR_BARE_PATH);

    std::vector<Case> cases;
    cases.push_back(makeCase("no card file (splash screen)", {}, false));
    const QString photo = kvrbench::writePhoto(dir.path(), QSize(4000, 3000));
    for (const kvrbench::BenchKind& k : kvrbench::benchKinds()) {
        if (!kvr::windows().has(k.kind))
            continue;
        const QString plain = kvrbench::writeCardFile(dir.path(), QStringLiteral("%1.kvr").arg(int(k.kind)),
                                                      k.kind, {{k.textKey, QStringLiteral("A CARD")}});
        const QString pictured =
            kvrbench::writeCardFile(dir.path(), QStringLiteral("%1-photo.kvr").arg(int(k.kind)), k.kind,
                                    {{k.textKey, QStringLiteral("A CARD")}, {k.pictureKey, photo}});
        cases.push_back(makeCase(std::string(k.name) + " card file", {plain.toStdString()}, false));
        cases.push_back(makeCase(std::string(k.name) + ", 12 MP picture", {pictured.toStdString()}, true));
    }

    // Warm-up: every case once (files in the cache, the sizes of the first windows learnt).
    for (Case& c : cases) {
        const Run r = bench.program(c, 0);
        c.size = {r.width, r.height};
        c.shown = r.ok ? r.title : "(no window)";
        bench.bare(c, 0);
        if (!against.empty())
            bench.program(c, 0, against);
    }
    for (int i = 0; i < repeats; ++i)
        for (Case& c : cases) {
            if (c.memoryOnly)
                continue;
            if (const Run r = bench.program(c, 0); r.ok) {
                c.programMs.push_back(r.ms);
                c.programCpuMs.push_back(r.cpuMs);
            }
            if (!against.empty())
                if (const Run r = bench.program(c, 0, against); r.ok) {
                    c.againstMs.push_back(r.ms);
                    c.againstCpuMs.push_back(r.cpuMs);
                }
            if (const Run r = bench.bare(c, 0); r.ok)
                c.bareMs.push_back(r.ms);
            if (const Run r = bench.bare(c, 0, "control"); r.ok)
                c.controlMs.push_back(r.ms);
            if (const Run r = bench.bare(c, 0, "text"); r.ok)
                c.textMs.push_back(r.ms);
        }
    for (int i = 0; i < memoryRepeats; ++i)
        for (Case& c : cases) {
            if (const Run r = bench.program(c, restMs); r.ok) {
                c.programRss.push_back(r.memory.rssMb);
                c.programPeak.push_back(r.memory.peakMb);
            }
            if (const Run r = bench.bare(c, restMs); r.ok)
                c.bareRss.push_back(r.memory.rssMb);
        }

    std::printf("Start-up, exec to the first window mapped (Xvfb), median of %d runs each, interleaved\n",
                repeats);
    std::printf("| %-34s | %-9s | %-40s | %10s | %7s | %5s | %11s | %5s | %9s | %5s |\n", "case", "window",
                "first window shown", "program ms", "bare ms", "ratio", "+control ms", "ratio", "+text ms",
                "ratio");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(),
                std::string(11, '-').c_str(), std::string(42, '-').c_str(), std::string(12, '-').c_str(),
                std::string(9, '-').c_str(), std::string(7, '-').c_str(), std::string(13, '-').c_str(),
                std::string(7, '-').c_str(), std::string(11, '-').c_str(), std::string(7, '-').c_str());
    for (const Case& c : cases) {
        if (c.memoryOnly)
            continue;
        const double p = median(c.programMs), b = median(c.bareMs), k = median(c.controlMs),
                     t = median(c.textMs);
        const std::string size = std::to_string(c.size.first) + "x" + std::to_string(c.size.second);
        std::printf("| %-34s | %-9s | %-40.40s | %10.1f | %7.1f | %5.2f | %11.1f | %5.2f | %9.1f | %5.2f |\n",
                    c.name.c_str(), size.c_str(), c.shown.empty() ? "(untitled)" : c.shown.c_str(), p, b,
                    b > 0 ? p / b : 0, k, k > 0 ? p / k : 0, t, t > 0 ? p / t : 0);
    }
    std::printf("\nCPU time of the program's threads until its first window was mapped, median (ms)");
    if (!against.empty())
        std::printf("; --against %s in the same rounds", against.c_str());
    std::printf("\n| %-34s | %10s | %7s |", "case", "wall ms", "CPU ms");
    if (!against.empty())
        std::printf(" %11s | %10s | %10s | %9s |", "against ms", "CPU ms", "wall ratio", "CPU ratio");
    std::printf("\n|%s|%s|%s|", std::string(36, '-').c_str(), std::string(12, '-').c_str(),
                std::string(9, '-').c_str());
    if (!against.empty())
        std::printf("%s|%s|%s|%s|", std::string(13, '-').c_str(), std::string(12, '-').c_str(),
                    std::string(12, '-').c_str(), std::string(11, '-').c_str());
    std::printf("\n");
    for (const Case& c : cases) {
        if (c.memoryOnly)
            continue;
        const double p = median(c.programMs), pc = median(c.programCpuMs);
        std::printf("| %-34s | %10.1f | %7.1f |", c.name.c_str(), p, pc);
        if (!against.empty()) {
            const double a = median(c.againstMs), ac = median(c.againstCpuMs);
            std::printf(" %11.1f | %10.1f | %10.3f | %9.3f |", a, ac, a > 0 ? p / a : 0, ac > 0 ? pc / ac : 0);
        }
        std::printf("\n");
    }
    std::printf("\nResident memory %d ms after the first window was mapped, median of %d runs each (MB)\n",
                restMs, memoryRepeats);
    std::printf("| %-34s | %11s | %8s | %11s | %6s | %8s |\n", "case", "program RSS", "peak", "bare RSS",
                "ratio", "extra");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(13, '-').c_str(),
                std::string(10, '-').c_str(), std::string(13, '-').c_str(), std::string(8, '-').c_str(),
                std::string(10, '-').c_str());
    for (const Case& c : cases) {
        const double p = median(c.programRss), b = median(c.bareRss);
        std::printf("| %-34s | %11.1f | %8.1f | %11.1f | %6.2f | %8.1f |\n", c.name.c_str(), p,
                    median(c.programPeak), b, b > 0 ? p / b : 0, p - b);
    }
    return 0;
}

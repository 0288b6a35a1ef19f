// Start-up as a user waits for it: from starting the program to its main window being mapped on
// an X server, against a minimal Qt 6 Widgets program (minimal_window.cpp, a main window of the
// same size) started the same way, the two alternately in every iteration, so that both see
// the same machine.
//
// The benchmark starts an X server of its own (Xvfb, no window manager, so a top-level window is
// mapped straight onto the root window) and watches the root window's substructure events: the
// time to map is from the fork to the MapNotify of the window with the program's title (the
// splash screen, mapped before it, does not count). Each program then gets SIGTERM and is
// waited for. The program starts as a user starts it, splash screen included, in a working
// folder of its own (with the generated Data), its own settings and temp folders, and no camera
// on any port.
//
//   lumetta_ms, minimal_ms  the medians of the two times to map
//   ratio                   lumetta_ms over minimal_ms
//   minimal_text_ms         the median time to map of the minimal window with a menu bar and a
//                           status line (minimal_window --text), started third in every
//                           iteration: the same with the system's fonts read
//   ratio_to_text           lumetta_ms over minimal_text_ms
//   lumetta_rss_mb, minimal_rss_mb  the medians of each process's resident memory at its map
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// An X server of the benchmark's own, ended with it.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char text[16] = {};
        pollfd p{fds[0], POLLIN, 0};
        if (pid_ > 0 && ::poll(&p, 1, 20000) > 0) {
            const ssize_t n = ::read(fds[0], text, sizeof text - 1);
            if (n > 0) {
                display_ = ":" + std::string(text, text + std::strcspn(text, "\n"));
            }
        }
        ::close(fds[0]);
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The folders the program runs in: a working folder with the generated Data, and settings and
// temp folders of its own.
class RunFolders {
public:
    RunFolders() {
        char pattern[] = "/tmp/lumetta-startup-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            return;
        }
        root_ = pattern;
        for (const char* sub : {"/work", "/config", "/data", "/runtime"}) {
            ::mkdir((root_ + sub).c_str(), 0700);
        }
        ok_ = ::symlink(LUMETTA_ARTWORK_ROOT "/Data", (root_ + "/work/Data").c_str()) == 0;
    }
    ~RunFolders() {
        if (!root_.empty()) {
            const std::string command = "rm -rf '" + root_ + "'";
            if (std::system(command.c_str()) != 0) {
                std::fprintf(stderr, "startup_bench: could not remove %s\n", root_.c_str());
            }
        }
    }
    RunFolders(const RunFolders&) = delete;
    RunFolders& operator=(const RunFolders&) = delete;

    bool ok() const { return ok_; }
    std::string path(const char* sub) const { return root_ + sub; }

private:
    std::string root_;
    bool ok_ = false;
};

struct Start {
    double ms = 0.0;
    double rssMb = 0.0;
};

// The resident memory of process pid in MB, 0 when it cannot be read.
double residentMb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return 0.0;
    }
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::atof(line + 6);
            break;
        }
    }
    std::fclose(file);
    return kb / 1024.0;
}

class Watcher {
public:
    explicit Watcher(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~Watcher() { xcb_disconnect(connection_); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool ok() const { return ok_; }

    // Starts `program` (with `argument` when there is one) and waits for its window titled
    // `title` to be mapped; the program is then ended. Nothing when it did not map one within
    // 30 s.
    std::optional<Start> timeToMap(const std::string& program, const std::string& display,
                                   const RunFolders& folders, const std::string& title,
                                   const char* argument = nullptr) {
        while (xcb_generic_event_t* stale = xcb_poll_for_event(connection_)) {
            std::free(stale);
        }
        const auto started = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("XDG_CONFIG_HOME", folders.path("/config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", folders.path("/data").c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", folders.path("/runtime").c_str(), 1);
            for (int k = 1; k <= 4; ++k) {
                const std::string name = "LUMETTA_COM" + std::to_string(k);
                ::setenv(name.c_str(), folders.path("/no-such-port").c_str(), 1);
            }
            if (::chdir(folders.path("/work").c_str()) != 0) {
                ::_exit(126);
            }
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::optional<Start> start;
        const auto until = started + std::chrono::seconds(30);
        while (pid > 0 && !start && Clock::now() < until) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr) {
                pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                const auto mapped = Clock::now();
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (titleOf(map->window).find(title) != std::string::npos) {
                    start =
                        Start{std::chrono::duration<double, std::milli>(mapped - started).count(),
                              residentMb(pid)};
                }
            }
            std::free(event);
        }
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        return start;
    }

private:
    std::string titleOf(xcb_window_t window) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::string title;
        if (reply != nullptr) {
            const char* text = static_cast<const char*>(xcb_get_property_value(reply));
            title.assign(text, text + xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return title;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    bool ok_ = false;
};

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_StartUpToMappedWindow(benchmark::State& state) {
    const XServer server;
    const RunFolders folders;
    if (server.display().empty() || !folders.ok()) {
        state.SkipWithError("no X server (Xvfb) or no run folders");
        return;
    }
    Watcher watcher(server.display());
    if (!watcher.ok()) {
        state.SkipWithError("cannot watch the X server");
        return;
    }
    // One start of each first, untimed: the programs' files are in the page cache from then on,
    // as for a user who has started the program before.
    watcher.timeToMap(MINIMAL_WINDOW_PATH, server.display(), folders, "minimal");
    watcher.timeToMap(MINIMAL_WINDOW_PATH, server.display(), folders, "minimal text", "--text");
    watcher.timeToMap(LUMETTA_PROGRAM_PATH, server.display(), folders, "LUMETTA");
    std::vector<double> program;
    std::vector<double> minimal;
    std::vector<double> minimalText;
    std::vector<double> programRss;
    std::vector<double> minimalRss;
    for (auto _ : state) {
        const auto bare =
            watcher.timeToMap(MINIMAL_WINDOW_PATH, server.display(), folders, "minimal");
        const auto ours =
            watcher.timeToMap(LUMETTA_PROGRAM_PATH, server.display(), folders, "LUMETTA");
        const auto withText = watcher.timeToMap(MINIMAL_WINDOW_PATH, server.display(), folders,
                                                "minimal text", "--text");
        if (!bare || !ours || !withText) {
            state.SkipWithError("a window was not mapped within 30 s");
            return;
        }
        state.SetIterationTime(ours->ms / 1000.0);
        program.push_back(ours->ms);
        minimal.push_back(bare->ms);
        minimalText.push_back(withText->ms);
        programRss.push_back(ours->rssMb);
        minimalRss.push_back(bare->rssMb);
    }
    state.counters["lumetta_ms"] = median(program);
    state.counters["minimal_ms"] = median(minimal);
    state.counters["ratio"] = median(program) / median(minimal);
    state.counters["minimal_text_ms"] = median(minimalText);
    state.counters["ratio_to_text"] = median(program) / median(minimalText);
    state.counters["lumetta_rss_mb"] = median(programRss);
    state.counters["minimal_rss_mb"] = median(minimalRss);
}
BENCHMARK(BM_StartUpToMappedWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

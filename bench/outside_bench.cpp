// The start-up measured from outside the shell: the real `atrium` started on a virtual X display
// (Xvfb) several times, logged in without the dialog, and its moments taken where someone
// outside sees them: the spawn, the files of the installation it opens (inotify), the window
// mapped and painted (X DAMAGE). The floor is the bare replay of the same start's statements by
// atrium_bare_replay, a program without any of the shell's code. The moments the shell marks
// itself and the floor of the in-process replayer (the start-up benchmark's method) are taken
// in the same runs and printed beside, so the change of method shows.
//
//   atrium_outside_bench [--stage DIR] [--work DIR] [--sizes L,XL] [--runs N]
//                        [--baseline STAGE] [--events FILE] [--translations DIR]
//
// --baseline names the staged programs of another build (its build/stage): each size is then
// installed once for each build and the runs alternate between them, so both are measured on the
// same machine in the same minutes. --events writes every moment seen of the last run of each
// size and build.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_tools.h"
#include "outside_watch.h"
#include "replay.h"
#include "shell_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path stage, baseline, work = fs::temp_directory_path() / "atrium-outside-bench";
    std::vector<std::string> sizes{"L", "XL"};
    int runs = 5;
    fs::path events;
    int typedLoginPauseMs = -1;  // >= 0: the login is typed into its dialog after this pause
    fs::path translations = "/usr/share/qt6/translations";  // where the toolkit reads qtbase_*
};

[[noreturn]] void usage() {
    std::fputs(
        "usage: atrium_outside_bench [--stage DIR] [--work DIR] [--sizes L,XL] [--runs N] "
        "[--baseline STAGE] [--events FILE] [--translations DIR] [--typed-login PAUSE_MS]\n",
        stderr);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    bench::readOptions(
        argc, argv, o.stage, o.work, o.runs,
        [&](const std::string& name, const std::string& value) {
            if (name == "--sizes")
                o.sizes = bench::split(value, ',');
            else if (name == "--baseline")
                o.baseline = value;
            else if (name == "--events")
                o.events = value;
            else if (name == "--translations")
                o.translations = value;
            else if (name == "--typed-login")
                o.typedLoginPauseMs = std::max(0, std::atoi(value.c_str()));
            else
                return false;
            return true;
        },
        usage);
    return o;
}

pid_t spawn(const std::vector<std::string>& args, const char* output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// A virtual X display of 1920 x 1080 for the runs, ended with the benchmark.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        for (int n = 90; n < 140 && name_.empty(); ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string name = ":" + std::to_string(n);
            pid_ = spawn({"Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                         "/dev/null");
            if (pid_ <= 0) return;
            for (int i = 0; i < 100; ++i) {
                xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
                const bool up = !xcb_connection_has_error(c);
                xcb_disconnect(c);
                if (up) {
                    name_ = name;
                    break;
                }
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// The floor of atrium_bare_replay (beside this program) for the trace of a start, in ms.
double bareFloor(const fs::path& dir, int runs) {
    const fs::path out = dir / "bare-replay.txt";
    const fs::path program = fs::canonical("/proc/self/exe").parent_path() / "atrium_bare_replay";
    const pid_t pid =
        spawn({program.string(), "--connect", bench::embeddedConnectionString(dir), "--trace",
               (dir / "driver-trace.txt").string(), "--runs", std::to_string(runs)},
              out.c_str());
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || status != 0) return 0;
    std::ifstream in(out);
    for (std::string word; in >> word;)
        if (word == "floor") {
            double ms = 0;
            in >> ms;
            return ms;
        }
    return 0;
}

// The statements with every hexadecimal digit as '0': two starts differ in the times they send,
// some of them enciphered as hexadecimal text.
std::vector<std::string> withoutDigits(std::vector<std::string> statements) {
    for (std::string& s : statements)
        std::replace_if(
            s.begin(), s.end(),
            [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }, '0');
    return statements;
}

// Warns when two builds send other statements than their times: the first that differs.
void reportOtherStatements(const std::string& size, const std::vector<std::string>& a,
                           const std::vector<std::string>& b) {
    const std::vector<std::string> x = withoutDigits(a), y = withoutDigits(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i)
        if (i >= x.size() || i >= y.size() || x[i] != y[i]) {
            std::fprintf(stderr,
                         "%s: the builds send other statements (%zu and %zu), the first at %zu:\n"
                         "  %s\n  %s\n",
                         size.c_str(), a.size(), b.size(), i, i < a.size() ? a[i].c_str() : "",
                         i < b.size() ? b[i].c_str() : "");
            return;
        }
}

// One start seen from outside and from inside, in ms from the spawn.
struct Seen {
    // outside
    double toolkit = 0;       // the toolkit's translations opened: process and toolkit started
    double loginLoad = 0;     // login.so opened
    double loginConnect = 0;  // the login's connection opened (company.db)
    double loginEnd = 0;      // the login's connection closed: account read, password checked,
                              // user file written
    double connect = 0;       // the shell's connection opened (company.db, the last time)
    double mapped = 0;        // the main window mapped
    double painted = 0;       // the main window painted all over
    double enter = 0;         // typed login: Enter pressed in the dialog
    // inside (the shell's own marks)
    double selfConnect = 0, selfReady = 0, selfLogin = 0;
    bool complete = false;
};

const bench::SeenEvent* firstAfter(const std::vector<bench::SeenEvent>& events, long long after,
                                   bench::SeenEvent::Kind kind, const std::string& prefix) {
    for (const bench::SeenEvent& e : events)
        if (e.ns >= after && e.kind == kind && e.file.rfind(prefix, 0) == 0) return &e;
    return nullptr;
}

// Reads the moments out of what was seen. Only moments of the main thread's own steps count
// (a thread of the shell may read sealed files ahead, so their first opening tells nothing).
// The main window is the first window mapped over most of the screen; it counts as painted when
// the damage after its mapping, summed, covers nine tenths of it.
Seen analyse(const std::vector<bench::SeenEvent>& events, long long spawned,
             const std::map<std::string, long long>& marks, int screenWidth, int screenHeight) {
    using K = bench::SeenEvent::Kind;
    Seen s;
    const auto ms = [spawned](long long ns) { return (ns - spawned) / 1e6; };
    const bench::SeenEvent* login = firstAfter(events, spawned, K::Open, "login.so");
    if (!login) return s;
    const bench::SeenEvent* loginDb = firstAfter(events, login->ns, K::Open, "data/company.db");
    if (!loginDb) return s;
    const bench::SeenEvent* loginEnd =
        firstAfter(events, loginDb->ns, K::Written, "data/company.db");
    const bench::SeenEvent* map = nullptr;
    for (const bench::SeenEvent& e : events)
        if (e.kind == K::Map && e.width * 10 >= screenWidth * 9 &&
            e.height * 10 >= screenHeight * 8) {
            map = &e;
            break;
        }
    if (!loginEnd || !map) return s;
    const bench::SeenEvent* db = nullptr;
    for (const bench::SeenEvent& e : events)
        if (e.ns > loginEnd->ns && e.ns < map->ns && e.kind == K::Open &&
            e.file == "data/company.db")
            db = &e;
    if (!db) return s;
    long long area = 0, paintedNs = 0;
    const long long windowArea = static_cast<long long>(map->width) * map->height;
    for (const bench::SeenEvent& e : events)
        if (e.kind == K::Damage && e.ns >= map->ns) {
            area += static_cast<long long>(e.width) * e.height;
            if (area * 10 >= windowArea * 9) {
                paintedNs = e.ns;
                break;
            }
        }
    if (!paintedNs) return s;
    // The translations may be read by other programs too: only an opening before the login's.
    const bench::SeenEvent* toolkit = firstAfter(events, spawned, K::Open, "qt/qtbase_");
    s.toolkit = toolkit && toolkit->ns < login->ns ? ms(toolkit->ns) : 0;
    s.loginLoad = ms(login->ns);
    s.loginConnect = ms(loginDb->ns);
    s.loginEnd = ms(loginEnd->ns);
    s.connect = ms(db->ns);
    s.mapped = ms(map->ns);
    s.painted = ms(paintedNs);
    const auto mark = [&](const char* name) {
        auto it = marks.find(name);
        return it == marks.end() ? 0.0 : ms(it->second);
    };
    s.selfConnect = mark("connect");
    s.selfReady = mark("ready");
    s.selfLogin = mark("login-end") - mark("login-start");
    s.complete = s.selfReady > 0;
    return s;
}

void writeEvents(const std::vector<bench::SeenEvent>& events, long long spawned,
                 const std::string& title, const fs::path& file) {
    std::ofstream out(file, std::ios::app);
    out << "# " << title << '\n';
    static const char* kinds[] = {"open", "written", "moved-in", "map", "damage"};
    for (const bench::SeenEvent& e : events) {
        out << (e.ns - spawned) / 1e6 << ' ' << kinds[static_cast<int>(e.kind)] << ' ';
        if (e.file.empty())
            out << e.x << ',' << e.y << ' ' << e.width << 'x' << e.height << '\n';
        else
            out << e.file << '\n';
    }
}

// One build installed at one size: where it is, its watch and what its runs saw.
struct Subject {
    std::string build;
    fs::path stage, dir;
    std::unique_ptr<bench::OutsideWatch> watch;
    std::unique_ptr<bench::Replayer> replayer;
    std::vector<std::string> statements;
    std::vector<Seen> runs;
    std::vector<double> bareFloors, oldFloors;
};

bool prepare(Subject& s, const std::string& size, const std::string& display, const Options& o) {
    std::fprintf(stderr, "%s %s: installing\n", size.c_str(), s.build.c_str());
    if (!bench::installSize(s.stage, s.dir, size)) return false;
    std::fprintf(stderr, "%s %s: capturing the statements of a start\n", size.c_str(),
                 s.build.c_str());
    auto captured = bench::statementsOfOneStart(s.stage, s.dir);
    if (!captured || captured->empty()) return false;
    s.statements = std::move(*captured);
    s.replayer = std::make_unique<bench::Replayer>(bench::embeddedConnectionString(s.dir));
    if (!s.replayer->connected()) return false;
    s.replayer->run(s.statements);
    s.watch =
        std::make_unique<bench::OutsideWatch>(
            std::vector<std::pair<fs::path, std::string>>{{s.dir, ""},
                                                          {s.dir / "lib", "lib/"},
                                                          {s.dir / "data", "data/"},
                                                          {o.translations, "qt/"}},
            display);
    return s.watch->watching();
}

// True when `args` ran and ended well.
bool runToEnd(const std::vector<std::string>& args) {
    const pid_t pid = spawn(args, "/dev/null");
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Types the login as a user would (xdotool, on the display the watch sees): once the dialog, the
// first window mapped, has been drawn and `pauseMs` have passed, the account, Tab, the password
// and Enter. The moment Enter has reached the X server; 0 when there was no dialog to type into.
long long typeLogin(bench::OutsideWatch& watch, const std::string& display, int pauseMs,
                    long long deadline) {
    using K = bench::SeenEvent::Kind;
    const auto drawnDialog = [&watch] {
        bool mapped = false;
        for (const bench::SeenEvent& e : watch.events()) {
            if (e.kind == K::Map) mapped = true;
            if (mapped && e.kind == K::Damage) return true;
        }
        return false;
    };
    while (!drawnDialog()) {
        if (bench::monotonicNowNs() > deadline) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    setenv("DISPLAY", display.c_str(), 1);
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"xdotool", "type", "--delay", "5", "manager"},
          {"xdotool", "key", "Tab"},
          {"xdotool", "type", "--delay", "5", "atrium"},
          {"xdotool", "key", "Return"}})
        if (!runToEnd(step)) return 0;
    return bench::monotonicNowNs();
}

// One start under the watch: waits until the window is painted (at most two minutes), then a
// little longer, and ends the shell.
std::optional<Seen> runOnce(Subject& s, const std::string& display, const Options& o,
                            const std::string& title) {
    // Outside the installation, so the watch does not see this program read it.
    const fs::path marks = s.dir.parent_path() / (s.dir.filename().string() + "-marks.txt");
    fs::remove(marks);
    s.watch->clear();
    long long spawned = 0;
    std::vector<std::string> env{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display};
    if (o.typedLoginPauseMs >= 0) env.push_back("ATRIUM_LOGIN_USER=");
    const auto pid = bench::spawnShell(s.dir, marks, env, spawned);
    if (!pid) return std::nullopt;
    long long enterNs = 0;
    if (o.typedLoginPauseMs >= 0) {
        enterNs = typeLogin(*s.watch, display, o.typedLoginPauseMs, spawned + 60'000'000'000LL);
        if (!enterNs) {
            bench::endShell(*pid);
            return std::nullopt;
        }
    }
    std::optional<Seen> seen;
    const long long deadline = spawned + 120'000'000'000LL;
    while (bench::monotonicNowNs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(*pid, nullptr, WNOHANG) == *pid) return std::nullopt;
        const auto moments = bench::readMoments(marks);
        if (!moments.count("ready")) continue;
        Seen now = analyse(s.watch->events(), spawned, moments, s.watch->screenWidth(),
                           s.watch->screenHeight());
        if (now.complete) {
            seen = now;
            if (enterNs) seen->enter = (enterNs - spawned) / 1e6;
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bench::endShell(*pid);
    if (!o.events.empty()) writeEvents(s.watch->events(), spawned, title, o.events);
    return seen;
}

struct Medians {
    double toolkit, beforeLogin, login, hash, afterLogin, startToConnect, connectToPainted,
        bareFloor, ratio, startToPainted, selfConnectToReady, oldFloor, oldRatio, selfStartToReady,
        connectToMapped, mappedToPainted, enterToConnect, enterToPainted;
};

Medians medians(const Subject& s) {
    constexpr int kCount = 18;
    std::vector<double> v[kCount];
    for (size_t i = 0; i < s.runs.size(); ++i) {
        const Seen& r = s.runs[i];
        const double c2p = r.painted - r.connect;
        const double c2r = r.selfReady - r.selfConnect;
        const double values[kCount] = {r.toolkit,
                                       r.loginLoad - r.toolkit,
                                       r.loginConnect - r.loginLoad,
                                       r.loginEnd - r.loginConnect,
                                       r.connect - r.loginEnd,
                                       r.connect,
                                       c2p,
                                       s.bareFloors[i],
                                       s.bareFloors[i] > 0 ? c2p / s.bareFloors[i] : 0,
                                       r.painted,
                                       c2r,
                                       s.oldFloors[i],
                                       s.oldFloors[i] > 0 ? c2r / s.oldFloors[i] : 0,
                                       r.selfReady - r.selfLogin,
                                       r.mapped - r.connect,
                                       r.painted - r.mapped,
                                       r.connect - r.enter,
                                       r.painted - r.enter};
        for (int k = 0; k < kCount; ++k) v[k].push_back(values[k]);
    }
    double m[kCount];
    for (int k = 0; k < kCount; ++k) m[k] = bench::median(v[k]);
    return {m[0], m[1],  m[2],  m[3],  m[4],  m[5],  m[6],  m[7],  m[8],
            m[9], m[10], m[11], m[12], m[13], m[14], m[15], m[16], m[17]};
}

void printTable(const std::vector<std::pair<std::string, const Subject*>>& rows, bool typed) {
    if (typed) {
        std::printf("\ntyped login: from Enter pressed in the login dialog, ms, medians\n");
        std::printf("%-14s %10s %12s\n", "size build", "enter>con", "enter>paint");
        for (const auto& [title, s] : rows) {
            const Medians m = medians(*s);
            std::printf("%-14s %10.1f %12.1f\n", title.c_str(), m.enterToConnect, m.enterToPainted);
        }
    }
    std::printf("\nfrom outside (Xvfb; inotify on the installation, X DAMAGE), ms, medians\n");
    std::printf("%-14s %6s %8s %8s %8s %8s %8s | %9s %9s %10s %8s %6s | %9s %10s\n", "size build",
                "stmts", "toolkit", "bfLogin", "login", "hash", "afLogin", "start>con", "-hash",
                "con>paint", "floor", "ratio", "start>pnt", "-hash");
    for (const auto& [title, s] : rows) {
        const Medians m = medians(*s);
        std::printf(
            "%-14s %6zu %8.1f %8.1f %8.1f %8.1f %8.1f | %9.1f %9.1f %10.1f %8.1f %6.2f | %9.1f "
            "%10.1f\n",
            title.c_str(), s->statements.size(), m.toolkit, m.beforeLogin, m.login, m.hash,
            m.afterLogin, m.startToConnect, m.startToConnect - m.hash, m.connectToPainted,
            m.bareFloor, m.ratio, m.startToPainted, m.startToPainted - m.hash);
    }
    std::printf(
        "toolkit: spawn -> the toolkit's translations read; bfLogin: -> login.so opened;\n"
        "login: -> the login's connection opened (loading it, its files); hash: -> that "
        "connection closed (account read,\npassword check, user file); afLogin: -> the shell's "
        "connection opened; con>paint: -> the main window\npainted all over; floor: "
        "atrium_bare_replay of the start's statements; ratio taken run by run\n");
    std::printf(
        "\ncon>paint in two parts: the start's steps until the main window is mapped, and "
        "its first paint, ms\n");
    std::printf("%-14s %10s %8s %6s %10s\n", "size build", "con>map", "floor", "ratio",
                "map>paint");
    for (const auto& [title, s] : rows) {
        const Medians m = medians(*s);
        std::printf("%-14s %10.1f %8.1f %6.2f %10.1f\n", title.c_str(), m.connectToMapped,
                    m.bareFloor, m.bareFloor > 0 ? m.connectToMapped / m.bareFloor : 0,
                    m.mappedToPainted);
    }
    std::printf("\nthe same runs as the shell marks them (the start-up benchmark's method), ms\n");
    std::printf("%-14s %12s %10s %6s %16s\n", "size build", "connect>rdy", "floor", "ratio",
                "start>rdy-login");
    for (const auto& [title, s] : rows) {
        const Medians m = medians(*s);
        std::printf("%-14s %12.1f %10.1f %6.2f %16.1f\n", title.c_str(), m.selfConnectToReady,
                    m.oldFloor, m.oldRatio, m.selfStartToReady);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    fs::create_directories(o.work);
    if (!o.events.empty()) fs::remove(o.events);
    VirtualDisplay display;
    if (display.name().empty()) {
        std::fputs("atrium_outside_bench: Xvfb did not start\n", stderr);
        return 1;
    }
    std::vector<std::unique_ptr<Subject>> subjects;
    std::vector<std::pair<std::string, const Subject*>> rows;
    bool allDone = true;
    for (const std::string& size : o.sizes) {
        std::vector<Subject*> pair;
        for (const auto& [build, stage] :
             {std::pair<std::string, fs::path>{"new", o.stage}, {"baseline", o.baseline}}) {
            if (stage.empty()) continue;
            auto s = std::make_unique<Subject>();
            s->build = build;
            s->stage = stage;
            s->dir = o.work / (build == "new" ? size : size + "-baseline");
            if (!prepare(*s, size, display.name(), o)) {
                std::fprintf(stderr, "%s %s: could not be prepared (see %s)\n", size.c_str(),
                             build.c_str(), (s->dir / "bench-stderr.log").c_str());
                allDone = false;
                continue;
            }
            pair.push_back(s.get());
            subjects.push_back(std::move(s));
        }
        if (pair.size() == 2) reportOtherStatements(size, pair[0]->statements, pair[1]->statements);
        for (int i = 0; i < o.runs; ++i)
            for (Subject* s : pair) {
                std::fprintf(stderr, "%s %s: run %d of %d\n", size.c_str(), s->build.c_str(), i + 1,
                             o.runs);
                const std::string title = size + " " + s->build + " run " + std::to_string(i + 1);
                auto seen = runOnce(*s, display.name(), o, title);
                if (!seen) {
                    std::fprintf(stderr, "%s %s: run %d saw no painted window\n", size.c_str(),
                                 s->build.c_str(), i + 1);
                    continue;
                }
                s->runs.push_back(*seen);
                s->bareFloors.push_back(bareFloor(s->dir, 3));
                s->oldFloors.push_back(s->replayer->run(s->statements) * 1000);
            }
        for (Subject* s : pair)
            if (s->runs.empty())
                allDone = false;
            else
                rows.emplace_back(size + " " + s->build, s);
    }
    printTable(rows, o.typedLoginPauseMs >= 0);
    return allDone ? 0 : 1;
}

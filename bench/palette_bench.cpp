// The search palette on a large installation (default 20,000 modules and 1,000 reports), in
// process on the offscreen platform:
//   - start -> ready of the main window with the palette connected and without it, alternating,
//     so the palette is seen to cost the start-up nothing (its pinyin rules load on a thread of
//     their own after ready, its entries are gathered when it first opens);
//   - the palette's first opening (gathering the entries and preparing their names, waiting for
//     the pinyin rules if they are not loaded yet), and compiling the rules alone;
//   - one keystroke: the key event, the search over every entry and the synchronous repaint of
//     the palette, for typed texts that match a few entries and texts that match all of them.
// Run by hand: build/bench/atrium_palette_bench [--modules N] [--reports N] [--runs N]
//              [--work DIR] [--stage DIR]
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_tools.h"
#include "config/installation_files.h"
#include "config/preferences.h"
#include "config/process_state.h"
#include "dialogs/message_box.h"
#include "main_window/main_window.h"
#include "platform/program_dir.h"
#include "search/pinyin.h"
#include "search/search_palette.h"
#include "shell/search_events.h"
#include "shell/shell_session.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;
using namespace atrium;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void usage() {
    std::fputs(
        "usage: atrium_palette_bench [--modules N] [--reports N] [--runs N] [--work DIR] "
        "[--stage DIR]\n",
        stderr);
    std::exit(2);
}

struct Shell {
    ShellSession session;
    std::unique_ptr<MainWindow> window;
    double startToReadyMs = 0;

    Shell(const fs::path& dir, bool withPalette) {
        session.programDir = dir;
        window = std::make_unique<MainWindow>(dir);
        session.window = window.get();
        Clock::time_point ready;
        session.onMark = [&ready](StartupMark mark) {
            if (mark == StartupMark::Ready) ready = Clock::now();
        };
        const auto start = Clock::now();
        startMainWindow(session);
        startToReadyMs = std::chrono::duration<double, std::milli>(ready - start).count();
        if (withPalette) connectSearchPalette(session);
    }
};

}  // namespace

int main(int argc, char** argv) {
    atrium::ProcessState state(atrium::programDirectory());
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int modules = 20000;
    int reports = 1000;
    int runs = 5;
    fs::path stage;
    fs::path work;
    bench::readOptions(
        argc, argv, stage, work, runs,
        [&](const std::string& name, const std::string& value) {
            if (name == "--modules")
                modules = std::stoi(value);
            else if (name == "--reports")
                reports = std::stoi(value);
            else
                return false;
            return true;
        },
        usage);
    if (work.empty()) work = fs::temp_directory_path() / "atrium-palette-bench";
    fs::create_directories(work);
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);

    const fs::path dir = work / "palette";
    std::printf("making %s: %d modules, %d reports ...\n", dir.c_str(), modules, reports);
    if (!bench::runAdmin(stage, {"bench-install", dir.string(), "--size", "L", "--modules",
                                 std::to_string(modules), "--reports", std::to_string(reports)})) {
        std::fprintf(stderr, "atrium-admin bench-install failed\n");
        return 1;
    }
    processState().installationDir = dir;
    setSystemTitle(readSystemInfo(dir).title);
    setMessageLog((work / "messages.log").string());  // no box waits for an answer
    writePreference(dir, kNoWizardKey, "Y");

    // Compiling the pinyin rules alone.
    const auto compileStart = Clock::now();
    { PinyinReader reader; }
    const double compileMs = msSince(compileStart);

    // Start-up with and without the palette, alternating.
    std::vector<double> with, without;
    for (int r = 0; r < runs; ++r) {
        for (bool palette : {false, true}) {
            Shell shell(dir, palette);
            (palette ? with : without).push_back(shell.startToReadyMs);
            std::printf("  start -> ready %s palette: %.0f ms\n", palette ? "with   " : "without",
                        shell.startToReadyMs);
        }
    }

    // The first opening, right after ready (the rules may still be loading) and once loaded.
    Shell shell(dir, true);
    auto openFirst = [&](Shell& s) {
        const auto t = Clock::now();
        s.window->menus().查找模块->trigger();
        return msSince(t);
    };
    const double firstOpenMs = openFirst(shell);
    SearchPalette* palette = searchPaletteOf(shell.window.get());
    const std::size_t entries = palette->indexEntries();
    Shell later(dir, true);
    QTest::qWait(std::max(1000, static_cast<int>(compileMs * 2)));  // the rules load meanwhile
    const double loadedOpenMs = openFirst(later);
    later.window.reset();

    // Keystrokes.
    QLineEdit* edit = palette->editBox();
    const char* typed[] = {"cgdd",     "xsck", "jzmk1999", "jzmk", "mokuai12",
                           "基准模块", "报表", "jzbb",     "zzzz", "kh"};
    std::vector<double> keystrokes;
    int rowsAllMatch = 0;
    for (int round = 0; round < 3; ++round) {
        for (const char* text : typed) {
            edit->clear();
            for (const QChar ch : QString::fromUtf8(text)) {
                const auto t = Clock::now();
                if (ch.unicode() < 0x80)
                    QTest::keyClick(edit, ch.toLatin1());
                else
                    edit->insert(QString(ch));  // as an input method commits it
                palette->repaint();
                keystrokes.push_back(msSince(t));
            }
            rowsAllMatch = std::max(rowsAllMatch, palette->resultList()->model()->rowCount());
            for (int i = 0; i < 2; ++i) {
                const auto t = Clock::now();
                QTest::keyClick(edit, Qt::Key_Backspace);
                palette->repaint();
                keystrokes.push_back(msSince(t));
            }
        }
    }

    std::printf("\nsearch palette on %d modules and %d reports (%zu entries offered)\n", modules,
                reports, entries);
    std::printf(
        "start -> ready, median of %d: without the palette %.0f ms, with it %.0f ms "
        "(ratio %.3f)\n",
        runs, bench::median(without), bench::median(with),
        bench::median(with) / bench::median(without));
    std::printf("pinyin rules compiled alone: %.0f ms\n", compileMs);
    std::printf("first opening right after ready: %.0f ms; after the rules have loaded: %.0f ms\n",
                firstOpenMs, loadedOpenMs);
    std::printf(
        "one keystroke (search and repaint), %zu keystrokes, longest list %d rows: "
        "median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        keystrokes.size(), rowsAllMatch, percentile(keystrokes, 0.5), percentile(keystrokes, 0.99),
        percentile(keystrokes, 1.0));
    return 0;
}

/*
 * Measures resident memory while the main window's reminder list is refilled many times, using its
 * own QApplication on the offscreen platform. refreshReminders opens the installation's database,
 * fills the list from the reminder query on each turn, and reads VmRSS from /proc after the fills
 * it samples.
 */
#include "refresh_memory.h"

#include <QApplication>
#include <QTreeWidget>
#include <fstream>
#include <sstream>
#include <string>

#include "company/open_connection.h"
#include "config/process_state.h"
#include "db/db_connection.h"
#include "main_window/main_window.h"
#include "navigation/list_fill.h"
#include "reminders/reminder_sql.h"

namespace bench {
namespace {

double residentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            // A line such as "VmRSS:   123456 kB" leaves the number after the six-character tag;
            // 123456 kB / 1024 ≈ 120.6 MB.
            std::istringstream fields(line.substr(6));
            double kb = 0;
            fields >> kb;
            return kb / 1024.0;
        }
    // Returns 0 when the line is not found.
    return 0;
}

}  // namespace

std::vector<MemorySample> refreshReminders(const std::filesystem::path& dir, int refreshes) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "atrium_startup_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    atrium::processState().installationDir = dir;
    atrium::MainWindow window(dir);
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("提醒_超级框"));
    atrium::DbConnection db;
    std::vector<MemorySample> samples;
    // A missing list or a failed connection gives an empty result.
    if (!list || !atrium::openConnection(db, dir)) return samples;
    // For 250 refreshes the step is 25, so samples are taken at 1, 25, 50, …, 250; below 10 every
    // fill is sampled.
    const int step = refreshes >= 10 ? refreshes / 10 : 1;
    for (int i = 1; i <= refreshes; ++i) {
        std::string query = atrium::reminderListQuery("manager", true, "10");
        atrium::fillListFromQuery(db, list, "manager", query, 24);
        if (i == 1 || i % step == 0) samples.push_back({i, residentMb()});
    }
    return samples;
}

}  // namespace bench

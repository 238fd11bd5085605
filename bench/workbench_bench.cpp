// Start-up of a large workbench with cold and with warm image caches: 15 workbenches of 200
// flow buttons each, every button with three images of about 4 KB stored as hexadecimal text.
// A cold start decodes every image and stores it in the caches; a warm start takes every image
// from the caches. Both build the same buttons, so the ratio shows what the caches save.
// Run by hand: build/bench/atrium_workbench_bench [rounds]
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/installation_files.h"
#include "config/process_state.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"

#include "demo/demo_database.h"
#include "demo/demo_sql.h"
#include "main_window/main_window.h"
#include "platform/program_dir.h"
#include "workbench/image_button.h"
#include "workbench/workbench_loader.h"

namespace {

namespace fs = std::filesystem;
using namespace atrium;

// Fifteen workbenches of 200 buttons give 3000 flow buttons, each with three images.
constexpr int kWorkbenches = 15;
constexpr int kButtonsPerPage = 200;

// A PNG of noise of about `size` bytes (noise does not compress).
std::string noisePng(int size, quint32 seed) {
    // The fixed seed makes the same image on every run. Side for 4096 bytes: sqrt(4096 / 3) =
    // 36.9, so 36, and 36 x 36 pixels x 3 bytes = 3888 bytes of raw pixels.
    QRandomGenerator random(seed);
    const int side = static_cast<int>(std::sqrt(size / 3.0));
    QImage image(side, side, QImage::Format_RGB888);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Upper-case hexadecimal, two characters per byte, so a stored image is twice the size of its PNG.
std::string hex(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toHex().toUpper().toStdString();
}

// Any failed statement ends the benchmark, printing the first 200 characters of the statement and
// the database's error.
void run(DbConnection& db, const std::string& sql) {
    if (!db.execute(sql)) {
        std::fprintf(stderr, "%s\n%s\n", sql.substr(0, 200).c_str(), db.lastError().c_str());
        std::exit(1);
    }
}

void fillDatabase(DbConnection& db) {
    std::string error;
    if (!demo::createCompanySchema(db, error)) throw std::runtime_error(error);
    // The three images are made once and the same three are inlined into every workbench and
    // button row.
    const std::string images = "'" + hex(noisePng(4096, 1)) + "','" + hex(noisePng(4096, 2)) +
                               "','" + hex(noisePng(4096, 3)) + "'";
    // One transaction around all 3015 inserts, instead of a commit per statement.
    run(db, "begin");
    for (int n = 1; n <= kWorkbenches; ++n) {
        // Each workbench owns a block of ids: n = 1 gives 101001 to 101200, n = 2 gives 102001 to
        // 102200; 200 buttons never reach the next block of 1000.
        const int first = 100001 + 1000 * n;
        // Workbench n uses the value n + 1 for its flow sub-folder, and its buttons share it.
        const std::string page = std::to_string(n + 1);
        run(db,
            "insert into system_button_work ([工作台标题],[工作台身份证],[可视],[流程数据表],"
            "[流程按钮总数],[开始标记数],[结束标记数],[流程子夹],[左边],[顶边],[宽度],[高度],"
            "[箭头表],[箭头总数],[箭头开始],[箭头结束],[通常图片],[点燃图片],[禁止图片],[提示文本])"
            " "
            "values ('工作台" +
                std::to_string(n) + "'," + std::to_string(100 + n) + ",'Y','system_button_modea'," +
                std::to_string(kButtonsPerPage) + "," + std::to_string(first) + "," +
                std::to_string(first + kButtonsPerPage - 1) + "," + page +
                ",10,10,110,90,'system_button_jt',0,0,0," + images + ",'')");
        for (int k = 0; k < kButtonsPerPage; ++k) {
            // Buttons form 20 columns by 10 rows: k = 45 gives left 45 % 20 * 27 = 135 and top 45
            // / 20 * 40 = 80.
            run(db,
                "insert into system_button_modea ([流程身份证],[流程子夹],[左边],[顶边],[宽度],"
                "[高度],[流程台标题],[模块名称],[可视],[通常图片],[点燃图片],[禁止图片],[提示文本])"
                " "
                "values (" +
                    std::to_string(first + k) + "," + page + "," + std::to_string(k % 20 * 27) +
                    "," + std::to_string(k / 20 * 40) + ",27,40,'步骤" + std::to_string(k) +
                    "','模块','Y'," + images + ",'')");
        }
    }
    run(db, "commit");
}

// The window is built before the clock starts, so only loadWorkbench is timed.
double loadSeconds(DbConnection& db, const fs::path& dir) {
    MainWindow window(dir);
    const auto start = std::chrono::steady_clock::now();
    loadWorkbench(db, dir, "manager", window.workbench().loaderTemplates(), nullptr, {});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes the copy by value so the caller's vector stays unsorted; for an even count it picks the
// upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    atrium::ProcessState state(atrium::programDirectory());
    // The last argument 0 keeps a platform the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // A missing argument gives 3 rounds; a zero, negative or non-numeric one gives 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    const fs::path dir = fs::temp_directory_path() / "atrium-bench-workbench";
    fs::remove_all(dir);
    fs::create_directories(dir / "lib");
    // Set before the installation files are written, so they land in this temporary directory.
    processState().installationDir = dir;
    using V = SealedValue;
    writeInstallationFile(dir, userInfoSpec(),
                          {V::text(""), V::text(""), V::text("manager"), V::text(""), V::text("")});
    DbConnection db;
    if (!db.open(sqliteConnectionString(dir / "company.db",
                                        fs::path(ATRIUM_STAGE_DIR) / kNowExtensionFileName))) {
        std::fprintf(stderr, "cannot open the database: %s\n", db.lastError().c_str());
        return 1;
    }
    fillDatabase(db);

    std::vector<double> cold, warm;
    for (int r = 0; r < rounds; ++r) {
        // These two files are removed before the first load of a round, which is timed as cold;
        // the second load follows at once and is timed as warm.
        fs::remove(dir / "lib" / "kverpbutim.dat");
        fs::remove(dir / "lib" / "kvliubutim.dat");
        cold.push_back(loadSeconds(db, dir));
        warm.push_back(loadSeconds(db, dir));
    }
    // Each median is taken over its own rounds, so warm / cold compares medians, not pairs.
    const double c = median(cold), w = median(warm);
    std::printf(
        "workbench start-up, %d workbenches x %d flow buttons x 3 images of ~4 KB, "
        "median of %d\n",
        kWorkbenches, kButtonsPerPage, rounds);
    std::printf("  cold caches  %8.3f s\n  warm caches  %8.3f s\n  warm / cold  %8.3f\n", c, w,
                w / c);
    fs::remove_all(dir);
    return 0;
}

// The reminder start-up on a real SQLite file through the real driver.
#include "reminders/reminder_startup.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cstdio>

#include "company/row_ops.h"
#include "company_database.h"
#include "config/failure.h"
#include "demo/demo_script.h"
#include "reminders/reminder_panel.h"
#include "support/database_lock.h"
#include "support/driver_trace.h"

using namespace atrium;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Each fixture owns a fresh company database, the timer the start-up arms, and the last count and
// number of pop-ups its callbacks report.
struct StartFixture {
    test::CompanyDatabase company;
    QTimer timer;
    std::string count;  // as last shown
    int popups = 0;

    // Marking the trace first makes statements() and writesTo() see only what this start sent; an
    // empty interval leaves the period to the configured setting.
    std::string start(std::optional<int> interval = std::nullopt) {
        company.markTrace();
        return startReminders(company.connection(), &timer, context(), interval);
    }
    ReminderContext context() {
        return {"zhang", 0, [this] { ++popups; }, [this](const std::string& c) { count = c; }};
    }
    std::string today() { return dateAfterDays(serverNow(company.connection()), 0); }
    Rows settings() { return company.rows("select [项目],[项目值] from system_info order by ID"); }
    // Counts the traced statements since the last mark that begin with an insert into or an update
    // of the table; rfind at position 0 is a prefix test.
    int writesTo(const std::string& table) {
        int writes = 0;
        for (const std::string& s : company.statements())
            if (s.rfind("insert into " + table, 0) == 0 || s.rfind("update " + table, 0) == 0)
                ++writes;
        return writes;
    }
};

}  // namespace

TEST(ReminderStartup, FirstStartStampsTodayAndInsertsTheTwoRowsASecondInsertsNothing) {
    StartFixture f;
    f.start();
    EXPECT_EQ(f.settings(), (Rows{{"提醒触发日期", f.today()}}));
    EXPECT_EQ(f.company.rows("select [对象编号],[对象名称],[数据表],[分类字段名],[分类设置名],"
                             "[索引字段名],[流水],[流水位数] from system_dx"),
              (Rows{{"DXTXC", "联系人", "", "分类码", "联系人", "联系人编号", "1", "4"}}));
    EXPECT_EQ(
        f.company.rows("select [表单名称],[表单标题],[表单编号],[流水位数],[码头],[流水],"
                       "[库],[表],[日期字段],[索引] from setup_biaodan"),
        (Rows{{"事务", "事务", "SW1001", "4", "", "1", "list_js", "", "添加日期", "事务编号"}}));

    // The second start marks the trace anew, so zero writes means the stamp and both rows were
    // found and left as they are.
    f.start();
    EXPECT_EQ(f.writesTo("system_info"), 0);
    EXPECT_EQ(f.writesTo("system_dx"), 0);
    EXPECT_EQ(f.writesTo("setup_biaodan"), 0);
    EXPECT_EQ(f.company.value("select count(*) from system_dx"), "1");
    EXPECT_EQ(f.company.value("select count(*) from setup_biaodan"), "1");
}

TEST(ReminderStartup, AnOldStampIsRewrittenAndAnExistingAffairFormKept) {
    StartFixture f;
    // A stale stamp and an edited 事务 form: the stamp is rewritten with a single write, while the
    // form keeps its own title and 库 and gets no twin.
    f.company.run("insert into system_info ([项目],[项目值]) values ('提醒触发日期','2024-03-05')");
    f.company.run(
        "insert into setup_biaodan ([表单名称],[表单标题],[库]) values ('事务','我的事务','x')");
    f.start();
    EXPECT_EQ(f.settings(), (Rows{{"提醒触发日期", f.today()}}));
    EXPECT_EQ(f.writesTo("system_info"), 1);
    EXPECT_EQ(f.company.rows("select [表单标题],[库] from setup_biaodan"),
              (Rows{{"我的事务", "x"}}));
}

// The stamp is today's server date written as year-month-day without leading zeros, and it is
// compared as text: the same date written another way is not today's stamp and is rewritten.
TEST(ReminderStartup, TheStampIsTodayInItsOwnFormComparedAsText) {
    // A separate fixture only to read the server's clock for building the cases.
    StartFixture probe;
    const DateTime now = serverNow(probe.company.connection());
    const std::string today = dateAfterDays(now, 0);
    char padded[16];
    std::snprintf(padded, sizeof padded, "%04d-%02d-%02d", now.year, now.month, now.day);
    // Each stored value against whether the start must rewrite it; in every case the stamp ends as
    // today.
    const struct {
        std::string stored;
        bool rewritten;
    } cases[] = {
        {today, false},
        {today + " 00:00:00", true},  // the same date to a date comparison
        {padded, padded != today},    // differs while the month or the day has one digit
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh database per case, so one case's stamp never carries into the next.
        StartFixture f;
        f.company.run("insert into system_info ([项目],[项目值]) values ('提醒触发日期','" +
                      c.stored + "')");
        f.start();
        EXPECT_EQ(f.writesTo("system_info"), c.rewritten ? 1 : 0);
        EXPECT_EQ(f.settings(), (Rows{{"提醒触发日期", today}}));
    }
    // Confirms the stamp's own form: the plain year, month and day numbers joined by hyphens.
    EXPECT_EQ(today, std::to_string(now.year) + "-" + std::to_string(now.month) + "-" +
                         std::to_string(now.day));
}

TEST(ReminderStartup, TheTimerTicksWithTheConfiguredPeriod) {
    struct Case {
        const char* period;  // nullptr: no row
        int ms;
    };
    const Case cases[] = {{nullptr, 300000}, {"", 300000},   {"0", 300000},
                          {"-2", 300000},    {"0.5", 30000}, {"1.3", 77999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period ? c.period : "(none)");
        StartFixture f;
        if (c.period)
            f.company.run(std::string("insert into system_info ([项目],[项目值]) values "
                                      "('提醒刷新周期','") +
                          c.period + "')");
        f.start();
        EXPECT_TRUE(f.timer.isActive());
        EXPECT_EQ(f.timer.interval(), c.ms);
    }
    StartFixture overridden;
    // An explicit interval replaces the configured period.
    overridden.start(1500);
    EXPECT_EQ(overridden.timer.interval(), 1500);
}

TEST(ReminderStartup, ShowsTheFirstCountAndCallsThePopupWhenAboveZero) {
    StartFixture f;
    EXPECT_EQ(f.start(), "0");
    EXPECT_EQ(f.popups, 0);
    const DateTime now = serverNow(f.company.connection());
    // A reminder three minutes past due for zhang makes the next start show 1 and call the pop-up
    // once.
    f.company.run("insert into list_tx ([提醒编号],[提醒日期],[提醒时间]) values ('a','" +
                  dateAfterDays(now, 0) + "','" + formatDateTime(demo::addMinutes(now, -3)) + "')");
    f.company.run(
        "insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values ('a','zhang','N')");
    EXPECT_EQ(f.start(), "1");
    EXPECT_EQ(f.count, "1");
    EXPECT_EQ(f.popups, 1);
}

// A database another program keeps locked answers no read: nothing is written from reads that
// failed (no stamp, no 联系人 object, no 事务 form), and the start once it is free again writes
// each row once.
TEST(ReminderStartup, ReadsThatFailedLeadToNoWrite) {
    StartFixture f;
    DbConnection waiting;  // waits for the lock a tenth of a second
    ASSERT_TRUE(waiting.open(test::tracedConnectionString(f.company.db.file(), f.company.trace) +
                             "Timeout=100;"));
    std::vector<std::string> failedWrites;
    // Collects the detail of each storage failure reported while the lock is held, to show that no
    // write was even tried.
    FailureHandler previous = setFailureHandler([&](const Failure& failure) {
        if (failure.kind == Failure::Kind::Storage) failedWrites.push_back(failure.detail);
        return false;
    });
    {
        // Held by another process until the block ends, so reads through the waiting connection
        // fail after their wait.
        test::LockInAnotherProcess lock(f.company.db.file());
        ASSERT_TRUE(lock.held());
        f.company.markTrace();
        // With every read failed the count reads as 0 and no pop-up is called.
        EXPECT_EQ(startReminders(waiting, &f.timer, f.context()), "0");
        EXPECT_FALSE(f.company.statements().empty());  // it did try to read
        EXPECT_EQ(f.writesTo("system_info"), 0);
        EXPECT_EQ(f.writesTo("system_dx"), 0);
        EXPECT_EQ(f.writesTo("setup_biaodan"), 0);
        EXPECT_EQ(f.popups, 0);
    }
    // The previous handler is back before the lock-free starts, so their failures are not
    // collected.
    setFailureHandler(previous);
    EXPECT_EQ(failedWrites, std::vector<std::string>{});  // no write was even tried
    // Two starts after release: the first writes each row, the second finds them, so every count
    // stays at one.
    for (int start = 0; start < 2; ++start) startReminders(waiting, &f.timer, f.context());
    EXPECT_EQ(f.company.value("select count(*) from system_dx where [对象名称]='联系人'"), "1");
    EXPECT_EQ(f.company.value("select count(*) from setup_biaodan where [表单名称]='事务'"), "1");
    EXPECT_EQ(f.settings(), (Rows{{"提醒触发日期", f.today()}}));
}

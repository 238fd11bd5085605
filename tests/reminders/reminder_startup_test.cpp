// The reminder start-up on a real SQLite file through the real driver.
#include "reminders/reminder_startup.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "company_database.h"
#include "records/record_ops.h"
#include "demo/demo_script.h"
#include "reminders/reminder_panel.h"

using namespace atrium;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct StartFixture {
    test::CompanyDatabase company;
    QTimer timer;
    QLabel count;
    int popups = 0;

    std::string start(std::optional<int> interval = std::nullopt) {
        company.markTrace();
        return startReminders(company.connection(), &timer, &count,
                              {"zhang", 0, [this] { ++popups; }}, interval);
    }
    std::string today() { return dateAfterDays(serverNow(company.connection()), 0); }
    Rows settings() { return company.rows("select [项目],[项目值] from system_info order by ID"); }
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

    f.start();
    EXPECT_EQ(f.writesTo("system_info"), 0);
    EXPECT_EQ(f.writesTo("system_dx"), 0);
    EXPECT_EQ(f.writesTo("setup_biaodan"), 0);
    EXPECT_EQ(f.company.value("select count(*) from system_dx"), "1");
    EXPECT_EQ(f.company.value("select count(*) from setup_biaodan"), "1");
}

TEST(ReminderStartup, AnOldStampIsRewrittenAndAnExistingAffairFormKept) {
    StartFixture f;
    f.company.run("insert into system_info ([项目],[项目值]) values ('提醒触发日期','2024-03-05')");
    f.company.run(
        "insert into setup_biaodan ([表单名称],[表单标题],[库]) values ('事务','我的事务','x')");
    f.start();
    EXPECT_EQ(f.settings(), (Rows{{"提醒触发日期", f.today()}}));
    EXPECT_EQ(f.writesTo("system_info"), 1);
    EXPECT_EQ(f.company.rows("select [表单标题],[库] from setup_biaodan"),
              (Rows{{"我的事务", "x"}}));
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
    overridden.start(1500);
    EXPECT_EQ(overridden.timer.interval(), 1500);
}

TEST(ReminderStartup, ShowsTheFirstCountAndCallsThePopupWhenAboveZero) {
    StartFixture f;
    EXPECT_EQ(f.start(), "0");
    EXPECT_EQ(f.popups, 0);
    const DateTime now = serverNow(f.company.connection());
    f.company.run("insert into list_tx ([提醒编号],[提醒日期],[提醒时间]) values ('a','" +
                  dateAfterDays(now, 0) + "','" + formatDateTime(demo::addMinutes(now, -3)) +
                  "')");
    f.company.run(
        "insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values ('a','zhang','N')");
    EXPECT_EQ(f.start(), "1");
    EXPECT_EQ(f.count.text(), "1");
    EXPECT_EQ(f.popups, 1);
}

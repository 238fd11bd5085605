// A demo installation made by the real `atrium-admin demo` and read back through
// `atrium-admin sql`, with the statements the shell sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "db/datetime.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "text/gbk.h"

using namespace atrium;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Runs the staged atrium-admin with the given arguments in its own process, so every check goes
// through the real program.
ProcessResult admin(const std::vector<std::string>& args) {
    return test::runProcess(test::stagedProgram("atrium-admin"), args);
}

// Each test gets a fresh temporary folder in which atrium-admin demo builds an installation. SetUp
// fails the test if that exits non-zero. All reads afterwards go through atrium-admin sql, one
// process per statement.
class DemoInstallation : public ::testing::Test {
  protected:
    void SetUp() override {
        ProcessResult made = admin({"demo", dir_.path().string()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    // The sql command takes exactly the folder and one statement, so each call runs a single
    // statement.
    ProcessResult sql(const std::string& statement) {
        return admin({"sql", dir_.path().string(), statement});
    }

    // The rows of a query that must succeed, split into fields.
    Rows rows(const std::string& query) {
        // The output has one row per line, with fields separated by tabs. A failing query is
        // reported as a test failure but its output is still parsed, which usually gives no rows.
        ProcessResult r = sql(query);
        EXPECT_EQ(r.exitCode, 0) << query << "\n" << r.err;
        Rows result;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            size_t start = 0;
            // Splits at each tab, and the part after the last tab is added after the loop. A line
            // with no tab becomes one field, and "a\t\tb" becomes "a", "" and "b".
            for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(line.substr(start, tab - start));
            fields.push_back(line.substr(start));
            result.push_back(fields);
        }
        return result;
    }

    // The one field of a one-row, one-column query.
    std::string value(const std::string& query) {
        // Exactly one row is expected. With no row it returns the empty text rather than indexing
        // an empty vector.
        Rows r = rows(query);
        EXPECT_EQ(r.size(), 1u) << query;
        return r.empty() ? "" : r[0][0];
    }

    // stoi throws when the value is not a number, for example the empty text of a query that
    // returned no row, which fails the test.
    int count(const std::string& query) { return std::stoi(value(query)); }

    // The database clock, as the shell reads it.
    DateTime serverNow() { return parseDateTime(value("select now()")); }

    // The folder of the installation built in SetUp. Every command of the test names its path.
    TempDir dir_;
};

// Each table is listed with the columns the shell reads from it.
TEST_F(DemoInstallation, HasEveryTableWithTheColumnsTheShellUses) {
    const std::map<std::string, std::string> tables = {
        {"system_info", "[项目],[项目值]"},
        {"system_password", "[登陆名],[角色策略],[帐号状态],[上次获取时间],[密码散列]"},
        {"system_user_zt", "[帐号],[是否在线],[备注]"},
        {"system_soft",
         "[模块名称],[主模块名称],[主模块编号],[顺序],[标],[模块身份证],[模块编号],[状态]"},
        {"system_soft_limit", "[模块编号],[模块名称],[角色策略]"},
        {"system_dx",
         "[对象编号],[对象名称],[数据表],[分类字段名],[分类设置名],[索引字段名],[流水],"
         "[流水位数],[模块身份证],[状态],[序号]"},
        {"guize_cl", "[权限策略],[对象类型]"},
        {"setup_biaodan",
         "[表单名称],[表单标题],[表单编号],[流水位数],[码头],[流水],[库],[表],[日期字段],[索引],"
         "[模块身份证],[显示状态],[序号]"},
        {"guize_cl_yw", "[角色],[业务名称]"},
        {"system_bb", "[报表标题],[模块身份证],[报表编号],[报表类型]"},
        {"system_limit_bb", "[报表编号],[角色策略]"},
        {"system_jcbb", "[模块身份证],[报表标题],[顺序]"},
        {"system_col_limit", "[用户名],[屏蔽字段名称]"},
        {"system_setup", "[项目],[设置]"},
        {"system_kavelno", "[模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数]"},
        {"system_button_work",
         "[工作台标题],[工作台身份证],[可视],[流程数据表],[流程按钮总数],[开始标记数],"
         "[结束标记数],[流程子夹],[左边],[顶边],[宽度],[高度],[箭头表],[箭头总数],[箭头开始],"
         "[箭头结束],[通常图片],[点燃图片],[禁止图片],[提示文本]"},
        {"system_button_modea",
         "[流程身份证],[流程子夹],[左边],[顶边],[宽度],[高度],[流程台标题],[模块名称],"
         "[模块身份证],[可视],[通常图片],[点燃图片],[禁止图片],[提示文本]"},
        {"list_tx",
         "[提醒编号],[提醒日期],[提醒时间],[提醒标题],[发起人],[提醒方式],[周],[日],[月]"},
        {"list_tx_js", "[提醒编号],[提醒用户],[接收状态]"},
        {"system_log", "[登陆名],[登陆日期],[登陆时间],[登陆IP],[运行模块名称]"},
    };
    for (const auto& [table, columns] : tables) {
        // Selecting count([ID]) together with every listed column succeeds only if the table
        // exists with all those columns, so exit code 0 is the check. limit 1 keeps the output to
        // one row.
        ProcessResult r = sql("select count([ID])," + columns + " from " + table + " limit 1");
        EXPECT_EQ(r.exitCode, 0) << table << ": " << r.err;
    }
    // The tables the rows name: flow and arrow tables, object tables, form tables with their
    // date fields.
    Rows named = rows(
        "select [流程数据表],'[流程身份证],[流程子夹]' from system_button_work"
        " union select [箭头表],'[箭头身份证],[流程子夹],[箭头左],[箭头顶],[方向]'"
        " from system_button_work"
        " union select [数据表],'[ID]' from system_dx"
        " union select [库],'[' || [日期字段] || ']' from setup_biaodan");
    // The union pairs each table named in rows of other tables (flow, arrow, object and form
    // tables) with the columns to select from it. The demo must name at least ten such tables.
    ASSERT_GE(named.size(), 10u);
    for (const auto& row : named) {
        // Each named table must exist with those columns and hold at least one row. The count is
        // the first field printed, and atoi stops at the tab that follows it.
        ProcessResult r = sql("select count([ID])," + row[1] + " from " + row[0]);
        EXPECT_EQ(r.exitCode, 0) << row[0] << ": " << r.err;
        EXPECT_GT(std::atoi(r.out.c_str()), 0) << row[0];
    }
}

// now() must answer with a valid date-time that differs from the unreadable marker value.
TEST_F(DemoInstallation, AnswersNowAndStoresTextsAsGbk) {
    DateTime now = serverNow();
    EXPECT_TRUE(isValidDateTime(now));
    EXPECT_NE(now, kUnreadableDateTime);

    const std::string company = "华东精密机械有限公司";
    std::string hex;
    // Builds the upper-case hex of the GBK bytes of the company name by hand, two digits per byte
    // with the high nibble first. hex() of the stored value must equal it, and a plain select must
    // still return the UTF-8 name.
    for (unsigned char c : utf8ToGbk(company)) {
        const char* digits = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    EXPECT_EQ(hex, "BBAAB6ABBEABC3DCBBFAD0B5D3D0CFDEB9ABCBBE");
    EXPECT_EQ(value("select hex([项目值]) from system_info where [项目]='企业名称'"), hex);
    EXPECT_EQ(value("select [项目值] from system_info where [项目]='企业名称'"), company);
    EXPECT_EQ(value("select [项目值] from system_info where [项目]='软件名称'"),
              "Atrium 企业管理平台");
    EXPECT_EQ(value("select [项目值] from system_info where [项目]='版本号'"), "1.0");
}

// The four demo accounts in ID order with their role and status. Only the first ten characters of
// each hash are compared: the argon2id prefix, which a stored plain password would not have.
TEST_F(DemoInstallation, AccountsHaveTheirRolesAndEveryRoleHasGrants) {
    // Every demo account has a salted password hash, never the password itself.
    EXPECT_EQ(
        rows("select [登陆名],[角色策略],[帐号状态],substr([密码散列],1,10) from system_password"
             " order by [ID]"),
        (Rows{{"manager", "管理员", "正常", "$argon2id$"},
              {"zhangwei", "销售员", "正常", "$argon2id$"},
              {"lina", "仓库管理员", "正常", "$argon2id$"},
              {"zhaolei", "销售员", "锁定", "$argon2id$"}}));
    // Each table that grants something to a role, paired with the column that names the role.
    // Every role must have at least one row in each table.
    const std::pair<const char*, const char*> grantTables[] = {
        {"system_soft_limit", "角色策略"},
        {"guize_cl", "权限策略"},
        {"guize_cl_yw", "角色"},
        {"system_limit_bb", "角色策略"},
    };
    for (const char* role : {"管理员", "销售员", "仓库管理员"})
        for (const auto& [table, column] : grantTables)
            EXPECT_GT(count(std::string("select count([ID]) from ") + table + " where [" + column +
                            "]='" + role + "'"),
                      0)
                << table << " " << role;

    // The business tree of a restricted role: only granted, enabled modules.
    Rows sales = rows(
        "select system_soft.[模块名称] from system_soft,system_soft_limit where "
        "system_soft.[模块编号]=system_soft_limit.[模块编号] and "
        "system_soft_limit.[角色策略]='销售员' and system_soft.[状态]='Y' order by "
        "system_soft.[主模块编号],system_soft.[顺序];");
    // The sales role's tree joins the enabled modules with that role's grants, in main-module and
    // position order. The first entry is fixed, the module 旧版报价单 never appears, and the tree is
    // shorter than the full list of enabled modules, so the role is restricted.
    ASSERT_FALSE(sales.empty());
    EXPECT_EQ(sales[0][0], "销售报价");
    for (const auto& row : sales) EXPECT_NE(row[0], "旧版报价单");
    EXPECT_LT(sales.size(),
              static_cast<size_t>(count("select count([ID]) from system_soft where [状态]='Y'")));
}

TEST_F(DemoInstallation, FormsHaveDocumentsDatedToday) {
    // Today is taken from the database clock in the shell's date form, not from the test machine's
    // clock.
    const std::string today = dateAfterDays(serverNow(), 0);
    int formsWithDocumentsToday = 0;
    for (const auto& form :
         rows("select [库],[日期字段] from setup_biaodan where [显示状态]='Y'")) {
        // The management tree's count of today's documents.
        if (count("select count([ID]) from " + form[0] + " where [" + form[1] + "]='" + today +
                  "';") > 0)
            ++formsWithDocumentsToday;
    }
    // At least three displayed forms must have a document whose date column equals today.
    EXPECT_GE(formsWithDocumentsToday, 3);
    // Dates read back in the database text form, which the shell parses.
    std::string date = value("select [单据日期] from doc_xsdd order by [ID] desc limit 1");
    // The newest sales order's date must equal today parsed and formatted back in the database
    // text form.
    EXPECT_EQ(date, formatDateTimeText(parseDateTime(today)));
}

// Each demo account needs an unread reminder due by now, a read reminder, and a reminder dated
// tomorrow.
TEST_F(DemoInstallation, DemoAccountsHaveDueUnreadReminders) {
    // One clock reading serves every account, so all queries compare with the same instant.
    const DateTime now = serverNow();
    for (const char* account : {"manager", "zhangwei", "lina", "zhaolei"}) {
        // The unread count of the reminder panel.
        EXPECT_GT(count("select count(list_tx.[ID]) from list_tx , list_tx_js where "
                        "list_tx.[提醒编号]= list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='" +
                        std::string(account) +
                        "' and list_tx_js.[接收状态]<>'Y' and list_tx.[提醒日期]<='" +
                        dateAfterDays(now, 0) + "' and list_tx.[提醒时间]<='" +
                        formatDateTime(now) + "';"),
                  0)
            << account;
        // Read reminders stay in the full list.
        EXPECT_GT(count("select count([ID]) from list_tx_js where [接收状态]='Y' and [提醒用户]='" +
                        std::string(account) + "'"),
                  0)
            << account;
        // Reminders due only tomorrow.
        EXPECT_GT(count("select count(list_tx.[ID]) from list_tx , list_tx_js where "
                        "list_tx.[提醒编号]= list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='" +
                        std::string(account) + "' and list_tx.[提醒日期]='" +
                        dateAfterDays(now, 1) + "';"),
                  0)
            << account;
    }
    // Some reminders are addressed to two accounts; the refresh period is set.
    EXPECT_GT(count("select count(*) from (select [提醒编号] from list_tx_js group by [提醒编号] "
                    "having count(*) > 1)"),
              1);
    // The refresh period is stored as text. count reads it through stoi, so it must also be a
    // plain number.
    EXPECT_EQ(count("select [项目值] from system_info where [项目]='提醒刷新周期'"), 5);
}

// Checks each workbench's numbering against the rows in its flow and arrow tables, then checks
// that every entry that can be opened has its plugin row.
TEST_F(DemoInstallation, WorkbenchNumberingIsConsistentAndEveryEntryHasItsPlugin) {
    Rows benches = rows(
        "select [流程数据表],[流程按钮总数],[开始标记数],[结束标记数],[流程子夹],[箭头表],"
        "[箭头总数],[箭头开始],[箭头结束] from system_button_work");
    ASSERT_GE(benches.size(), 3u);
    for (const auto& b : benches) {
        // The indexes follow the select list: 1 is the button count, 2 and 3 the first and last
        // button numbers, 6 the arrow count, 7 and 8 the first and last arrow numbers.
        const int buttons = std::stoi(b[1]), first = std::stoi(b[2]), last = std::stoi(b[3]);
        const int arrows = std::stoi(b[6]), firstArrow = std::stoi(b[7]);
        // Button numbers are consecutive, so 101001 to 101005 gives 5 buttons. Arrows follow the
        // same rule.
        EXPECT_EQ(last - first + 1, buttons) << b[0];
        EXPECT_EQ(std::stoi(b[8]) - firstArrow + 1, arrows);
        // Flow-button template n carries 100001 + 1000 n, arrow template n 200001 + 1000 n.
        EXPECT_EQ((first - 100001) % 1000, 0) << first;
        EXPECT_EQ(firstArrow - first, 100000);
        // The flow table must hold exactly as many rows in this bench's sub-folder, within its
        // number range, as the button count says. The arrow table must hold as many rows in that
        // sub-folder as the arrow count.
        EXPECT_EQ(count("select count([ID]) from " + b[0] + " where [流程子夹]='" + b[4] +
                        "' and [流程身份证]>=" + b[2] + " and [流程身份证]<=" + b[3]),
                  buttons);
        EXPECT_EQ(count("select count([ID]) from " + b[5] + " where [流程子夹]='" + b[4] + "'"),
                  arrows);
    }
    // Every module, object, form, report and flow button finds its row in system_kavelno.
    EXPECT_EQ(count("select count(*) from ("
                    " select [模块名称] n,[模块身份证] i from system_soft"
                    " union all select [对象名称],[模块身份证] from system_dx"
                    " union all select [表单名称],[模块身份证] from setup_biaodan"
                    " union all select [报表标题],[模块身份证] from system_bb"
                    " union all select [报表标题],[模块身份证] from system_jcbb"
                    " union all select [模块名称],[模块身份证] from system_button_modea) e"
                    " where not exists (select 1 from system_kavelno k where"
                    " k.[模块名称]=e.n and k.[模块身份证]=e.i and"
                    " k.[库文件名]='plugins/recordbrowser.so' and k.[函数名称]='打开')"),
              0);
}

TEST_F(DemoInstallation, SqlRunsStatementsAndReportsFailures) {
    // A statement that returns no rows prints "ok", and the change can be read back at once.
    ProcessResult update = sql("update system_info set [项目值]='1' where [项目]='提醒刷新周期'");
    EXPECT_EQ(update.exitCode, 0) << update.err;
    EXPECT_EQ(update.out, "ok\n");
    EXPECT_EQ(value("select [项目值] from system_info where [项目]='提醒刷新周期'"), "1");

    // A failing query and a failing change both exit with 1, name the table on standard error and
    // print nothing on standard output.
    for (const char* failing : {"select * from no_such_table", "delete from no_such_table"}) {
        ProcessResult r = sql(failing);
        EXPECT_EQ(r.exitCode, 1) << failing;
        EXPECT_NE(r.err.find("no_such_table"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A missing statement or one too many exits with 2. A folder without an installation exits
    // with 1 and names Connect.dat in its error.
    EXPECT_EQ(admin({"sql", dir_.path().string()}).exitCode, 2);
    EXPECT_EQ(admin({"sql", dir_.path().string(), "select 1", "select 2"}).exitCode, 2);
    ProcessResult noInstallation = admin({"sql", (dir_ / "none").string(), "select 1"});
    EXPECT_EQ(noInstallation.exitCode, 1);
    EXPECT_NE(noInstallation.err.find("Connect.dat"), std::string::npos);
}

}  // namespace

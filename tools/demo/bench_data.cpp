/*
 * Builds the SQL statements that fill a company database with benchmark rows of a chosen size.
 * benchSize picks one of four fixed sizes by name, and benchDataStatements appends the statements
 * for modules, accounts, business objects, document forms, reports and reminders, in that order.
 * Each table is filled by a single insert whose rows come from a recursive query, not by one
 * insert per row. For objects and forms, each item also gets its own created and filled table, and
 * a catalogue row names that table through the same 0-based index.
 */
#include "demo/bench_data.h"

#include <algorithm>

namespace atrium::demo {
namespace {

// The numbers 0 .. count-1 as the rows of a recursive query named n(i).
std::string numbers(int count) {
    // A count of zero or less still yields one row, 0, because the bound is clamped; a count of 3
    // gives "i<2" and the rows 0, 1 and 2.
    return "with recursive n(i) as (select 0 union all select i+1 from n where i<" +
           std::to_string(std::max(count, 1) - 1) + ") ";
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

void addModules(std::vector<std::string>& out, const BenchSize& s) {
    // Clamped to at least 1 so "i%mains" never divides by zero; with 5 main modules, module 7
    // belongs to main 2, numbered 1002.
    const std::string mains = std::to_string(std::max(s.mainModules, 1));
    if (s.modules <= 0) return;
    out.push_back(
        "insert into system_soft ([模块编号],[模块名称],[主模块名称],[主模块编号],[顺序],[标],"
        "[模块身份证],[状态]) " +
        numbers(s.modules) + "select 'BM'||i, '基准模块'||i, '基准业务'||(i%" + mains +
        "), 1000+(i%" + mains + "), i, 2+(i%3), 200000+i, 'Y' from n");
}

void addAccounts(std::vector<std::string>& out, const BenchSize& s) {
    if (s.accounts <= 0) return;
    out.push_back("insert into system_password ([登陆名],[姓名],[角色策略]) " +
                  numbers(s.accounts) + "select 'bench'||i, '职员'||i, '销售员' from n");
}

void addObjects(std::vector<std::string>& out, const BenchSize& s) {
    // Table k is named bench_dx_k, matching the 'bench_dx_'||i that the catalogue insert below
    // writes, since both count from 0.
    for (int k = 0; k < s.objects; ++k) {
        const std::string table = "bench_dx_" + std::to_string(k);
        out.push_back("create table " + table +
                      " (ID integer primary key autoincrement, [编号] text, [名称] text)");
        out.push_back("insert into " + table + " ([编号],[名称]) " + numbers(s.objectRows) +
                      "select 'R'||i, '记录'||i from n");
    }
    // The loop above already did nothing for a non-positive count; this return only skips the
    // catalogue insert.
    if (s.objects <= 0) return;
    out.push_back(
        "insert into system_dx ([对象编号],[对象名称],[数据表],[模块身份证],[状态],[序号]) " +
        numbers(s.objects) +
        "select 'BDX'||i, '基准对象'||i, 'bench_dx_'||i, 300000+i, 'Y', 100+i from n");
}

void addForms(std::vector<std::string>& out, const BenchSize& s, const std::string& today) {
    for (int k = 0; k < s.forms; ++k) {
        const std::string table = "bench_doc_" + std::to_string(k);
        out.push_back("create table " + table +
                      " (ID integer primary key autoincrement, [单据编号] text, [单据日期] "
                      "datetime, [金额] numeric)");
        // Every 50th document (i = 0, 50, 100, ...) is dated today and the rest get a fixed past
        // date, so 1000 documents per form give 20 dated today.
        out.push_back("insert into " + table + " ([单据编号],[单据日期],[金额]) " +
                      numbers(s.documentsPerForm) + "select 'D'||i, case when i%50=0 then " +
                      quoted(today) + " else '2020-1-1' end, i*10 from n");
    }
    if (s.forms <= 0) return;
    out.push_back(
        "insert into setup_biaodan ([表单名称],[表单标题],[库],[日期字段],[模块身份证],"
        "[显示状态],[序号]) " +
        numbers(s.forms) +
        "select '基准表单'||i||'单', '基准表单'||i, 'bench_doc_'||i, '单据日期', 400000+i, 'Y', "
        "100+i from n");
}

void addReports(std::vector<std::string>& out, const BenchSize& s) {
    if (s.reports <= 0) return;
    // The report type count is clamped to 1 for the same reason as the main modules.
    out.push_back("insert into system_bb ([报表编号],[报表标题],[报表类型],[模块身份证]) " +
                  numbers(s.reports) + "select 'BBB'||i, '基准报表'||i, '基准类型'||(i%" +
                  std::to_string(std::max(s.reportTypes, 1)) + "), 500000+i from n");
}

void addReminders(std::vector<std::string>& out, const BenchSize& s) {
    if (s.reminders <= 0) return;
    out.push_back(
        "insert into list_tx ([提醒编号],[提醒标题],[提醒内容],[发起人],[提醒日期],[提醒时间],"
        "[提醒方式],[周],[日],[月]) " +
        numbers(s.reminders) +
        "select 'BTX'||i, '基准提醒'||i, '提醒内容'||i, 'manager', '2020-1-1', "
        "'2020-01-01 08:00:00', '0', '', '', '' from n");
    // Recipient rows reuse the reminder numbers BTX0, BTX1, ..., so each reminder gets one
    // recipient, and every third one (i%3 = 0) is marked received.
    out.push_back("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) " +
                  numbers(s.reminders) +
                  "select 'BTX'||i, 'manager', case when i%3=0 then 'Y' else 'N' end from n");
}

}  // namespace

// Matches the name exactly, case included; any other name gives nullopt.
std::optional<BenchSize> benchSize(const std::string& name) {
    // name, modules, main modules, objects, object rows, forms, documents, reports, report
    // types, reminders, accounts
    static const BenchSize sizes[] = {
        {"S", 125, 5, 19, 20, 6, 1000, 63, 2, 625, 3},
        {"M", 500, 12, 75, 20, 25, 1000, 250, 5, 2500, 13},
        {"L", 2000, 45, 300, 20, 100, 1000, 1000, 20, 10000, 50},
        {"XL", 8000, 180, 1200, 20, 400, 1000, 4000, 80, 40000, 200},
    };
    for (const BenchSize& s : sizes)
        if (s.name == name) return s;
    return std::nullopt;
}

// Only the form documents depend on `today`; the other statements are the same for every call with
// the same size.
std::vector<std::string> benchDataStatements(const BenchSize& size, const std::string& today) {
    std::vector<std::string> out;
    addModules(out, size);
    addAccounts(out, size);
    addObjects(out, size);
    addForms(out, size, today);
    addReports(out, size);
    addReminders(out, size);
    return out;
}

}  // namespace atrium::demo

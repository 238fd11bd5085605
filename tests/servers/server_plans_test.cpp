// On a company database grown beyond 10,000 rows in every table that grows, every statement a
// real shell sends while it starts (as manager and as a restricted role) and ticks, and the
// lookups of a click, finds its rows through an index: the server's own plan (EXPLAIN, after
// ANALYZE) reads no grown table whole, unless the statement asks for most of that table. And
// every index of the schema is the one its own lookup uses there, so an index dropped from the
// schema, or one the server would not use, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "demo/company_indexes.h"
#include "launch/launcher.h"
#include "launch/permission.h"
#include "navigation/management_tree.h"
#include "server_env.h"
#include "support/demo_installation.h"
#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium::test {
namespace {

constexpr int kGrownRows = 12000;
constexpr double kGrownTable = 10000;

// The statements that grow the tables, for a server whose numbers come from `numbers` as the
// column `n` and whose texts are joined by `cat`.
std::vector<std::string> growthStatements(ServerKind kind, bool smallTablesToo = false) {
    const bool pg = kind == ServerKind::PostgreSql;
    const std::string numbers =
        pg ? "generate_series(1," + std::to_string(kGrownRows) + ") as g(n)"
           : "(select seq as n from seq_1_to_" + std::to_string(kGrownRows) + ") as g";
    auto cat = [&](const std::string& text, const std::string& number) {
        return pg ? "'" + text + "'||(" + number + ")" : "concat('" + text + "'," + number + ")";
    };
    auto insert = [&](const std::string& table, const std::string& columns,
                      const std::string& values) {
        return "insert into " + table + " (" + columns + ") select " + values + " from " + numbers;
    };
    const std::string role = cat("role", "n%50");
    std::vector<std::string> statements = {
        insert("system_password", "[登陆名],[姓名],[角色策略],[帐号状态]",
               cat("acct", "n") + ",'用户'," + role + ",'正常'"),
        insert("system_user_zt", "[帐号],[是否在线],[备注]", cat("acct", "n") + ",'N',''"),
        insert("system_col_limit", "[用户名],[屏蔽字段名称]", cat("acct", "n") + ",'金额'"),
        insert("system_soft",
               "[模块编号],[模块名称],[主模块名称],[主模块编号],[顺序],[标],[模块身份证],[状态]",
               cat("M", "n") + "," + cat("模块", "n") + "," + cat("扩展", "n%40") +
                   ",100+n%40,n,2,100000+n,'Y'"),
        insert("system_soft_limit", "[模块编号],[模块名称],[角色策略]",
               cat("M", "n") + "," + cat("模块", "n") + "," + role),
        insert("system_kavelno", "[模块名称],[模块身份证],[库文件名],[函数名称]",
               cat("模块", "n") + ",100000+n,'x.dll','f'"),
        insert("system_dx", "[对象编号],[对象名称],[数据表],[模块身份证],[状态],[序号]",
               cat("O", "n") + "," + cat("对象", "n") + ",'data_kehu',200000+n,'N',n"),
        insert("guize_cl", "[权限策略],[对象类型]", role + "," + cat("对象", "n")),
        insert("setup_biaodan", "[表单名称],[库],[日期字段],[模块身份证],[显示状态],[序号]",
               cat("表单", "n") + ",'doc_cgdd','单据日期',300000+n,'N',n"),
        insert("guize_cl_yw", "[角色],[业务名称]", role + "," + cat("表单", "n")),
        insert("system_bb", "[报表编号],[报表标题],[报表类型],[模块身份证]",
               cat("R", "n") + "," + cat("报表", "n") + "," + cat("类型", "n%20") + ",400000+n"),
        insert("system_limit_bb", "[报表编号],[角色策略]", cat("R", "n") + "," + role),
        insert("system_button_modea",
               "[流程身份证],[流程子夹],[流程台标题],[模块名称],[模块身份证],[可视]",
               "500000+n,99,'x'," + cat("模块", "n") + ",100000+n,'Y'"),
        insert("system_button_jt", "[箭头身份证],[流程子夹],[箭头左],[箭头顶],[方向]",
               "500000+n,99,0,0,'1'"),
        insert("list_tx",
               "[提醒编号],[提醒标题],[提醒内容],[发起人],[提醒日期],[提醒时间],[提醒方式]",
               cat("G", "n") + ",'标题','内容','manager','2020-1-1','2020-1-1 08:00:00','0'"),
        insert("list_tx_js", "[提醒编号],[提醒用户],[接收状态]",
               cat("G", "n") + "," + cat("acct", "n%1000") + ",'N'"),
        insert("doc_cgdd", "[单据编号],[单据日期],[供应商名称],[金额],[经办人],[状态]",
               cat("D", "n") + ",'2020-1-1','供应商',1,'manager','Y'"),
    };
    // Tables that stay small, grown only where each index's own lookup is looked at: settings,
    // closing reports, workbenches.
    const std::vector<std::string> small = {
        insert("system_info", "[项目],[项目值]", cat("item", "n") + ",'v'"),
        insert("system_setup", "[项目],[设置]", cat("item", "n") + ",'v'"),
        insert("system_jcbb", "[模块身份证],[报表标题],[顺序]", "600000+n,'报表',1000+n"),
        insert("system_button_work", "[工作台标题],[工作台身份证],[可视]",
               cat("台", "n") + ",700000+n,'N'"),
    };
    if (smallTablesToo) statements.insert(statements.end(), small.begin(), small.end());
    std::string tables =
        "system_password,system_user_zt,system_col_limit,system_soft,system_soft_limit,"
        "system_kavelno,system_dx,guize_cl,setup_biaodan,guize_cl_yw,system_bb,system_limit_bb,"
        "system_button_modea,system_button_jt,list_tx,list_tx_js,doc_cgdd";
    if (smallTablesToo) tables += ",system_info,system_setup,system_jcbb,system_button_work";
    statements.push_back(pg ? "vacuum analyze" : "analyze table " + tables);
    return statements;
}

// The statements after `from` bytes of the server's log: PostgreSQL's "statement:" lines (whose
// text may hold several statements; the log is in the server's UTF-8), MariaDB's general log
// "Query" lines (the bytes the session sent, GBK).
std::vector<std::string> loggedStatements(ServerKind kind, std::uintmax_t from) {
    const bool pg = kind == ServerKind::PostgreSql;
    std::ifstream in(serverLogPath(kind), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    // MariaDB logs a prepared statement as "Prepare" and each run as "Execute".
    const std::vector<std::string> markers =
        pg ? std::vector<std::string>{"LOG:  statement: "}
           : std::vector<std::string>{" Query\t", " Execute\t"};
    std::vector<std::string> statements;
    for (std::string line; std::getline(in, line);) {
        size_t at = std::string::npos;
        std::string marker;
        for (const std::string& m : markers)
            if ((at = line.find(m)) != std::string::npos) {
                marker = m;
                break;
            }
        if (at == std::string::npos) continue;
        // Pieces between ";" outside quotes.
        const std::string logged = line.substr(at + marker.size());
        const std::string text = pg ? logged : gbkToUtf8(logged);
        std::string piece;
        char quote = 0;
        for (char c : text) {
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"' || c == '`') {
                quote = c;
            } else if (c == ';') {
                statements.push_back(piece);
                piece.clear();
                continue;
            }
            piece += c;
        }
        statements.push_back(piece);
    }
    return statements;
}

// Whether the plan reads a statement's rows: selects (also as a cursor's query), updates,
// deletes.
bool hasPlan(const std::string& statement) {
    const size_t start = statement.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const std::string s = asciiLower(statement.substr(start));
    for (const char* verb : {"select ", "update ", "delete ", "declare "})
        if (s.rfind(verb, 0) == 0) return s.find("pg_") == std::string::npos;
    return false;
}

class ServerPlans : public ::testing::TestWithParam<ServerKind> {
  protected:
    bool pg() const { return GetParam() == ServerKind::PostgreSql; }

    // Rows of each company table, as the server's statistics count them.
    std::map<std::string, double> tableRows() {
        std::map<std::string, double> rows;
        ResultSet rs =
            admin_.query(pg() ? "select relname,reltuples from pg_class where relkind='r' and "
                                "relnamespace=current_schema()::regnamespace"
                              : "select table_name,table_rows from information_schema.tables where "
                                "table_schema=database()");
        for (rs.first(); !rs.isPastLast(); rs.next())
            rows[rs.readField(1)] = std::stod("0" + rs.readField(2));
        return rows;
    }

    // The grown tables the plan of `statement` reads whole though it asks for a part of them.
    std::vector<std::string> wholeReads(const std::string& statement,
                                        const std::map<std::string, double>& rows) {
        std::vector<std::string> found;
        if (pg()) {
            ResultSet plan = admin_.queryForwardOnly("explain " + statement, 0);
            for (plan.first(); !plan.isPastLast(); plan.next()) {
                const std::string line = plan.readField(1);
                const size_t at = line.find("Seq Scan on ");
                if (at == std::string::npos) continue;
                std::istringstream words(line.substr(at + 12));
                std::string table;
                words >> table;
                const size_t estimate = line.find(" rows=");
                const double returned =
                    estimate == std::string::npos ? 0 : std::stod(line.substr(estimate + 6));
                auto size = rows.find(table);
                if (size != rows.end() && size->second > kGrownTable && returned < size->second / 2)
                    found.push_back(table + ": " + line);
            }
            return found;
        }
        ResultSet plan = admin_.query("explain extended " + statement);
        for (plan.first(); !plan.isPastLast(); plan.next()) {
            const std::string table = plan.readField("table");
            auto size = rows.find(table);
            if (plan.readField("type") == "ALL" && size != rows.end() &&
                size->second > kGrownTable && std::stod("0" + plan.readField("filtered")) < 50)
                found.push_back(table + ": type ALL, filtered " + plan.readField("filtered"));
        }
        return found;
    }

    // Opens the administrator's connection and grows the tables that grow with the company (and
    // with `smallTablesToo` those that stay small); `rows` their sizes then.
    void growTables(std::map<std::string, double>& rows, bool smallTablesToo = false) {
        ASSERT_TRUE(admin_.open(serverConnectionString(GetParam()))) << admin_.lastError();
        for (const std::string& statement : growthStatements(GetParam(), smallTablesToo))
            ASSERT_TRUE(admin_.execute(statement)) << admin_.lastError() << "\n" << statement;
        rows = tableRows();
    }

    DemoInstallation demo_{serverDemoOptions(GetParam())};
    DbConnection admin_;
};

TEST_P(ServerPlans, EveryStatementOfAStartAndATickReadsGrownTablesThroughAnIndex) {
    std::map<std::string, double> rows;
    ASSERT_NO_FATAL_FAILURE(growTables(rows));
    for (const char* table : {"list_tx_js", "system_soft", "system_button_jt", "doc_cgdd"})
        EXPECT_GT(rows.at(table), kGrownTable) << table;

    std::error_code ec;
    const std::uintmax_t from = std::filesystem::file_size(serverLogPath(GetParam()), ec);
    for (const char* account : {"manager", "zhangwei"}) {
        ProcessResult r = demo_.runShell(account);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    {
        // Timer ticks of a running shell: online check, unread count and reminder list.
        RunningShell shell(demo_, "zhangwei", 500);
        ASSERT_TRUE(shell.ready());
        EXPECT_TRUE(eventually([&] {
            size_t counts = 0;
            for (const std::string& s : loggedStatements(GetParam(), from))
                counts += s.find("count(list_tx") != std::string::npos;
            return counts >= 4;
        }));
    }
    std::vector<std::string> statements = loggedStatements(GetParam(), from);
    // What a click sends: a module's plug-in, a launch's permission, a main module's modules.
    const ModuleRef module{"模块7", "100007"};
    statements.push_back(moduleLookupSql(module));
    statements.push_back("select count([ID]) from system_soft_limit where " +
                         modulePermissionCondition("销售员", "模块7") + ";");
    statements.push_back(mainModuleModulesQuery("销售员", "分析管理"));
    statements.push_back(mainModuleModulesQuery("管理员", "数据管理"));

    std::set<std::string> explained, tablesRead;
    for (const std::string& statement : statements) {
        if (!hasPlan(statement) || !explained.insert(statement).second) continue;
        for (const auto& [table, count] : rows)
            if (count > kGrownTable && statement.find(table) != std::string::npos)
                tablesRead.insert(table);
        for (const std::string& read : wholeReads(statement, rows))
            ADD_FAILURE() << read << "\n  statement: " << statement;
        EXPECT_EQ(admin_.lastError(), "") << statement;
    }
    // The statements reached every grown table the shell looks rows up in.
    for (const char* table :
         {"system_password", "system_user_zt", "system_col_limit", "system_soft",
          "system_soft_limit", "system_kavelno", "system_dx", "guize_cl", "setup_biaodan",
          "guize_cl_yw", "system_bb", "system_limit_bb", "system_button_modea", "system_button_jt",
          "list_tx", "list_tx_js", "doc_cgdd"})
        EXPECT_EQ(tablesRead.count(table), 1u) << table;
}

// Each index of the schema with the lookup it serves (the shell's statement, with values of one
// grown row, or of none where the shell asks for the few rows of a state): the index is known by
// its table and columns, so the test also fails when the schema no longer has it.
struct IndexLookup {
    std::string table;
    std::vector<std::string> columns;
    std::string statement;
};

const std::vector<IndexLookup>& indexLookups() {
    static const std::vector<IndexLookup> lookups = {
        {"system_password",
         {"登陆名"},
         "select [角色策略] from system_password where [登陆名]='acct77'"},
        {"system_user_zt",
         {"帐号", "是否在线"},
         "select count([ID]) from system_user_zt where [帐号]='acct77' and [是否在线]='Y'"},
        {"system_col_limit",
         {"用户名", "屏蔽字段名称"},
         "select count([ID]) from system_col_limit where [用户名]='acct77' and "
         "[屏蔽字段名称]='金额'"},
        {"system_info", {"项目"}, "select [项目值] from system_info where [项目]='item77'"},
        {"system_setup", {"项目"}, "select [设置] from system_setup where [项目]='item77'"},
        {"system_soft",
         {"状态", "主模块编号", "顺序"},
         "select [模块名称] from system_soft where [状态]='Y' and [主模块编号]=107 order by "
         "[顺序]"},
        {"system_soft",
         {"主模块名称", "状态"},
         "select [模块名称] from system_soft where [主模块名称]='扩展7' and [状态]='Y'"},
        {"system_soft", {"模块编号"}, "select [模块名称] from system_soft where [模块编号]='M77'"},
        {"system_soft_limit",
         {"角色策略", "模块编号"},
         "select count([ID]) from system_soft_limit where [角色策略]='role27' and "
         "[模块编号]='M77'"},
        {"system_soft_limit",
         {"角色策略", "模块名称"},
         "select count([ID]) from system_soft_limit where [角色策略]='role27' and "
         "[模块名称]='模块77'"},
        {"system_kavelno", {"模块身份证", "模块名称"}, moduleLookupSql({"模块77", "100077"})},
        {"system_dx",
         {"状态", "序号"},
         "select [对象名称] from system_dx where [状态]='Y' order by [序号]"},
        {"system_dx", {"对象名称"}, "select [数据表] from system_dx where [对象名称]='对象77'"},
        {"system_dx", {"模块身份证"}, "select [对象名称] from system_dx where [模块身份证]=200077"},
        {"guize_cl",
         {"权限策略", "对象类型"},
         "select count([ID]) from guize_cl where [权限策略]='role27' and [对象类型]='对象77'"},
        {"setup_biaodan",
         {"显示状态", "表单名称", "序号"},
         "select [表单名称] from setup_biaodan where [显示状态]='Y' order by [表单名称],[序号]"},
        {"setup_biaodan", {"表单名称"}, "select [库] from setup_biaodan where [表单名称]='表单77'"},
        {"setup_biaodan",
         {"模块身份证"},
         "select [表单名称] from setup_biaodan where [模块身份证]=300077"},
        {"guize_cl_yw",
         {"角色", "业务名称"},
         "select count([ID]) from guize_cl_yw where [角色]='role27' and [业务名称]='表单77'"},
        {"system_bb",
         {"报表类型", "报表标题"},
         "select [报表编号] from system_bb where [报表类型]='类型X' order by [报表标题]"},
        {"system_bb", {"报表标题"}, "select [报表编号] from system_bb where [报表标题]='报表77'"},
        {"system_bb", {"报表编号"}, "select [报表标题] from system_bb where [报表编号]='R77'"},
        {"system_bb", {"模块身份证"}, "select [报表标题] from system_bb where [模块身份证]=400077"},
        {"system_limit_bb",
         {"角色策略", "报表编号"},
         "select count([ID]) from system_limit_bb where [角色策略]='role27' and "
         "[报表编号]='R77'"},
        {"system_jcbb", {"顺序"}, "select [报表标题] from system_jcbb where [顺序]=1077"},
        {"system_button_work",
         {"工作台标题"},
         "select [流程数据表] from system_button_work where [工作台标题]='台77'"},
        {"system_button_modea",
         {"流程身份证"},
         "select [模块名称] from system_button_modea where [流程身份证]=500077"},
        {"system_button_jt",
         {"箭头身份证"},
         "select [方向] from system_button_jt where [箭头身份证]=500077"},
        {"system_button_modea",
         {"流程子夹", "流程身份证"},
         "select [流程身份证] from system_button_modea where [流程子夹]=3 order by [流程身份证]"},
        {"system_button_jt",
         {"流程子夹", "箭头身份证"},
         "select [箭头身份证] from system_button_jt where [流程子夹]=3 order by [箭头身份证]"},
        {"list_tx",
         {"提醒编号", "提醒日期", "提醒时间", "ID"},
         "select [提醒标题] from list_tx where [提醒编号]='G77'"},
        {"list_tx_js",
         {"提醒用户", "接收状态", "提醒编号"},
         "select count([ID]) from list_tx_js where [提醒用户]='acct7' and [接收状态]='N'"},
        {"list_tx_js",
         {"提醒编号", "提醒用户"},
         "select [提醒用户],[接收状态] from list_tx_js where [提醒编号]='G77'"},
        // The management tree counts a form's documents of a day.
        {"doc_cgdd",
         {"单据日期"},
         "select count([ID]) from doc_cgdd where [单据日期]>='2021-6-1' and "
         "[单据日期]<'2021-6-2'"},
    };
    return lookups;
}

// Whether the plan of `statement` names the index `name`: PostgreSQL's "Index Scan using NAME",
// "Bitmap Index Scan on NAME", MariaDB's column "key". (psqlODBC hands a static cursor over an
// EXPLAIN no rows: the plan is read forward only.)
bool planUsesIndex(DbConnection& db, bool pg, const std::string& statement, const std::string& name,
                   std::string& plan) {
    bool used = false;
    ResultSet rs = db.queryForwardOnly("explain " + statement, 0);
    for (rs.first(); !rs.isPastLast(); rs.next()) {
        std::string words = pg ? rs.readField(1) : rs.readField("key");
        plan += words + "\n";
        for (char& c : words)
            if (c == ',' || c == '(' || c == ')') c = ' ';
        std::istringstream in(words);
        for (std::string word; in >> word;) used = used || word == name;
    }
    return used;
}

TEST_P(ServerPlans, EveryIndexOfTheSchemaIsTheOneItsLookupUses) {
    std::map<std::string, double> rows;
    ASSERT_NO_FATAL_FAILURE(growTables(rows, true));
    const std::vector<demo::CompanyIndex> wanted = demo::wantedIndexes(admin_);
    auto same = [](const demo::CompanyIndex& index, const IndexLookup& lookup) {
        return asciiLower(index.table) == lookup.table && index.columns == lookup.columns;
    };
    for (const IndexLookup& lookup : indexLookups()) {
        EXPECT_GT(rows.at(lookup.table), kGrownTable) << lookup.table;
        auto index = std::find_if(wanted.begin(), wanted.end(),
                                  [&](const auto& i) { return same(i, lookup); });
        if (index == wanted.end()) {
            ADD_FAILURE() << "the schema has no index on " << lookup.table
                          << " for: " << lookup.statement;
            continue;
        }
        std::string plan;
        EXPECT_TRUE(planUsesIndex(admin_, pg(), lookup.statement, index->name, plan))
            << demo::describeIndex(*index) << "\n  statement: " << lookup.statement << "\n  plan:\n"
            << plan;
        EXPECT_EQ(admin_.lastError(), "") << lookup.statement;
    }
    // And every index on a grown table has its lookup here.
    for (const demo::CompanyIndex& index : wanted) {
        auto size = rows.find(asciiLower(index.table));
        if (size == rows.end() || size->second <= kGrownTable) continue;
        EXPECT_TRUE(std::any_of(indexLookups().begin(), indexLookups().end(),
                                [&](const IndexLookup& l) { return same(index, l); }))
            << "no lookup for " << demo::describeIndex(index);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPlans,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test

#include "server_privileges.h"

#include <string_view>

#include "company/server_login.h"
#include "db/sql_text.h"
#include "server_login_functions.h"

namespace atrium {
namespace {

// Every company table some statement of the shell, its components or the sample plug-ins reads:
// the settings and accounts at start-up and in the online check, the trees and their grants,
// module lookups, the workbench, the reminders, the objects' and forms' tables that the trees
// count and the record browser lists. system_log is read by nothing and stays closed.
constexpr const char* kReadTables[] = {"system_info",
                                       "system_setup",
                                       "system_password",
                                       "system_user_zt",
                                       "system_col_limit",
                                       "system_soft",
                                       "system_soft_limit",
                                       "system_kavelno",
                                       "system_dx",
                                       "guize_cl",
                                       "setup_biaodan",
                                       "guize_cl_yw",
                                       "system_bb",
                                       "system_limit_bb",
                                       "system_jcbb",
                                       "system_button_work",
                                       "system_button_modea",
                                       "system_button_jt",
                                       "list_tx",
                                       "list_tx_js",
                                       "list_js",
                                       "data_kehu",
                                       "data_gongyingshang",
                                       "data_wuliao",
                                       "data_cangku",
                                       "data_yuangong",
                                       "data_lianxiren",
                                       "doc_cgdd",
                                       "doc_xsdd",
                                       "doc_rkd",
                                       "doc_ckd",
                                       "doc_scgd"};

// The tables a person's shell writes, the columns it names there, and whose rows are a
// person's own: the row's `ownerColumn` holds their account, or (no owner column) the row is
// the daily reminder stamp.
struct WrittenTable {
    const char* table;
    std::vector<const char*> insertColumns;
    std::vector<const char*> updateColumns;
    const char* ownerColumn;
};

// The online check's heartbeat and online row, marking reminders read, the reminder start-up's
// daily stamp.
const std::vector<WrittenTable>& writtenTables() {
    static const std::vector<WrittenTable> tables = {
        {"system_password", {}, {"上次获取时间"}, "登陆名"},
        {"system_user_zt", {"帐号", "是否在线", "备注"}, {"是否在线", "备注"}, "帐号"},
        {"list_tx_js", {}, {"接收状态", "接收时间"}, "提醒用户"},
        {"system_info", {"项目", "项目值"}, {"项目值"}, nullptr},
    };
    return tables;
}

constexpr char kStampCondition[] = "[项目]='提醒触发日期'";
constexpr char kAccountFunction[] = "atrium_person_account";

bool nameIsSafe(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\'' || c == '"' ||
            c == '`' || c == '[' || c == ']' || c == '\\')
            return false;
    return true;
}

std::string literal(std::string_view text) {
    return "'" + sqlQuote(text) + "'";
}

std::string columnList(const std::vector<const char*>& columns) {
    std::string list;
    for (const char* column : columns)
        list += std::string(list.empty() ? "" : ",") + "[" + column + "]";
    return "(" + list + ")";
}

// No password material stays in the company tables: the server checks every password, and the
// accounts' hash column is emptied and kept empty for everybody, the administrators too.
void noPasswordMaterial(std::vector<std::string>& out) {
    out.push_back("UPDATE system_password SET [密码散列]='' WHERE [密码散列]<>''");
    out.push_back("ALTER TABLE system_password DROP CONSTRAINT IF EXISTS atrium_no_password_hash");
    out.push_back(
        "ALTER TABLE system_password ADD CONSTRAINT atrium_no_password_hash CHECK "
        "([密码散列]='' OR [密码散列] IS NULL)");
}

// --- PostgreSQL ---------------------------------------------------------------------------

std::string pgName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// A group role made when missing; one that exists is made unable to log in or to make roles
// and databases.
std::vector<std::string> pgGroup(const std::string& role) {
    return {"DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " + literal(role) +
                ") THEN CREATE ROLE " + pgName(role) + " NOLOGIN; END IF; END$$",
            "ALTER ROLE " + pgName(role) + " NOLOGIN NOCREATEROLE NOCREATEDB"};
}

// The row rules of one written table: everybody of the workstations reads every row and
// writes only their own; the administrators every row.
void pgRowRules(const WrittenTable& t, const std::string& ws, const std::string& admins,
                std::vector<std::string>& out) {
    const std::string own = t.ownerColumn ? "[" + std::string(t.ownerColumn) + "] = (public." +
                                                kAccountFunction + "() COLLATE \"C\")"
                                          : kStampCondition;
    const std::string on = " ON " + std::string(t.table);
    const auto policy = [&](const std::string& name, const std::string& rest) {
        out.push_back("DROP POLICY IF EXISTS " + name + on);
        out.push_back("CREATE POLICY " + name + on + rest);
    };
    out.push_back("ALTER TABLE " + std::string(t.table) + " ENABLE ROW LEVEL SECURITY");
    policy("atrium_administrators", " TO " + pgName(admins) + " USING (true) WITH CHECK (true)");
    policy("atrium_read", " FOR SELECT TO " + pgName(ws) + " USING (true)");
    if (!t.insertColumns.empty()) {
        // The stamp row is inserted only while there is none.
        const std::string check = t.ownerColumn ? own
                                                : own + " AND NOT EXISTS (SELECT 1 FROM " +
                                                      t.table + " WHERE " + kStampCondition + ")";
        policy("atrium_insert", " FOR INSERT TO " + pgName(ws) + " WITH CHECK (" + check + ")");
    }
    policy("atrium_update",
           " FOR UPDATE TO " + pgName(ws) + " USING (" + own + ") WITH CHECK (" + own + ")");
}

std::vector<std::string> pgPrivileges(const std::string& database) {
    const std::string ws = workstationRoleFor(database), admins = administratorsRoleFor(database);
    const std::string groups = pgName(ws) + ", " + pgName(admins);
    std::vector<std::string> out = pgGroup(ws);
    for (std::string& s : pgGroup(admins)) out.push_back(std::move(s));

    // Only the two groups may connect; nobody but the owner creates anything, not even
    // temporary tables.
    const std::string db = pgName(database);
    out.push_back("REVOKE ALL ON DATABASE " + db + " FROM PUBLIC, " + groups);
    out.push_back("GRANT CONNECT ON DATABASE " + db + " TO " + groups);
    out.push_back("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
    out.push_back("REVOKE ALL ON SCHEMA public FROM " + groups);
    out.push_back("GRANT USAGE ON SCHEMA public TO " + groups);

    out.push_back("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, " + groups);
    out.push_back("REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC, " + groups);
    std::string tables;
    for (const char* table : kReadTables) tables += std::string(tables.empty() ? "" : ", ") + table;
    out.push_back("GRANT SELECT ON " + tables + " TO " + pgName(ws));
    for (const WrittenTable& t : writtenTables()) {
        std::string rights;
        if (!t.insertColumns.empty()) rights = "INSERT " + columnList(t.insertColumns) + ", ";
        out.push_back("GRANT " + rights + "UPDATE " + columnList(t.updateColumns) + " ON " +
                      t.table + " TO " + pgName(ws));
        // An insert takes the next key from the table's sequence.
        if (!t.insertColumns.empty())
            out.push_back(
                "DO $$BEGIN EXECUTE format('GRANT USAGE ON SEQUENCE %s TO %I', "
                "pg_get_serial_sequence(" +
                literal(t.table) + ", 'ID'), " + literal(ws) + "); END$$");
    }
    const std::string toAdmins = " TO " + pgName(admins);
    out.push_back("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public" + toAdmins);
    out.push_back("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public" + toAdmins);
    // ... and on the tables the owner makes later (a plug-in's), as MariaDB's rights on the
    // whole database reach them.
    out.push_back(
        "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE "
        "ON TABLES" +
        toAdmins);
    out.push_back("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT ON SEQUENCES" +
                  toAdmins);

    // The account of the login connected (session_user: SET ROLE changes current_user only),
    // NULL for a login that is no person of this database.
    const std::string prefix = literal(database + ".");
    out.push_back("CREATE OR REPLACE FUNCTION public." + std::string(kAccountFunction) +
                  "() RETURNS text LANGUAGE sql STABLE AS $$SELECT CASE WHEN "
                  "left(session_user::text, char_length(" +
                  prefix + ")) = " + prefix + " THEN substr(session_user::text, char_length(" +
                  prefix + ") + 1) END$$");
    for (const WrittenTable& t : writtenTables()) pgRowRules(t, ws, admins, out);
    noPasswordMaterial(out);
    for (std::string& s : loginFunctionStatements(7, database)) out.push_back(std::move(s));
    return out;
}

std::vector<std::string> pgBusinessRole(const std::string& database, const std::string& role) {
    std::vector<std::string> out = pgGroup(role);
    out.push_back("GRANT " + pgName(workstationRoleFor(database)) + " TO " + pgName(role));
    return out;
}

// --- MariaDB ------------------------------------------------------------------------------

std::string myDatabase(std::string_view name) {
    return "`" + std::string(name) + "`";
}

// The trigger that refuses a person's row unless `allowed` (a condition on NEW and OLD, with
// `a` the person's account).
std::string myTrigger(const std::string& database, const WrittenTable& t, const char* event,
                      const std::string& allowed) {
    return "CREATE OR REPLACE TRIGGER " + myDatabase(database) + ".atrium_" + t.table + "_" +
           event + " BEFORE " + event + " ON " + t.table +
           " FOR EACH ROW BEGIN DECLARE a TEXT CHARACTER SET gbk COLLATE gbk_bin DEFAULT " +
           kAccountFunction + "(); IF a IS NOT NULL AND NOT (" + allowed +
           ") THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'only the administrators may "
           "write this row'; END IF; END";
}

void myRowRules(const std::string& database, const WrittenTable& t, std::vector<std::string>& out) {
    // <=> is equality that holds no NULL for true: a row without an account is nobody's.
    const auto own = [&](const char* row) {
        if (t.ownerColumn) return std::string(row) + ".[" + t.ownerColumn + "] <=> a";
        return std::string(row) + ".[项目] <=> '提醒触发日期'";
    };
    if (!t.insertColumns.empty()) {
        std::string allowed = own("NEW");
        if (!t.ownerColumn)
            allowed += " AND NOT EXISTS (SELECT 1 FROM " + std::string(t.table) + " WHERE " +
                       kStampCondition + ")";
        out.push_back(myTrigger(database, t, "insert", allowed));
    }
    out.push_back(myTrigger(database, t, "update", own("OLD") + " AND " + own("NEW")));
}

std::vector<std::string> myPrivileges(const std::string& database) {
    const std::string ws = literal(workstationRoleFor(database));
    const std::string admins = literal(administratorsRoleFor(database));
    const std::string db = myDatabase(database);
    std::vector<std::string> out = {
        "CREATE ROLE IF NOT EXISTS " + ws,
        "CREATE ROLE IF NOT EXISTS " + admins,
        "REVOKE ALL PRIVILEGES, GRANT OPTION FROM " + ws,
        "REVOKE ALL PRIVILEGES, GRANT OPTION FROM " + admins,
    };
    for (const char* table : kReadTables)
        out.push_back("GRANT SELECT ON " + db + "." + table + " TO " + ws);
    for (const WrittenTable& t : writtenTables()) {
        std::string rights;
        if (!t.insertColumns.empty()) rights = "INSERT " + columnList(t.insertColumns) + ", ";
        out.push_back("GRANT " + rights + "UPDATE " + columnList(t.updateColumns) + " ON " + db +
                      "." + t.table + " TO " + ws);
    }
    out.push_back("GRANT SELECT, INSERT, UPDATE, DELETE ON " + db + ".* TO " + admins);

    // The account of the client's login (USER() is "login@host"; a host holds no "@"), NULL
    // for a login that is no person of this database and for an administrator.
    const std::string prefix = literal(database + ".");
    out.push_back(
        "CREATE OR REPLACE FUNCTION " + db + "." + kAccountFunction +
        "() RETURNS TEXT CHARACTER SET gbk COLLATE gbk_bin READS SQL DATA SQL SECURITY DEFINER "
        "BEGIN DECLARE login TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT "
        "LEFT(USER(), CHAR_LENGTH(USER()) - CHAR_LENGTH(SUBSTRING_INDEX(USER(), '@', -1)) - 1); "
        "IF LEFT(login, CHAR_LENGTH(" +
        prefix + ")) <> " + prefix +
        " THEN RETURN NULL; END IF; "
        "IF EXISTS (SELECT 1 FROM mysql.roles_mapping WHERE User = login AND Role = " +
        admins +
        ") THEN RETURN NULL; END IF; "
        "RETURN CONVERT(SUBSTRING(login, CHAR_LENGTH(" +
        prefix + ") + 1) USING gbk); END");
    for (const WrittenTable& t : writtenTables()) myRowRules(database, t, out);
    noPasswordMaterial(out);
    for (std::string& s : loginFunctionStatements(0, database)) out.push_back(std::move(s));
    return out;
}

std::vector<std::string> myBusinessRole(const std::string& database, const std::string& role) {
    return {"CREATE ROLE IF NOT EXISTS " + literal(role),
            "GRANT " + literal(workstationRoleFor(database)) + " TO " + literal(role)};
}

}  // namespace

std::vector<std::string> privilegeStatements(int kind, const std::string& database) {
    if (!nameIsSafe(database)) return {};
    if (kind == 7) return pgPrivileges(database);
    if (kind == 0) return myPrivileges(database);
    return {};
}

std::vector<std::string> businessRoleStatements(int kind, const std::string& database,
                                                const std::string& rolePolicy) {
    if (!nameIsSafe(database) || !nameIsSafe(rolePolicy)) return {};
    const std::string role = businessRoleFor(database, rolePolicy);
    if (kind == 7) return pgBusinessRole(database, role);
    if (kind == 0) return myBusinessRole(database, role);
    return {};
}

}  // namespace atrium

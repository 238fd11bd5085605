/*
 * Judges how workstations sign in to the company server. checkSignIn produces the report line from
 * the settings, whether doctor's connection opened, and the problems that personModeProblems
 * found. personModeProblems runs a list of SQL questions on the administrator's connection; each
 * question expects the answer "1", and any other answer adds that question's problem text. The
 * caller is expected to run personModeProblems first and pass its result to checkSignIn.
 */
#include "doctor_sign_in.h"

#include "company/connection_options.h"
#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/server_login.h"
#include "db/db_connection.h"
#include "db/sql_text.h"

namespace atrium::admin {
namespace {

// The first field of a query's first row; "" when it gave none (`failed` when it was refused).
std::string firstField(DbConnection& db, const std::string& sql, bool& failed) {
    // A refused query is recognised by lastError being non-empty afterwards, not by the result
    // set.
    ResultSet rows = db.query(sql);
    failed = !db.lastError().empty();
    std::string value;
    // Moves to the first row. If it is already past the last row, the query returned no rows and
    // the value stays "".
    rows.first();
    // Fields are numbered from 1, so this reads the first column.
    if (!failed && !rows.isPastLast()) value = rows.readField(1);
    rows.close();
    return value;
}

struct Question {
    std::string sql;      // answers "1" when all is well
    std::string problem;  // said otherwise
};

std::vector<Question> postgreSqlQuestions(const std::string& database) {
    // sqlQuote escapes the role name, and the result is enclosed in single quotes here so it can
    // go into the queries as a string literal.
    const std::string workstation = "'" + sqlQuote(workstationRoleFor(database)) + "'";
    const std::string administrators = "'" + sqlQuote(administratorsRoleFor(database)) + "'";
    // count(*) gives "1" when exactly one row matches. The privilege question uses case ... then 1
    // else 0 so that it also answers "1" when all is well.
    return {
        {"select count(*) from pg_roles where rolname=" + workstation,
         "the workstation group " + workstationRoleFor(database) + " is missing"},
        {"select count(*) from pg_roles where rolname=" + administrators +
             " and pg_has_role(current_user, oid, 'member')",
         "the administrator's login is not in the administrators' group " +
             administratorsRoleFor(database)},
        {"select case when has_table_privilege(" + workstation +
             ", 'system_info', 'select') and not has_table_privilege(" + workstation +
             ", 'system_password', 'delete') and not has_schema_privilege(" + workstation +
             ", 'public', 'create') then 1 else 0 end",
         "the workstation group's rights are not the shell's (it cannot read system_info, or "
         "may delete accounts or create tables)"},
        {"select count(*) from pg_proc where proname='atrium_login_create' and "
         "has_function_privilege(oid, 'execute')",
         "the administrator may not manage logins (the login functions init and secure make "
         "are missing)"},
    };
}

std::vector<Question> mariaDbQuestions(const std::string& database) {
    // The groups themselves are the server's to list: an administrator sees only its own.
    const std::string administrators = "'" + sqlQuote(administratorsRoleFor(database)) + "'";
    // The first question passes only when the administrator's current role is the administrators'
    // group. The second looks for the login function among the routines of the current database.
    return {
        {"select count(*) from dual where current_role()=" + administrators,
         "the administrator's login does not sign in with the administrators' group " +
             administratorsRoleFor(database) + " (its default role)"},
        {"select count(*) from information_schema.ROUTINES where ROUTINE_SCHEMA=database() and "
         "ROUTINE_NAME='atrium_login_create'",
         "the administrator may not manage logins (the login functions init and secure make "
         "are missing)"},
    };
}

}  // namespace

std::optional<CheckLine> checkSignIn(const ConnectionSettings& settings, bool connected,
                                     const std::vector<std::string>& problems) {
    // Kinds 4 to 6 are the file kinds, where the file's permissions decide access, so they get no
    // line.
    const int kind = databaseKind(settings.kindText);
    if (kind >= 4 && kind <= 6) return std::nullopt;
    // In shared-account mode there is nothing on the server to verify, so this warning is given
    // whether or not the connection opened.
    if (!signsInPersons(settings)) {
        return CheckLine{
            CheckLevel::Warning,
            "sign-in: every workstation signs in with the one server account " + settings.user +
                " kept in lib/Connect.dat: anyone who runs the shell can read every password "
                "hash, forge another person's online record, mark others' reminders read and "
                "change the company's settings" +
                (kindSignsInPersons(kind)
                     ? std::string("; atrium-admin secure DIR gives every person a login of "
                                   "their own")
                     : std::string())};
    }
    // When the administrator could not connect, the questions could not be asked, so this is an
    // error even if `problems` is empty.
    if (!connected)
        return CheckLine{CheckLevel::Error,
                         "sign-in: every person signs in as themselves, but the administrator "
                         "could not sign in (see the database line)"};
    if (!problems.empty()) {
        std::string text = "sign-in: every person signs in as themselves, but ";
        // Joins all problems with "; " into one line. Unlike joined, nothing is cut off.
        for (size_t i = 0; i < problems.size(); ++i) text += (i ? "; " : "") + problems[i];
        return CheckLine{CheckLevel::Error,
                         text + ": run atrium-admin secure or init again with the owner's account"};
    }
    return CheckLine{CheckLevel::Ok,
                     "sign-in: every person signs in as themselves; the groups and the "
                     "administrator's rights are in place"};
}

std::vector<std::string> personModeProblems(DbConnection& db, int kind,
                                            const std::string& database) {
    std::vector<std::string> problems;
    // Kind 7 gets the PostgreSQL questions. Every other kind that reaches this point gets the
    // MariaDB ones.
    std::vector<Question> questions =
        kind == 7 ? postgreSqlQuestions(database) : mariaDbQuestions(database);
    // The question about stored password hashes applies to both server kinds, so it is added to
    // either list.
    questions.push_back(
        {"select case when count(*)=0 then 1 else 0 end from system_password "
         "where [密码散列]<>''",
         "system_password keeps password hashes (the server keeps the "
         "passwords): atrium-admin sql DIR \"update system_password set "
         "[密码散列]=''\""});
    for (const Question& q : questions) {
        bool failed = false;
        const std::string answer = firstField(db, q.sql, failed);
        // A refused query records its problem together with the server's error text. Any answer
        // other than exactly "1", including an empty one, records the problem alone.
        if (failed)
            problems.push_back(q.problem + " (" + db.lastError() + ")");
        else if (answer != "1")
            problems.push_back(q.problem);
    }
    return problems;
}

}  // namespace atrium::admin

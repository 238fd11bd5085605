/*
 * Produces, as SQL text for one database, the statements that create the administrators' login
 * functions: PostgreSQL functions for kind 7, MariaDB procedures for kind 0, and nothing for other
 * kinds. Each entry point derives the login from the account and refuses bad names. Except on
 * creation, it also requires the login to be in one of this database's groups before acting. A
 * group counts as this database's when it is the workstations' role, the administrators' role, or
 * starts with the business-role prefix. The list ends with statements that limit who may execute
 * the functions.
 */
#include "server_login_functions.h"

#include "company/server_login.h"
#include "db/sql_text.h"

namespace atrium {
namespace {

// Wraps sqlQuote's result in single quotes, giving an SQL string literal.
std::string literal(const std::string& text) {
    return "'" + sqlQuote(text) + "'";
}

// A function of the administrators that runs with the owner's rights; its body gets `login`,
// the login of the account, checked to be one of this database's persons unless `fresh`.
std::string pgAdministratorsFunction(const std::string& name, const std::string& parameters,
                                     bool fresh, const std::string& body) {
    // Creation passes `fresh` because the login does not exist yet, so no membership can be
    // checked.
    const std::string check =
        fresh ? ""
              : "IF NOT public.atrium_login_of_database(login) THEN RAISE EXCEPTION "
                "'atrium: % is no login of this database', login; END IF; ";
    // search_path is pinned to pg_catalog and pg_temp, so the helper functions are named with
    // their public schema. login is computed in DECLARE through atrium_login_name, which raises
    // before the body runs when the account is refused.
    return "CREATE OR REPLACE FUNCTION public." + name + "(" + parameters +
           ") RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, "
           "pg_temp AS $$DECLARE login text := public.atrium_login_name(account); BEGIN " +
           check + body + " END$$";
}

std::vector<std::string> pgFunctions(const std::string& database) {
    const std::string ws = literal(workstationRoleFor(database));
    const std::string admins = literal(administratorsRoleFor(database));
    // The business role with an empty policy serves as a name prefix: a group belongs to this
    // database when its leading characters, as many as the prefix has, equal the prefix.
    const std::string rolePrefix = literal(businessRoleFor(database, ""));
    // 'SCRAM-SHA-256$' has 14 characters, so left(verifier, 14) compares the whole marker.
    const std::string verifierCheck =
        "IF verifier IS NULL OR left(verifier, 14) <> 'SCRAM-SHA-256$' THEN RAISE EXCEPTION "
        "'atrium: a SCRAM-SHA-256 verifier is wanted'; END IF; ";
    std::vector<std::string> out = {
        // The login of an account; a name the server would cut short is refused.
        "CREATE OR REPLACE FUNCTION public.atrium_login_name(account text) RETURNS text "
        "LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$BEGIN "
        "IF account IS NULL OR account = '' OR account ~ '[[:cntrl:]]' THEN RAISE EXCEPTION "
        "'atrium: no account name'; END IF; "
        "IF octet_length(" +
            literal(database + ".") +
            " || account) > 63 THEN RAISE EXCEPTION "
            "'atrium: the account name is too long for a server login'; END IF; "
            "RETURN " +
            literal(database + ".") + " || account; END$$",
        // Whether a login is in one of this database's groups (and no superuser).
        "CREATE OR REPLACE FUNCTION public.atrium_login_of_database(login text) RETURNS boolean "
        "LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$SELECT EXISTS (SELECT 1 "
        "FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = "
        "m.member WHERE u.rolname = login AND NOT u.rolsuper AND (g.rolname IN (" +
            ws + ", " + admins + ") OR left(g.rolname, char_length(" + rolePrefix +
            ")) = " + rolePrefix + "))$$",
        pgAdministratorsFunction(
            "atrium_login_create", "account text, verifier text", true,
            verifierCheck +
                "EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I', login, verifier, " +
                ws + ");"),
        pgAdministratorsFunction(
            "atrium_login_password", "account text, verifier text", false,
            verifierCheck + "EXECUTE format('ALTER ROLE %I PASSWORD %L', login, verifier);"),
        pgAdministratorsFunction("atrium_login_enable", "account text, enabled boolean", false,
                                 "EXECUTE format('ALTER ROLE %I ' || CASE WHEN enabled THEN "
                                 "'LOGIN' ELSE 'NOLOGIN' END, login);"),
        pgAdministratorsFunction(
            "atrium_login_groups", "account text, administrator boolean, role_policy text", false,
            "DECLARE g text; BEGIN "
            "FOR g IN SELECT r.rolname FROM pg_auth_members m JOIN pg_roles r ON r.oid = "
            "m.roleid JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = login AND "
            "(r.rolname IN (" +
                ws + ", " + admins + ") OR left(r.rolname, char_length(" + rolePrefix +
                ")) = " + rolePrefix +
                ") LOOP EXECUTE format('REVOKE %I FROM %I', g, login); END LOOP; "
                "IF coalesce(role_policy, '') = '' THEN EXECUTE format('GRANT %I TO %I', " +
                ws +
                ", login); ELSE "
                "IF role_policy ~ '[[:cntrl:]]' THEN RAISE EXCEPTION 'atrium: no role name'; "
                "END IF; g := " +
                rolePrefix +
                " || role_policy; "
                "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g) THEN "
                "EXECUTE format('CREATE ROLE %I NOLOGIN', g); END IF; "
                "EXECUTE format('GRANT %I TO %I', " +
                ws +
                ", g); EXECUTE format('GRANT %I TO %I', g, login); END IF; "
                "IF administrator THEN EXECUTE format('GRANT %I TO %I', " +
                admins + ", login); END IF; END;"),
        pgAdministratorsFunction("atrium_login_drop", "account text", false,
                                 "EXECUTE format('DROP ROLE %I', login);"),
    };
    // PostgreSQL lets PUBLIC execute a new function by default; this takes that right away from
    // all seven.
    for (const char* f : {"atrium_login_name(text)", "atrium_login_of_database(text)",
                          "atrium_login_create(text, text)", "atrium_login_password(text, text)",
                          "atrium_login_enable(text, boolean)",
                          "atrium_login_groups(text, boolean, text)", "atrium_login_drop(text)"})
        out.push_back("REVOKE ALL ON FUNCTION public." + std::string(f) + " FROM PUBLIC");
    // Only the five that change logins are granted to the administrators; the two helpers run
    // inside them with the owner's rights.
    for (const char* f : {"atrium_login_create(text, text)", "atrium_login_password(text, text)",
                          "atrium_login_enable(text, boolean)",
                          "atrium_login_groups(text, boolean, text)", "atrium_login_drop(text)"})
        out.push_back("GRANT EXECUTE ON FUNCTION public." + std::string(f) + " TO \"" +
                      administratorsRoleFor(database) + "\"");
    return out;
}

// A procedure of the administrators that runs with the owner's rights; as above.
std::string myAdministratorsProcedure(const std::string& db, const std::string& name,
                                      const std::string& parameters, bool fresh,
                                      const std::string& body) {
    // The message contains "no login of this database", the phrase isNoSuchLogin looks for;
    // SQLSTATE '45000' is the generic state for a user-raised error.
    const std::string check = fresh ? ""
                                    : "IF NOT atrium_login_of_database(login) THEN SIGNAL SQLSTATE "
                                      "'45000' SET MESSAGE_TEXT = 'atrium: no login of this "
                                      "database'; END IF; ";
    // login uses the binary utf8mb4 collation, so comparisons against mysql.roles_mapping match
    // byte for byte rather than ignoring case.
    return "CREATE OR REPLACE PROCEDURE " + db + "." + name + "(" + parameters +
           ") SQL SECURITY DEFINER BEGIN DECLARE login TEXT CHARACTER SET utf8mb4 COLLATE "
           "utf8mb4_bin DEFAULT atrium_login_name(account); " +
           check + body + " END";
}

std::vector<std::string> myFunctions(const std::string& database) {
    const std::string db = "`" + database + "`";
    const std::string text = " TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin";
    const std::string ws = literal(workstationRoleFor(database));
    const std::string admins = literal(administratorsRoleFor(database));
    const std::string rolePrefix = literal(businessRoleFor(database, ""));
    // The login as the statements name it, 'login'@'%' (a checked name holds no quote).
    const std::string user = "CONCAT('''', login, '''@''%''')";
    // Shared FROM and WHERE tail selecting the roles of this database granted to the login at host
    // '%'. It serves both the membership test and the revoking loop.
    const std::string groupsOfLogin =
        "FROM mysql.roles_mapping WHERE User = login AND Host = '%' AND (Role IN (" + ws + ", " +
        admins + ") OR LEFT(Role, CHAR_LENGTH(" + rolePrefix + ")) = " + rolePrefix + ")";
    // The key must be exactly 43 characters of the base64 alphabet with no padding; anything else
    // is refused before any statement runs.
    const std::string verifierCheck =
        "IF verifier IS NULL OR verifier NOT REGEXP '^[A-Za-z0-9+/]{43}$' THEN SIGNAL SQLSTATE "
        "'45000' SET MESSAGE_TEXT = 'atrium: an ed25519 password key is wanted'; END IF; ";
    const std::string byKey = ", ' IDENTIFIED VIA ed25519 USING ''', verifier, '''')";
    // Account and role names in CREATE USER, GRANT or SET DEFAULT ROLE cannot come from variables,
    // so each statement is built as text and executed through atrium_run's prepared statement.
    const auto run = [](const std::string& statement) {
        return "CALL atrium_run(" + statement + "); ";
    };
    // The login put in `group` (an expression giving the quoted role), its default role.
    const auto toGroup = [&](const std::string& group) {
        return run("CONCAT('GRANT ', " + group + ", ' TO ', " + user + ")") +
               run("CONCAT('SET DEFAULT ROLE ', " + group + ", ' FOR ', " + user + ")");
    };
    // ws is already a quoted literal; making a literal of it again gives text whose value includes
    // the quotes, so CONCAT places the role name into a statement already quoted.
    const std::string quotedWs = literal(ws);
    // atrium_checked_name refuses null, empty, control characters, the apostrophe, backslash,
    // double quote and backtick (ASCII 39, 92, 34, 96), and names over 100 characters, so a
    // checked name can stand between quotes. atrium_login_groups revokes one matching role per
    // pass, re-selecting after each revoke until none remains. It then picks exactly one group:
    // the administrators' first, else the workstations' for an empty policy, else the prefixed
    // business role. The business role is created when missing and given the workstations' role,
    // and the chosen group becomes the login's default role.
    std::vector<std::string> out = {
        "CREATE OR REPLACE PROCEDURE " + db + ".atrium_run(statement" + text +
            ") BEGIN SET @atrium_statement = statement; PREPARE atrium_statement FROM "
            "@atrium_statement; EXECUTE atrium_statement; DEALLOCATE PREPARE atrium_statement; "
            "END",
        // A name that can stand between quotes in a statement and in a login of the server.
        "CREATE OR REPLACE FUNCTION " + db + ".atrium_checked_name(name" + text + ") RETURNS" +
            text +
            " DETERMINISTIC BEGIN IF name IS NULL OR name = '' OR name REGEXP '[[:cntrl:]]' OR "
            "LOCATE(CHAR(39 USING utf8mb4), name) > 0 OR LOCATE(CHAR(92 USING utf8mb4), name) > 0 "
            "OR LOCATE(CHAR(34 USING utf8mb4), name) > 0 OR LOCATE(CHAR(96 USING utf8mb4), name) "
            "> 0 OR CHAR_LENGTH(name) > 100 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
            "'atrium: no name a server login or role can have'; END IF; RETURN name; END",
        "CREATE OR REPLACE FUNCTION " + db + ".atrium_login_name(account" + text + ") RETURNS" +
            text + " DETERMINISTIC RETURN CONCAT(" + literal(database + ".") +
            ", atrium_checked_name(account))",
        "CREATE OR REPLACE FUNCTION " + db + ".atrium_login_of_database(login" + text +
            ") RETURNS BOOLEAN READS SQL DATA RETURN EXISTS (SELECT 1 " + groupsOfLogin + ")",
        myAdministratorsProcedure(
            db, "atrium_login_create", "account" + text + ", verifier" + text, true,
            verifierCheck + run("CONCAT('CREATE USER ', " + user + byKey) + toGroup(quotedWs)),
        myAdministratorsProcedure(db, "atrium_login_password",
                                  "account" + text + ", verifier" + text, false,
                                  verifierCheck + run("CONCAT('ALTER USER ', " + user + byKey)),
        myAdministratorsProcedure(db, "atrium_login_enable", "account" + text + ", enabled BOOLEAN",
                                  false,
                                  run("CONCAT('ALTER USER ', " + user +
                                      ", IF(enabled, ' ACCOUNT UNLOCK', ' ACCOUNT LOCK'))")),
        // MariaDB applies one role at a time: the login gets exactly one group, its default.
        myAdministratorsProcedure(
            db, "atrium_login_groups",
            "account" + text + ", administrator BOOLEAN, role_policy" + text, false,
            "BEGIN DECLARE g" + text + "; WHILE EXISTS (SELECT 1 " + groupsOfLogin +
                ") DO SELECT Role INTO g " + groupsOfLogin + " LIMIT 1; " +
                run("CONCAT('REVOKE ''', g, ''' FROM ', " + user + ")") +
                "END WHILE; IF administrator THEN SET g = " + admins +
                "; ELSEIF COALESCE(role_policy, '') = '' THEN SET g = " + ws +
                "; ELSE SET g = CONCAT(" + rolePrefix + ", atrium_checked_name(role_policy)); " +
                run("CONCAT('CREATE ROLE IF NOT EXISTS ''', g, '''')") +
                run("CONCAT('GRANT ', " + quotedWs + ", ' TO ''', g, '''')") + "END IF; " +
                toGroup("CONCAT('''', g, '''')") + "END;"),
        myAdministratorsProcedure(db, "atrium_login_drop", "account" + text, false,
                                  run("CONCAT('DROP USER ', " + user + ")")),
    };
    // atrium_run, atrium_checked_name and the two functions get no grant; they are reached from
    // within these procedures with the definer's rights.
    for (const char* procedure :
         {"atrium_login_create", "atrium_login_password", "atrium_login_enable",
          "atrium_login_groups", "atrium_login_drop"})
        out.push_back("GRANT EXECUTE ON PROCEDURE " + db + "." + procedure + " TO " + admins);
    return out;
}

}  // namespace

// Kind 7 is PostgreSQL and 0 is MariaDB, matching kPostgreSql in server_logins.cpp; any other kind
// gets an empty list.
std::vector<std::string> loginFunctionStatements(int kind, const std::string& database) {
    if (kind == 7) return pgFunctions(database);
    if (kind == 0) return myFunctions(database);
    return {};
}

}  // namespace atrium

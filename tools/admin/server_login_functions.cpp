#include "server_login_functions.h"

#include "company/server_login.h"
#include "db/sql_text.h"

namespace atrium {
namespace {

std::string literal(const std::string& text) {
    return "'" + sqlQuote(text) + "'";
}

// A function of the administrators that runs with the owner's rights; its body gets `login`,
// the login of the account, checked to be one of this database's persons unless `fresh`.
std::string pgAdministratorsFunction(const std::string& name, const std::string& parameters,
                                     bool fresh, const std::string& body) {
    const std::string check =
        fresh ? ""
              : "IF NOT public.atrium_login_of_database(login) THEN RAISE EXCEPTION "
                "'atrium: % is no login of this database', login; END IF; ";
    return "CREATE OR REPLACE FUNCTION public." + name + "(" + parameters +
           ") RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, "
           "pg_temp AS $$DECLARE login text := public.atrium_login_name(account); BEGIN " +
           check + body + " END$$";
}

std::vector<std::string> pgFunctions(const std::string& database) {
    const std::string ws = literal(workstationRoleFor(database));
    const std::string admins = literal(administratorsRoleFor(database));
    const std::string rolePrefix = literal(businessRoleFor(database, ""));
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
    for (const char* f : {"atrium_login_name(text)", "atrium_login_of_database(text)",
                          "atrium_login_create(text, text)", "atrium_login_password(text, text)",
                          "atrium_login_enable(text, boolean)",
                          "atrium_login_groups(text, boolean, text)", "atrium_login_drop(text)"})
        out.push_back("REVOKE ALL ON FUNCTION public." + std::string(f) + " FROM PUBLIC");
    for (const char* f : {"atrium_login_create(text, text)", "atrium_login_password(text, text)",
                          "atrium_login_enable(text, boolean)",
                          "atrium_login_groups(text, boolean, text)", "atrium_login_drop(text)"})
        out.push_back("GRANT EXECUTE ON FUNCTION public." + std::string(f) + " TO \"" +
                      administratorsRoleFor(database) + "\"");
    return out;
}

}  // namespace

std::vector<std::string> loginFunctionStatements(int kind, const std::string& database) {
    if (kind == 7) return pgFunctions(database);
    return {};
}

}  // namespace atrium

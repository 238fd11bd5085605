#include "server_logins.h"

#include <sodium.h>

#include <optional>

#include "company/role.h"
#include "company/server_login.h"
#include "company/server_password.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "server_privileges.h"

namespace atrium::admin {
namespace {

constexpr int kPostgreSql = 7;

// A function that runs with the owner's rights and a search path no caller can change.
std::string pgFunction(const std::string& signature, const std::string& returns,
                       const std::string& body) {
    return "create or replace function public." + signature + "\nreturns " + returns +
           " language plpgsql security definer set search_path = pg_catalog, pg_temp as $$\n" +
           body + "\nend $$";
}

// A procedure that runs with the owner's rights.
std::string myProcedure(const std::string& signature, const std::string& body) {
    return "create or replace procedure " + signature + "\nsql security definer\nbegin\n" + body +
           "\nend";
}

// PostgreSQL. Every function runs with the owner's rights and a fixed search path; the helper
// atrium_person_login is the one gate: it names the login and refuses any existing role that is
// not one of this database's people (not in its workstation group, or holding a server right).
const std::string kPgPersonLogin =
    pgFunction("atrium_person_login(account text, existing boolean)", "text", R"(declare
  login text := current_database() || '.' || account;
begin
  if account is null or account = '' or octet_length(login) > 63 then
    raise exception 'atrium: % is no login name this server keeps', login;
  end if;
  if not exists (select 1 from pg_roles where rolname = login) then
    if existing then
      raise exception 'atrium: there is no login %', login;
    end if;
    return login;
  end if;
  if not exists (select 1 from pg_auth_members m join pg_roles g on g.oid = m.roleid
                 join pg_roles u on u.oid = m.member
                 where g.rolname = current_database() || ':workstation' and u.rolname = login
                   and not u.rolsuper and not u.rolcreaterole and not u.rolcreatedb
                   and not u.rolreplication and not u.rolbypassrls) then
    raise exception 'atrium: % is a server role of another kind; it is left as it is', login;
  end if;
  return login;)");

const std::string kPgCheckVerifier =
    pgFunction("atrium_check_verifier(verifier text)", "void", R"(begin
  if verifier is null or verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' then
    raise exception 'atrium: a password is taken only as a SCRAM-SHA-256 verifier';
  end if;)");

// Creating a login takes one left by an earlier run (a person's, by the gate) as it is.
const std::string kPgCreate = pgFunction(
    "atrium_create_login(account text, verifier text, enabled boolean)", "void", R"(declare
  login text := public.atrium_person_login(account, false);
begin
  perform public.atrium_check_verifier(verifier);
  if not exists (select 1 from pg_roles where rolname = login) then
    execute format('create role %I nosuperuser nocreatedb nocreaterole noreplication nobypassrls inherit', login);
    execute format('grant %I to %I', current_database() || ':workstation', login);
  end if;
  perform public.atrium_set_login_password(account, verifier);
  perform public.atrium_set_login_enabled(account, enabled);)");

const std::string kPgPassword =
    pgFunction("atrium_set_login_password(account text, verifier text)", "void", R"(declare
  login text := public.atrium_person_login(account, true);
begin
  perform public.atrium_check_verifier(verifier);
  execute format('alter role %I password %L', login, verifier);)");

const std::string kPgEnabled =
    pgFunction("atrium_set_login_enabled(account text, enabled boolean)", "void", R"(declare
  login text := public.atrium_person_login(account, true);
begin
  execute format('alter role %I %s', login, case when enabled then 'login' else 'nologin' end);)");

const std::string kPgGroups =
    pgFunction("atrium_set_login_groups(account text, administrator boolean, role_policy text)",
               "void", R"(declare
  login text := public.atrium_person_login(account, true);
  prefix text := current_database() || ':role:';
  wanted text := prefix || coalesce(role_policy, '');
  administrators text := current_database() || ':administrators';
  held text;
begin
  for held in select g.rolname from pg_auth_members m join pg_roles g on g.oid = m.roleid
              join pg_roles u on u.oid = m.member
              where u.rolname = login and left(g.rolname, length(prefix)) = prefix and g.rolname <> wanted loop
    execute format('revoke %I from %I', held, login);
  end loop;
  if exists (select 1 from pg_roles where rolname = wanted) then
    execute format('grant %I to %I', wanted, login);
  end if;
  if administrator then
    execute format('grant %I to %I', administrators, login);
  elsif exists (select 1 from pg_auth_members m join pg_roles g on g.oid = m.roleid
                join pg_roles u on u.oid = m.member where u.rolname = login and g.rolname = administrators) then
    execute format('revoke %I from %I', administrators, login);
  end if;)");

const std::string kPgDrop = pgFunction("atrium_drop_login(account text)", "void", R"(declare
  login text := public.atrium_person_login(account, true);
begin
  execute format('drop role %I', login);)");

// MariaDB. The procedures keep the sql_mode they are made with, NO_BACKSLASH_ESCAPES as every
// session of this system: a quote inside a literal is doubled, never escaped.
// Runs one statement in the rights of its caller: only the procedures below, which run in the
// owner's, can make it do more than the caller could do without it.
const std::string kMyRun = R"(create or replace procedure atrium_run(in statement_text text)
sql security invoker
begin
  set @atrium_statement = statement_text;
  prepare statement from @atrium_statement;
  execute statement;
  deallocate prepare statement;
end)";

// The gate: the login's name, and the form statements name it by ('LOGIN'@'%').
const std::string kMyPersonLogin = myProcedure(
    "atrium_person_login(in account varchar(200), in existing boolean, out login varchar(300), "
    "out quoted varchar(700))",
    R"(  declare message varchar(400);
  set login = concat(database(), '.', account);
  set quoted = concat('''', replace(login, '''', ''''''), '''@''%''');
  if account is null or account = '' or char_length(login) > 80 then
    set message = concat('atrium: ', coalesce(login, ''), ' is no login name this server keeps');
    signal sqlstate '45000' set message_text = message;
  end if;
  if not exists (select 1 from mysql.roles_mapping where User = login and Host = '%'
                 and Role = concat(database(), ':workstation')) then
    if existing then
      set message = concat('atrium: there is no login ', login, ' of this database''s people');
      signal sqlstate '45000' set message_text = message;
    end if;
  end if;)");

const std::string kMyCheckVerifier = myProcedure(
    "atrium_check_verifier(in method varchar(40), in verifier varchar(200))",
    R"(  if method is null or method not in ('ed25519', 'mysql_native_password') or verifier is null
     or verifier not regexp '^[A-Za-z0-9+/*]+$' then
    signal sqlstate '45000' set message_text = 'atrium: a password is taken only as a verifier';
  end if;)");

// A new user is made locked, and takes its password and state as an existing one does.
const std::string kMyCreate = myProcedure(
    "atrium_create_login(in account varchar(200), in method varchar(40), in verifier varchar(200), "
    "in enabled boolean)",
    R"(  declare login varchar(300);
  declare quoted varchar(700);
  declare workstation varchar(400) default concat('`', replace(concat(database(), ':workstation'), '`', '``'), '`');
  call atrium_person_login(account, false, login, quoted);
  call atrium_check_verifier(method, verifier);
  if not exists (select 1 from mysql.roles_mapping where User = login and Host = '%'
                 and Role = concat(database(), ':workstation')) then
    call atrium_run(concat('create user ', quoted, ' identified via ', method, ' using ''', verifier, ''' account lock'));
    call atrium_run(concat('grant ', workstation, ' to ', quoted));
    call atrium_run(concat('set default role ', workstation, ' for ', quoted));
  end if;
  call atrium_set_login_password(account, method, verifier);
  call atrium_set_login_enabled(account, enabled);)");

const std::string kMyPassword = myProcedure(
    "atrium_set_login_password(in account varchar(200), in method varchar(40), in verifier "
    "varchar(200))",
    R"(  declare login varchar(300);
  declare quoted varchar(700);
  call atrium_person_login(account, true, login, quoted);
  call atrium_check_verifier(method, verifier);
  call atrium_run(concat('alter user ', quoted, ' identified via ', method, ' using ''', verifier, ''''));)");

const std::string kMyEnabled =
    myProcedure("atrium_set_login_enabled(in account varchar(200), in enabled boolean)",
                R"(  declare login varchar(300);
  declare quoted varchar(700);
  call atrium_person_login(account, true, login, quoted);
  call atrium_run(concat('alter user ', quoted, ' account ', if(enabled, 'unlock', 'lock')));)");

// A MariaDB user has one default role: the administrators' group, else the role policy's group,
// else the workstation group. The groups it stands for hold the workstation group, so each
// brings the workstation's rights with it.
const std::string kMyGroups = myProcedure(
    "atrium_set_login_groups(in account varchar(200), in administrator boolean, in role_policy "
    "varchar(200))",
    R"(  declare login varchar(300);
  declare quoted varchar(700);
  declare prefix varchar(300) default concat(database(), ':role:');
  declare wanted varchar(400) default concat(database(), ':role:', coalesce(role_policy, ''));
  declare administrators varchar(300) default concat(database(), ':administrators');
  declare workstation varchar(300) default concat(database(), ':workstation');
  declare chosen varchar(400);
  declare held varchar(400);
  declare done boolean default false;
  declare roles cursor for select Role from mysql.roles_mapping
    where User = login and Host = '%' and Role <> wanted
      and (left(Role, char_length(prefix)) = prefix or (Role = administrators and not administrator));
  declare continue handler for not found set done = true;
  call atrium_person_login(account, true, login, quoted);
  set chosen = workstation;
  open roles;
  revoking: loop
    fetch roles into held;
    if done then leave revoking; end if;
    call atrium_run(concat('revoke `', replace(held, '`', '``'), '` from ', quoted));
  end loop;
  close roles;
  if exists (select 1 from information_schema.APPLICABLE_ROLES where ROLE_NAME = wanted) then
    call atrium_run(concat('grant `', replace(workstation, '`', '``'), '` to `', replace(wanted, '`', '``'), '`'));
    call atrium_run(concat('grant `', replace(wanted, '`', '``'), '` to ', quoted));
    set chosen = wanted;
  end if;
  if administrator then
    call atrium_run(concat('grant `', replace(administrators, '`', '``'), '` to ', quoted));
    set chosen = administrators;
  end if;
  call atrium_run(concat('set default role `', replace(chosen, '`', '``'), '` for ', quoted));)");

const std::string kMyDrop =
    myProcedure("atrium_drop_login(in account varchar(200))", R"(  declare login varchar(300);
  declare quoted varchar(700);
  call atrium_person_login(account, true, login, quoted);
  call atrium_run(concat('drop user ', quoted));)");

std::string literal(const std::string& value) {
    return "'" + sqlQuote(value) + "'";
}

std::string boolean(int kind, bool value) {
    if (kind == kPostgreSql) return value ? "true" : "false";
    return value ? "1" : "0";
}

// The verifier of a password clause (the text between its quotes, doubled quotes read as one)
// and on MariaDB its method: "IDENTIFIED VIA ed25519 USING '...'" or "IDENTIFIED BY PASSWORD
// '...'" (mysql_native_password).
struct Verifier {
    std::string method;
    std::string text;
};

std::optional<Verifier> verifierOf(int kind, const std::string& clause) {
    const size_t open = clause.find('\'');
    const size_t close = clause.rfind('\'');
    if (open == std::string::npos || close <= open) return std::nullopt;
    Verifier v;
    for (size_t i = open + 1; i < close; ++i) {
        v.text += clause[i];
        if (clause[i] == '\'') ++i;
    }
    if (kind == kPostgreSql) return v;
    const size_t via = clause.find("VIA ");
    if (via != std::string::npos && via < open) {
        const size_t end = clause.find(' ', via + 4);
        v.method = clause.substr(via + 4, end - via - 4);
    } else if (clause.find("BY PASSWORD") < open) {
        v.method = "mysql_native_password";
    } else {
        return std::nullopt;
    }
    return v;
}

// Runs a procedure: PostgreSQL `select public.NAME(...)`, MariaDB `call NAME(...)`.
std::string call(const LoginServer& server, const std::string& name,
                 const std::vector<std::string>& arguments) {
    std::string text =
        server.kind == kPostgreSql ? "select public." + name + "(" : "call " + name + "(";
    for (size_t i = 0; i < arguments.size(); ++i) text += (i ? "," : "") + arguments[i];
    if (!server.db.execute(text + ")")) return server.db.lastError();
    return "";
}

// The arguments that carry a password: the verifier (PostgreSQL), the method and the verifier
// (MariaDB); nothing when no verifier could be made.
std::optional<std::vector<std::string>> passwordArguments(const LoginServer& server,
                                                          const std::string& account,
                                                          const std::string& password) {
    const std::optional<Verifier> v = verifierOf(
        server.kind,
        serverPasswordClause(server.kind, serverLoginFor(server.database, account), password));
    if (!v) return std::nullopt;
    if (server.kind == kPostgreSql) return std::vector<std::string>{literal(v->text)};
    return std::vector<std::string>{literal(v->method), literal(v->text)};
}

// Characters, not bytes, of UTF-8 text.
size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

const char kNoVerifier[] = "no password verifier could be computed for this server";

}  // namespace

std::vector<std::string> loginManagementStatements(int kind, const std::string& database) {
    std::vector<std::string> statements;
    if (kind == kPostgreSql) {
        statements = {kPgPersonLogin, kPgCheckVerifier, kPgCreate, kPgPassword,
                      kPgEnabled,     kPgGroups,        kPgDrop};
        // A function may be called by everybody until that is taken back.
        const std::vector<std::string> signatures = {"atrium_person_login(text,boolean)",
                                                     "atrium_check_verifier(text)",
                                                     "atrium_create_login(text,text,boolean)",
                                                     "atrium_set_login_password(text,text)",
                                                     "atrium_set_login_enabled(text,boolean)",
                                                     "atrium_set_login_groups(text,boolean,text)",
                                                     "atrium_drop_login(text)"};
        for (const std::string& s : signatures)
            statements.push_back("revoke all on function public." + s + " from public");
        for (size_t i = 2; i < signatures.size(); ++i)
            statements.push_back("grant execute on function public." + signatures[i] + " to " +
                                 serverIdentifier(kPostgreSql, administratorsRoleFor(database)));
        return statements;
    }
    statements = {kMyRun,      kMyPersonLogin, kMyCheckVerifier, kMyCreate,
                  kMyPassword, kMyEnabled,     kMyGroups,        kMyDrop};
    for (const char* name :
         {"atrium_create_login", "atrium_set_login_password", "atrium_set_login_enabled",
          "atrium_set_login_groups", "atrium_drop_login"})
        statements.push_back(std::string("grant execute on procedure ") + name + " to " +
                             serverIdentifier(0, administratorsRoleFor(database)));
    statements.push_back("grant " + serverIdentifier(0, workstationRoleFor(database)) + " to " +
                         serverIdentifier(0, administratorsRoleFor(database)));
    return statements;
}

std::string serverIdentifier(int kind, const std::string& name) {
    const char quote = kind == kPostgreSql ? '"' : '`';
    std::string quoted(1, quote);
    for (char c : name) quoted += c == quote ? std::string(2, c) : std::string(1, c);
    return quoted + quote;
}

std::string runOwnerStatements(DbConnection& owner, int kind, const std::string& database) {
    std::vector<std::string> statements = passwordMethodSetupStatements(kind);
    for (std::vector<std::string> more :
         {privilegeStatements(kind, database), loginManagementStatements(kind, database)})
        statements.insert(statements.end(), more.begin(), more.end());
    for (const std::string& statement : statements)
        if (!owner.execute(statement))
            return owner.lastError() + "\n  in: " + statement.substr(0, statement.find('\n'));
    return "";
}

std::string loginNameProblem(int kind, const std::string& database, const std::string& account) {
    const std::string login = serverLoginFor(database, account);
    if (kind == kPostgreSql ? login.size() > 63 : utf8Length(login) > 80)
        return "the server login " + login + " would be longer than the server keeps (" +
               (kind == kPostgreSql ? "63 bytes" : "80 characters") + ")";
    return "";
}

bool isAdministratorAccount(const std::string& account, const std::string& rolePolicy) {
    return isBuiltInAdministrator(account) || rolePolicy == kUnrestrictedRole;
}

std::string createLogin(const LoginServer& server, const std::string& account,
                        const std::string& password, bool enabled, bool administrator,
                        const std::string& rolePolicy) {
    if (std::string problem = loginNameProblem(server.kind, server.database, account);
        !problem.empty())
        return problem;
    std::optional<std::vector<std::string>> arguments =
        passwordArguments(server, account, password);
    if (!arguments) return kNoVerifier;
    arguments->insert(arguments->begin(), literal(account));
    arguments->push_back(boolean(server.kind, enabled));
    if (std::string error = call(server, "atrium_create_login", *arguments); !error.empty())
        return error;
    return setLoginGroups(server, account, administrator, rolePolicy);
}

std::string setLoginPassword(const LoginServer& server, const std::string& account,
                             const std::string& password) {
    std::optional<std::vector<std::string>> arguments =
        passwordArguments(server, account, password);
    if (!arguments) return kNoVerifier;
    arguments->insert(arguments->begin(), literal(account));
    return call(server, "atrium_set_login_password", *arguments);
}

std::string setLoginEnabled(const LoginServer& server, const std::string& account, bool enabled) {
    return call(server, "atrium_set_login_enabled",
                {literal(account), boolean(server.kind, enabled)});
}

std::string setLoginGroups(const LoginServer& server, const std::string& account,
                           bool administrator, const std::string& rolePolicy) {
    return call(server, "atrium_set_login_groups",
                {literal(account), boolean(server.kind, administrator), literal(rolePolicy)});
}

std::string dropLogin(const LoginServer& server, const std::string& account) {
    return call(server, "atrium_drop_login", {literal(account)});
}

std::string randomPassword() {
    static const char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string password;
    for (int i = 0; i < 20; ++i) password += kLetters[randombytes_uniform(sizeof kLetters - 1)];
    return password;
}

}  // namespace atrium::admin

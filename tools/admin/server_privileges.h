#pragma once
// What the company's server lets each person do where every person signs in as themselves
// (PostgreSQL, kind 7; MariaDB, kind 0). The names are those of company/server_login.h.
//
//   workstations    DATABASE ":workstation": select on the tables the shell, its components
//                   and the sample plug-ins read; column-level insert/update only where the
//                   shell writes; no delete, no schema change, no temporary tables
//   administrators  DATABASE ":administrators": select, insert, update and delete on every
//                   company table, every row
//   business role   DATABASE ":role:" ROLE: holds the workstations' rights; a plug-in's tables
//                   are granted to it (one per role policy, 角色策略)
//
// A person's writes reach only their own rows, decided by the server from the login that is
// connected (DATABASE "." ACCOUNT), never from what a statement says:
//   system_password  [上次获取时间] of the row whose [登陆名] is theirs
//   system_user_zt   insert, and [是否在线],[备注] of the rows whose [帐号] is theirs
//   list_tx_js       [接收状态],[接收时间] of the rows whose [提醒用户] is theirs
//   system_info      the row [项目]='提醒触发日期' only: its [项目值], and its insert while
//                    there is none
// No password material: the accounts' [密码散列] is emptied and held empty by a check
// (atrium_no_password_hash) for everybody; the server checks every password.
// PostgreSQL holds these rules as row-level security policies on the connected session's login
// (session_user, which SET ROLE does not change), through the function atrium_person_account();
// MariaDB as BEFORE INSERT/UPDATE triggers that compare the row with USER() (the client's own
// login; inside a trigger CURRENT_USER() is the trigger's owner) through a function of the
// same name, and refuse it with SQLSTATE 45000. Logins that are no person of the database (the
// owner that made it) and the administrators are not bound by the row rules.
//
// The statements also make the functions through which the administrators manage the persons'
// logins (server_login_functions.h): no administrator holds a right to make logins on the server.
//
// The statements are UTF-8, company names bracketed ([名]) as DbConnection takes them, and run
// by the owner of the company tables after the schema and the system rows exist. The owner:
// PostgreSQL, the database's owner with CREATEROLE; MariaDB, all rights on the database with
// the grant option, CREATE USER, select on mysql.roles_mapping (who is an administrator) and
// update on the database "mysql" (a login's default role). Running them again changes nothing.
#include <string>
#include <vector>

namespace atrium {

// The statements that make the company database `database` enforce who may do what where every
// person signs in as themselves. Nothing for another kind, or for a database name holding a
// quote, a bracket, a backslash or a control character (no statement could name it safely).
std::vector<std::string> privilegeStatements(int kind, const std::string& database);

// The group of the business role `rolePolicy` (created when missing; it holds the workstations'
// rights), to which a plug-in's tables are granted. On MariaDB a login has one current role: a
// person of the role takes this group as their default role. Nothing for another kind or a name
// as above.
std::vector<std::string> businessRoleStatements(int kind, const std::string& database,
                                                const std::string& rolePolicy);

}  // namespace atrium

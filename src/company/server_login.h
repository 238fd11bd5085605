#pragma once
// The server's names for the company's people and roles, where every person signs in as
// themselves. All of them begin with the company database's name, so that several companies
// (and test copies) on one server keep apart, and no account can name a server role of anyone
// else ("postgres", the owner of the database):
//   person             DATABASE "." ACCOUNT       a login (PostgreSQL role, MariaDB user)
// An account of other characters than ASCII letters, digits, "_", "-" and "@" is written as
// "~" and the hexadecimal digits of its GBK bytes ("erp.~d5d4c0da" for 赵磊): the drivers send
// the login's name to the server in the shell's encoding, unconverted, so a name the server
// keeps must read the same in every encoding.
//   workstations       DATABASE ":workstation"    what every person's shell may do
//   administrators     DATABASE ":administrators" atrium-admin and the built-in administrator
//   business role      DATABASE ":role:" ROLE     one per role policy (角色策略), for plug-ins
#include <string>

namespace atrium {

std::string serverLoginFor(const std::string& database, const std::string& account);
std::string workstationRoleFor(const std::string& database);
std::string administratorsRoleFor(const std::string& database);
std::string businessRoleFor(const std::string& database, const std::string& rolePolicy);

// The account of a server login of this database ("" when the login is not one of its people,
// or its "~" form is no GBK text).
std::string accountOfServerLogin(const std::string& database, const std::string& login);

}  // namespace atrium

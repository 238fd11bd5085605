#include "company/server_login.h"

namespace atrium {

std::string serverLoginFor(const std::string& database, const std::string& account) {
    return database + "." + account;
}

std::string workstationRoleFor(const std::string& database) {
    return database + ":workstation";
}

std::string administratorsRoleFor(const std::string& database) {
    return database + ":administrators";
}

std::string businessRoleFor(const std::string& database, const std::string& rolePolicy) {
    return database + ":role:" + rolePolicy;
}

std::string accountOfServerLogin(const std::string& database, const std::string& login) {
    const std::string prefix = database + ".";
    if (login.size() <= prefix.size() || login.compare(0, prefix.size(), prefix) != 0) return "";
    return login.substr(prefix.size());
}

}  // namespace atrium

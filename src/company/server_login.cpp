/*
 * Builds the server names of a company's logins and roles, each prefixed by the database name, and
 * reads an account back from a login. An account made only of ASCII letters, digits, "_", "-" and
 * "@" is kept unchanged. Any other account becomes "~" followed by two lowercase hex digits per
 * GBK byte. Decoding accepts a form only if encoding the decoded account gives the same text back,
 * so each account has a single login.
 */
#include "company/server_login.h"

#include <algorithm>

#include "text/gbk.h"

namespace atrium {
namespace {

bool keptAsItIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '@';
}

std::string loginFormOf(const std::string& account) {
    // An empty account is hex-encoded too, giving just "~".
    if (!account.empty() && std::all_of(account.begin(), account.end(), keptAsItIs)) return account;
    static const char digits[] = "0123456789abcdef";
    std::string form = "~";
    for (unsigned char c : utf8ToGbk(account)) {
        form += digits[c >> 4];
        form += digits[c & 15];
    }
    return form;
}

std::string accountOfLoginForm(const std::string& form) {
    if (form.empty() || form[0] != '~')
        return std::all_of(form.begin(), form.end(), keptAsItIs) ? form : "";
    // "~" followed by whole pairs always has an odd length; "~d5d4c0da" has 9 characters.
    if (form.size() % 2 != 1) return "";
    std::string gbk;
    for (size_t i = 1; i < form.size(); i += 2) {
        const std::string pair = form.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) return "";
        gbk += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    const std::string account = gbkToUtf8(gbk);
    // "~616263" decodes to "abc", whose form is "abc" and not "~616263", so it is refused.
    return loginFormOf(account) == form ? account : "";
}

}  // namespace

std::string serverLoginFor(const std::string& database, const std::string& account) {
    return database + "." + loginFormOf(account);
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
    // The login must be longer than the prefix, so for database "erp" the login "erp." gives "".
    if (login.size() <= prefix.size() || login.compare(0, prefix.size(), prefix) != 0) return "";
    return accountOfLoginForm(login.substr(prefix.size()));
}

}  // namespace atrium

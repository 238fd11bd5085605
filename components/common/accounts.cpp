/*
 * Hashes and verifies passwords with libsodium, and reads and updates account rows of
 * system_password through any SqlRunner. Judging is kept apart from reading: readAccount turns one
 * query into Found, NoSuchAccount or Unreadable, and judgeLogin and judgePasswordChange decide
 * only from that result and the typed texts. changePassword chains reading, judging, hashing and
 * storing. The two text functions map each verdict to the message shown to the user.
 */
#include "accounts.h"

#include <sodium.h>

#include "db/db_connection.h"
#include "db/sql_text.h"

namespace atrium {
namespace {

// libsodium is set up once, on first use, by a function-local static; a failed setup is remembered
// and makes hashing and verifying refuse from then on.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The account name goes through sqlQuote before it is placed inside the quoted literal of the
// condition.
std::string accountCondition(std::string_view account) {
    return " where [登陆名]='" + sqlQuote(account) + "'";
}

}  // namespace

std::string hashPassword(std::string_view password) {
    if (!sodiumReady()) return {};
    // The buffer is zero-filled, so the hash string always ends in a NUL and becomes a std::string
    // up to it.
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return hash;
}

bool passwordMatches(const std::string& hash, std::string_view password) {
    // An empty hash, such as an account that has none, never matches. A hash that cannot fit
    // crypto_pwhash_STRBYTES with its terminator is refused before libsodium reads it.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !sodiumReady()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

FirstRow DbConnectionRunner::firstRow(const std::string& sqlUtf8) {
    ResultSet rows = db_.queryForwardOnly(sqlUtf8, 1);
    // A first fetch that failed is no answer about the rows, not "no row".
    if (!db_.lastError().empty() || rows.failed()) return {std::nullopt, true};
    // The query ran and was read without error but found no row, which is a definite "no such
    // row".
    if (!rows.isOnRow()) return {};
    std::vector<std::string> fields;
    for (int position = 1; position <= rows.columnCount(); ++position)
        fields.push_back(rows.readField(position));
    // A field that failed to read makes the whole row a failure rather than a row with a wrong
    // value.
    if (rows.failed()) return {std::nullopt, true};
    return {std::move(fields), false};
}

bool DbConnectionRunner::execute(const std::string& sqlUtf8) {
    return db_.execute(sqlUtf8);
}

AccountRead readAccount(SqlRunner& db, std::string_view account) {
    const FirstRow row = db.firstRow("select [帐号状态],[密码散列],[登陆名] from system_password" +
                                     accountCondition(account));
    // A row with fewer than the three selected columns is treated like a failed read, not as an
    // account.
    if (row.failed || (row && row->size() < 3)) return {AccountLookup::Unreadable, {}};
    if (!row) return {AccountLookup::NoSuchAccount, {}};
    return {AccountLookup::Found, {(*row)[0], (*row)[1], (*row)[2]}};
}

bool storePasswordHash(SqlRunner& db, std::string_view account, const std::string& hash) {
    return db.execute("update system_password set [密码散列]='" + sqlQuote(hash) + "'" +
                      accountCondition(account));
}

LoginVerdict judgeLogin(const AccountRead& account, std::string_view password) {
    if (account.lookup == AccountLookup::Unreadable) return LoginVerdict::DatabaseUnreadable;
    if (account.lookup == AccountLookup::NoSuchAccount) return LoginVerdict::UnknownAccount;
    // The password is checked before the status, so a wrong password on a locked account still
    // reads as WrongPassword.
    if (!passwordMatches(account.row.passwordHash, password)) return LoginVerdict::WrongPassword;
    if (account.row.status != kAccountUsable) return LoginVerdict::Locked;
    return LoginVerdict::Accepted;
}

PasswordChange judgePasswordChange(const AccountRead& account, std::string_view oldPassword,
                                   std::string_view newPassword, std::string_view repeated) {
    if (account.lookup == AccountLookup::Unreadable) return PasswordChange::DatabaseUnreadable;
    if (account.lookup == AccountLookup::NoSuchAccount) return PasswordChange::UnknownAccount;
    // The old password is checked before the new one, so an empty or mismatched new password is
    // reported only to someone who knows the old one.
    if (!passwordMatches(account.row.passwordHash, oldPassword))
        return PasswordChange::WrongOldPassword;
    if (newPassword.empty()) return PasswordChange::EmptyNew;
    if (newPassword != repeated) return PasswordChange::Mismatch;
    return PasswordChange::Accepted;
}

PasswordChange changePassword(SqlRunner& db, std::string_view account, std::string_view oldPassword,
                              std::string_view newPassword, std::string_view repeated) {
    PasswordChange verdict =
        judgePasswordChange(readAccount(db, account), oldPassword, newPassword, repeated);
    if (verdict != PasswordChange::Accepted) return verdict;
    // Hashing happens only after every check has passed; an empty hash means libsodium failed, and
    // it is never stored.
    const std::string hash = hashPassword(newPassword);
    if (hash.empty() || !storePasswordHash(db, account, hash)) return PasswordChange::StoreFailed;
    return PasswordChange::Accepted;
}

std::string loginVerdictText(LoginVerdict verdict) {
    switch (verdict) {
        case LoginVerdict::Accepted:
            return {};
        case LoginVerdict::UnknownAccount:
        // Both verdicts share one message, so the answer does not tell whether the account exists.
        case LoginVerdict::WrongPassword:
            return "帐号或密码错误，请重新输入！";
        case LoginVerdict::Locked:
            return "对不起，您的帐号已被锁定，谢谢！";
        case LoginVerdict::DatabaseUnreadable:
            return kDatabaseUnreadableText;
        case LoginVerdict::AdministratorSpelledOtherwise:
            return "对不起，系统管理员帐号在数据库中有大小写不同的重名帐号，不能登录，"
                   "请与管理员联系！";
        case LoginVerdict::ServerUnreachable:
            return "连接数据库服务器失败，请稍后再试或与管理员联系！";
        case LoginVerdict::NoCompanyAccess:
            return "您的帐号没有使用公司数据库的权限，请与管理员联系！";
        case LoginVerdict::ServerRefused:
            return "数据库服务器拒绝了登录，请稍后再试或与管理员联系！";
    }
    // Reached only for a value outside the enumeration.
    return {};
}

std::string passwordChangeText(PasswordChange verdict) {
    switch (verdict) {
        case PasswordChange::Accepted:
            return {};
        case PasswordChange::UnknownAccount:
            return "找不到当前登录的帐号，不能修改密码！";
        case PasswordChange::WrongOldPassword:
            return "原密码不正确，请重新输入！";
        case PasswordChange::EmptyNew:
            return "新密码不能为空！";
        case PasswordChange::Mismatch:
            return "两次输入的新密码不一致，请重新输入！";
        case PasswordChange::StoreFailed:
            return "新密码无法保存，请稍后再试或与管理员联系！";
        case PasswordChange::DatabaseUnreadable:
            return kDatabaseUnreadableText;
    }
    return {};
}

}  // namespace atrium

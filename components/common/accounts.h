#pragma once
// Accounts of the company database (table system_password): password hashes and the login and
// password-change rules shared by the login component, personal settings and atrium-admin.
//
// A password is stored only as a salted libsodium hash (crypto_pwhash_str, Argon2id) in column
// [密码散列]; an account without a hash cannot log in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atrium {

class DbConnection;

// The salted hash of a password, "" when hashing failed (out of memory).
std::string hashPassword(std::string_view password);
// True when `hash` is a hash of `password`; false for an empty or damaged hash.
bool passwordMatches(const std::string& hash, std::string_view password);

// The first row of a query as texts: the row, or nothing when the query found none; `failed`
// when the driver refused the query or failed while reading it (at its first fetch or at a
// field), which is no answer about the rows (and then there is no row).
struct FirstRow {
    std::optional<std::vector<std::string>> fields;
    bool failed = false;

    explicit operator bool() const { return fields.has_value(); }
    const std::vector<std::string>& operator*() const { return *fields; }
    const std::vector<std::string>* operator->() const { return &*fields; }
};

// Where the account statements run: the first row of a query, and a statement without rows.
class SqlRunner {
  public:
    virtual ~SqlRunner() = default;
    virtual FirstRow firstRow(const std::string& sqlUtf8) = 0;
    virtual bool execute(const std::string& sqlUtf8) = 0;
};

// The runner on a DbConnection of our own.
class DbConnectionRunner : public SqlRunner {
  public:
    explicit DbConnectionRunner(DbConnection& db) : db_(db) {}
    FirstRow firstRow(const std::string& sqlUtf8) override;
    bool execute(const std::string& sqlUtf8) override;

  private:
    DbConnection& db_;
};

struct AccountRow {
    std::string status;        // [帐号状态]: exactly "正常" when the account may be used
    std::string passwordHash;  // [密码散列]
    std::string account;       // [登陆名] as stored (a database that ignores case may differ)
};

// What reading an account gave: its row, no row, or no answer because the query failed (the
// database locked by another program, gone, damaged). Only a query that succeeded can say that
// an account does not exist.
enum class AccountLookup { Found, NoSuchAccount, Unreadable };

struct AccountRead {
    AccountLookup lookup = AccountLookup::Unreadable;
    AccountRow row;  // when Found
};

// The row of an account by [登陆名] (the first when there are several).
AccountRead readAccount(SqlRunner& db, std::string_view account);
// Sets [密码散列] of the account's rows; false when the statement failed.
bool storePasswordHash(SqlRunner& db, std::string_view account, const std::string& hash);

inline constexpr char kAccountUsable[] = "正常";

enum class LoginVerdict {
    Accepted,
    UnknownAccount,
    WrongPassword,
    Locked,
    DatabaseUnreadable,
    // The database holds a row for the built-in administrator under another spelling
    // ("MANAGER" beside "manager"): no administrator's login is accepted until it is removed.
    AdministratorSpelledOtherwise,
    // Where every person signs in to the server as themselves: no server answered; the server
    // let the person in but not into the company database, or refused for another reason; the
    // person signed in but the company has no account row for them.
    ServerUnreachable,
    NoCompanyAccess,
    ServerRefused,
};

// The password is checked before the state, so the state of an account is told only to whom
// knows its password. An account without a hash is never accepted; an account that could not be
// read is judged neither way.
LoginVerdict judgeLogin(const AccountRead& account, std::string_view password);

enum class PasswordChange {
    Accepted,
    UnknownAccount,
    WrongOldPassword,
    EmptyNew,
    Mismatch,
    StoreFailed,
    DatabaseUnreadable,
};

PasswordChange judgePasswordChange(const AccountRead& account, std::string_view oldPassword,
                                   std::string_view newPassword, std::string_view repeated);

// Checks the change against the account's row and stores the new password's hash when it is
// accepted (StoreFailed when hashing or the update failed).
PasswordChange changePassword(SqlRunner& db, std::string_view account, std::string_view oldPassword,
                              std::string_view newPassword, std::string_view repeated);

// The user's message when the company database could not be read.
inline constexpr char kDatabaseUnreadableText[] = "无法读取公司数据库，请稍后再试或与管理员联系！";

// The user's message for a verdict ("" for Accepted).
std::string loginVerdictText(LoginVerdict verdict);
std::string passwordChangeText(PasswordChange verdict);

}  // namespace atrium

#include "db/db_connection.h"

#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "db/connection_registry.h"
#include "db/connection_string_text.h"
#include "db/driver_session.h"
#include "db/odbc_diagnostics.h"
#include "db/odbc_link.h"
#include "db/odbc_statement.h"
#include "db/row_ceiling.h"
#include "db/time_limits.h"

namespace atrium {
namespace {

// Whether the driver hands out the columns of a row in any order: then a row's fields are read
// only as they are asked for.
bool readsColumnsInAnyOrder(SQLHDBC connection) {
    SQLUINTEGER extensions = 0;
    constexpr SQLUINTEGER kAny = SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER;
    return SQL_SUCCEEDED(SQLGetInfo(connection, SQL_GETDATA_EXTENSIONS, &extensions,
                                    sizeof extensions, nullptr)) &&
           (extensions & kAny) == kAny;
}

const char kNotOpen[] = "未连接数据库";

// A wait that ended at most half a second before its limit ran out ended because of it: the
// drivers do not all say so (libpq's "timeout expired" and MariaDB's lost connection look like
// other failures).
bool waitedOut(std::chrono::steady_clock::duration waited, int seconds) {
    return seconds > 0 && waited + std::chrono::milliseconds(500) >= std::chrono::seconds(seconds);
}

// What a failure for want of an answer says ahead of the driver's diagnostics, in their form.
std::string noAnswerLine(int seconds) {
    return "HYT00: the database server did not answer within " + std::to_string(seconds) + " s\n";
}

}  // namespace

DbConnection::DbConnection() = default;

DbConnection::~DbConnection() {
    detail::forgetConnection(this);
}

DbConnection::DbConnection(DbConnection&& other) noexcept
    : link_(std::move(other.link_)),
      lastError_(std::move(other.lastError_)),
      connectionString_(std::move(other.connectionString_)),
      reopenSource_(std::move(other.reopenSource_)),
      reopenCheck_(std::move(other.reopenCheck_)),
      statementSeconds_(other.statementSeconds_),
      noAnswer_(other.noAnswer_),
      noAnswerSeconds_(other.noAnswerSeconds_),
      holdBusy_(other.holdBusy_),
      busy_(other.busy_),
      busyError_(std::move(other.busyError_)) {
    detail::transferConnectionHandles(&other, this);
}

DbConnection& DbConnection::operator=(DbConnection&& other) noexcept {
    if (this != &other) {
        link_ = std::move(other.link_);
        lastError_ = std::move(other.lastError_);
        connectionString_ = std::move(other.connectionString_);
        reopenSource_ = std::move(other.reopenSource_);
        reopenCheck_ = std::move(other.reopenCheck_);
        statementSeconds_ = other.statementSeconds_;
        noAnswer_ = other.noAnswer_;
        noAnswerSeconds_ = other.noAnswerSeconds_;
        holdBusy_ = other.holdBusy_;
        busy_ = other.busy_;
        busyError_ = std::move(other.busyError_);
        detail::transferConnectionHandles(&other, this);
    }
    return *this;
}

namespace {

// The driver manager's words for a driver name that is not registered or a library that does
// not load.
bool driverMissing(const std::string& diagnostics) {
    return diagnostics.rfind("IM002", 0) == 0 || diagnostics.rfind("IM003", 0) == 0 ||
           diagnostics.find("Can't open lib") != std::string::npos;
}

}  // namespace

bool DbConnection::open(const std::string& connectionStringUtf8) {
    return openWithin(connectionStringUtf8, kConnectSeconds);
}

std::optional<size_t> DbConnection::openFirstOf(const std::vector<std::string>& connectionStrings,
                                                bool nextOnlyForAMissingDriver) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kConnectSeconds);
    for (size_t i = 0; i < connectionStrings.size(); ++i) {
        const auto left =
            std::chrono::duration_cast<std::chrono::seconds>(deadline - Clock::now()).count();
        // Drivers wait whole seconds; what is left below one second is not worth an attempt.
        if (left < 1) break;
        if (openWithin(connectionStrings[i], static_cast<int>(left))) return i;
        if (nextOnlyForAMissingDriver && !driverMissing(lastError_)) break;
    }
    return std::nullopt;
}

bool DbConnection::openWithin(const std::string& connectionStringUtf8, int seconds) {
    close();
    lastError_.clear();
    noAnswer_ = false;
    auto link = std::make_shared<detail::OdbcLink>();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &link->environment))) {
        link->environment = SQL_NULL_HENV;
        lastError_ = "ODBC 环境无法建立";
        return false;
    }
    SQLSetEnvAttr(link->environment, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, link->environment, &link->connection))) {
        link->connection = SQL_NULL_HDBC;
        lastError_ = odbcDiagnostics(SQL_HANDLE_ENV, link->environment);
        return false;
    }
    // A server that does not answer must not hold the window for long: each host of the
    // string has its share of the time (libpq waits once per host).
    const int hosts = hostCountOf(connectionStringUtf8);
    const int perHost = std::max(1, seconds / hosts);
    SQLSetConnectAttr(link->connection, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(perHost)), 0);
    std::string text = connectionStringForDriver(
        withTimeLimitOptions(connectionStringUtf8, perHost, statementSeconds_));
    if (text.size() > static_cast<size_t>(std::numeric_limits<SQLSMALLINT>::max())) {
        lastError_ = "连接字符串过长";
        return false;
    }
    SQLCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    const auto start = std::chrono::steady_clock::now();
    SQLRETURN rc =
        SQLDriverConnect(link->connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                         static_cast<SQLSMALLINT>(text.size()), completed, sizeof completed,
                         &completedLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        lastError_ = odbcDiagnostics(SQL_HANDLE_DBC, link->connection);
        noAnswer_ = timeLimitReached(SQL_HANDLE_DBC, link->connection) ||
                    waitedOut(std::chrono::steady_clock::now() - start, perHost * hosts);
        noAnswerSeconds_ = kConnectSeconds;
        if (noAnswer_) lastError_ = noAnswerLine(kConnectSeconds) + lastError_;
        return false;
    }
    link->connected = true;
    link->rowCeiling = rowCeilingOf(link->connection);
    link->columnsInAnyOrder = readsColumnsInAnyOrder(link->connection);
    connectionString_ = connectionStringUtf8;
    reopenSource_ = nullptr;
    reopenCheck_ = nullptr;
    if (!prepareSession(link->connection)) {
        lastError_ = "数据库会话无法设置（字符集）";
        return false;
    }
    link_ = std::move(link);
    return true;
}

bool DbConnection::isOpen() const {
    return link_ != nullptr;
}

void DbConnection::close() {
    link_.reset();
}

SQLHDBC DbConnection::nativeHandle() const {
    return link_ ? link_->connection : SQL_NULL_HDBC;
}

bool DbConnection::execute(const std::string& sqlUtf8) {
    return runWithReconnect([&] { return executeOnce(sqlUtf8); });
}

ResultSet DbConnection::query(const std::string& sqlUtf8) {
    ResultSet rows;
    runWithReconnect([&] { return queryOnce(sqlUtf8, false, 0, rows); });
    return rows;
}

ResultSet DbConnection::queryForwardOnly(const std::string& sqlUtf8, long long rowsWanted) {
    ResultSet rows;
    runWithReconnect([&] { return queryOnce(sqlUtf8, true, rowsWanted, rows); });
    return rows;
}

void DbConnection::holdBusyFailures(bool hold) {
    holdBusy_ = hold;
    busy_ = false;
    busyError_.clear();
}

bool DbConnection::runWithReconnect(const std::function<bool()>& attempt) {
    if (busy_) {
        lastError_ = busyError_;
        return false;
    }
    lostConnection_ = false;
    noAnswer_ = false;
    const bool ok = attempt();
    if (ok || !lostConnection_ || connectionString_.empty()) return ok;
    // The server went away (restarted, or the session was ended): connect again with the
    // same string and send the statement once more.
    const std::string failure = lastError_;
    if (!reopen()) {
        lastError_ = failure;
        return false;
    }
    return attempt();
}

bool DbConnection::reopen() {
    std::string connectionString = reopenSource_ ? reopenSource_() : std::string();
    if (connectionString.empty()) connectionString = connectionString_;
    DbConnection fresh;
    fresh.setStatementTimeLimit(statementSeconds_);
    if (!fresh.open(connectionString)) return false;
    if (reopenCheck_ && !reopenCheck_(fresh)) {
        lastError_ = fresh.lastError();
        return false;
    }
    link_ = std::move(fresh.link_);
    return true;
}

bool DbConnection::executeOnce(const std::string& sqlUtf8) {
    lastError_.clear();
    if (!isOpen()) {
        lastError_ = kNotOpen;
        return false;
    }
    OdbcStatement statement(link_->connection);
    if (statement.get() == SQL_NULL_HSTMT) {
        noteFailure(SQL_HANDLE_DBC, link_->connection);
        return false;
    }
    return runStatement(statement, sqlUtf8);
}

bool DbConnection::queryOnce(const std::string& sqlUtf8, bool forwardOnly, long long rowsWanted,
                             ResultSet& rows) {
    lastError_.clear();
    if (!isOpen()) {
        lastError_ = kNotOpen;
        return false;
    }
    const RowCeiling ceiling = forwardOnly && rowsWanted > 0 ? link_->rowCeiling : RowCeiling::None;
    const bool limited = ceiling == RowCeiling::CursorBlocks ||
                         (ceiling == RowCeiling::MaxRows && mayLimitRowsOf(sqlUtf8));
    if (runQuery(sqlUtf8, forwardOnly, limited ? rowsWanted : 0, rows)) return true;
    // A statement the ceiling does not suit (one that locks its rows, say) goes as it is.
    if (!limited || lostConnection_ || busy_) return false;
    return runQuery(sqlUtf8, forwardOnly, 0, rows);
}

bool DbConnection::runQuery(const std::string& sqlUtf8, bool forwardOnly, long long ceiling,
                            ResultSet& rows) {
    lastError_.clear();
    OdbcStatement statement(link_->connection);
    if (statement.get() == SQL_NULL_HSTMT) {
        noteFailure(SQL_HANDLE_DBC, link_->connection);
        return false;
    }
    // Read-only; static unless asked otherwise, so the cursor scrolls back as well as forward.
    SQLSetStmtAttr(statement.get(), SQL_ATTR_CONCURRENCY,
                   reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    SQLSetStmtAttr(
        statement.get(), SQL_ATTR_CURSOR_TYPE,
        reinterpret_cast<SQLPOINTER>(forwardOnly ? SQL_CURSOR_FORWARD_ONLY : SQL_CURSOR_STATIC), 0);
    std::optional<CursorBlockScope> blocks;
    if (ceiling > 0 && link_->rowCeiling == RowCeiling::MaxRows)
        SQLSetStmtAttr(statement.get(), SQL_ATTR_MAX_ROWS,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(ceiling)), 0);
    else if (ceiling > 0 && link_->rowCeiling == RowCeiling::CursorBlocks)
        blocks.emplace(link_->connection, ceiling);
    if (!runStatement(statement, sqlUtf8)) return false;
    rows = ResultSet(link_, statement.release(), forwardOnly);
    return true;
}

bool DbConnection::runStatement(OdbcStatement& statement, const std::string& sqlUtf8) {
    if (statementSeconds_ > 0)
        SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(statementSeconds_)), 0);
    const auto start = std::chrono::steady_clock::now();
    if (statement.run(sqlUtf8)) return true;
    noteFailure(SQL_HANDLE_STMT, statement.get(), std::chrono::steady_clock::now() - start);
    return false;
}

void DbConnection::noteFailure(SQLSMALLINT handleType, SQLHANDLE handle,
                               std::chrono::steady_clock::duration waited) {
    lastError_ = odbcDiagnostics(handleType, handle);
    // A statement that ran out of time is not sent again: a server that does not answer would
    // cost a connection attempt and the whole wait once more. The embedded database's lock has
    // its own wait and its own message.
    const bool locked = databaseBusy(handleType, handle);
    noAnswer_ = statementSeconds_ > 0 && !locked &&
                (timeLimitReached(handleType, handle) || waitedOut(waited, statementSeconds_));
    noAnswerSeconds_ = statementSeconds_;
    if (noAnswer_) lastError_ = noAnswerLine(statementSeconds_) + lastError_;
    lostConnection_ = !noAnswer_ && connectionLost(handleType, handle);
    if (holdBusy_ && locked) {
        busy_ = true;
        busyError_ = lastError_;
    }
}

}  // namespace atrium

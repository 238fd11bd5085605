/*
 * Reads every diagnostic record of an ODBC handle and answers questions about those records. One
 * function joins them into a single UTF-8 message; the others tell whether they report a lost
 * connection, a locked database or a time limit that ran out. Each of these asks the driver afresh
 * through diagRecords, which fetches records by number, starting at 1, until SQLGetDiagRec stops
 * succeeding. maskPasswords hides connection-string passwords in any text, including the message
 * built here.
 */
#include "db/odbc_diagnostics.h"

#include <sqlext.h>

#include <algorithm>
#include <vector>

#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium {

namespace {

struct DiagRecord {
    std::string state;
    SQLINTEGER nativeError = 0;
    std::string message;  // GBK, as the driver gives it
};

// Every diagnostic record of the handle, the message whole however long it is.
std::vector<DiagRecord> diagRecords(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::vector<DiagRecord> records;
    if (handle == SQL_NULL_HANDLE) return records;
    for (SQLSMALLINT record = 1;; ++record) {
        // Room for the five SQLSTATE characters and the terminator.
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        // 1024 bytes is only the first try; a longer message is fetched again at its full size.
        std::vector<SQLCHAR> message(1024);
        SQLRETURN rc =
            SQLGetDiagRec(handleType, handle, record, state, &nativeError, message.data(),
                          static_cast<SQLSMALLINT>(message.size()), &length);
        // SQL_SUCCESS_WITH_INFO with a reported length at least as large as the buffer means the
        // message was cut. The extra byte in length + 1 is for the terminator.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(length + 1);
            rc = SQLGetDiagRec(handleType, handle, record, state, &nativeError, message.data(),
                               static_cast<SQLSMALLINT>(message.size()), &length);
        }
        // SQL_NO_DATA after the last record, or any error, ends the list.
        if (!SQL_SUCCEEDED(rc)) return records;
        records.push_back({reinterpret_cast<const char*>(state), nativeError,
                           reinterpret_cast<const char*>(message.data())});
    }
}

}  // namespace

std::string odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::string text;
    for (const DiagRecord& r : diagRecords(handleType, handle)) {
        if (!text.empty()) text += '\n';
        text += r.state + ": " + gbkToUtf8(r.message);
    }
    // Masking runs on the joined text, so a password that the driver echoes in any record is
    // hidden.
    return maskPasswords(text);
}

bool connectionLost(SQLSMALLINT handleType, SQLHANDLE handle) {
    const auto records = diagRecords(handleType, handle);
    return std::any_of(records.begin(), records.end(), [](const DiagRecord& r) {
        // Code 1290 counts only when its message says "read-only". The message is compared in the
        // driver's GBK, where ASCII letters read the same.
        const bool readOnly =
            r.state == "25006" || r.nativeError == 1792 || r.nativeError == 1836 ||
            (r.nativeError == 1290 && r.message.find("read-only") != std::string::npos);
        const bool leftItsCluster =
            r.nativeError == 1047 && r.message.find("WSREP") != std::string::npos;
        // Comparing the first two characters with "08" matches the whole connection-exception
        // class (08001, 08S01 and the rest).
        return r.state.compare(0, 2, "08") == 0 || r.state == "57P01" || r.nativeError == 2006 ||
               r.nativeError == 2013 || readOnly || leftItsCluster;
    });
}

bool databaseBusy(SQLSMALLINT handleType, SQLHANDLE handle) {
    const auto records = diagRecords(handleType, handle);
    return std::any_of(records.begin(), records.end(), [](const DiagRecord& r) {
        // Matched on the message text rather than on SQLSTATE, so only these wordings are
        // recognised.
        return r.message.find("database is locked") != std::string::npos ||
               r.message.find("database table is locked") != std::string::npos;
    });
}

bool timeLimitReached(SQLSMALLINT handleType, SQLHANDLE handle) {
    const auto records = diagRecords(handleType, handle);
    return std::any_of(records.begin(), records.end(), [](const DiagRecord& r) {
        return r.state == "HYT00" || r.state == "HYT01" || r.state == "57014";
    });
}

namespace {

// The end of the value that starts at `start`: a braced value runs to its closing "}" ("}}"
// inside stands for one "}"), any other to the next ";".
size_t valueEnd(std::string_view text, size_t start) {
    if (start < text.size() && text[start] == '{') {
        for (size_t i = start + 1; i < text.size(); ++i) {
            if (text[i] != '}') continue;
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return i + 1;
        }
        // An unclosed brace runs to the end of the text, so everything after it is masked.
        return text.size();
    }
    // With no ';' the search gives npos, which min turns into the end of the text.
    return std::min(text.find(';', start), text.size());
}

}  // namespace

// Example: "DSN=x;PWD={a;b}}c};UID=u" becomes "DSN=x;PWD=***;UID=u". The doubled "}}" is skipped,
// and the value ends at the brace just before ';'.
std::string maskPasswords(std::string_view text) {
    const std::string lower = asciiLower(text);
    std::string result;
    size_t copied = 0;
    for (;;) {
        size_t pwd = lower.find("pwd=", copied);
        size_t password = lower.find("password=", copied);
        // The earlier of the two keywords is handled first. The search then resumes after its
        // value, so every password in the text is masked.
        size_t at = std::min(pwd, password);
        if (at == std::string::npos) break;
        // 4 and 9 are the lengths of "pwd=" and "password=".
        size_t valueStart = at + (at == pwd ? 4 : 9);
        result.append(text.substr(copied, valueStart - copied));
        result += "***";
        copied = valueEnd(text, valueStart);
    }
    result.append(text.substr(copied));
    return result;
}

}  // namespace atrium

#include "db/odbc_diagnostics.h"

#include <sqlext.h>

#include <algorithm>
#include <vector>

#include "text/gbk.h"

namespace atrium {

std::string odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::string text;
    if (handle == SQL_NULL_HANDLE) return text;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        std::vector<SQLCHAR> message(1024);
        SQLRETURN rc =
            SQLGetDiagRec(handleType, handle, record, state, &nativeError, message.data(),
                          static_cast<SQLSMALLINT>(message.size()), &length);
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(length + 1);
            rc = SQLGetDiagRec(handleType, handle, record, state, &nativeError, message.data(),
                               static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        if (!text.empty()) text += '\n';
        text += reinterpret_cast<const char*>(state);
        text += ": ";
        text += gbkToUtf8(reinterpret_cast<const char*>(message.data()));
    }
    return maskPasswords(text);
}

bool connectionLost(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handle == SQL_NULL_HANDLE) return false;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLCHAR message[512];
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state, &nativeError, message,
                                     sizeof message, &length);
        if (!SQL_SUCCEEDED(rc)) return false;
        const std::string_view code(reinterpret_cast<const char*>(state));
        if (code.substr(0, 2) == "08" || code == "57P01" || nativeError == 2006 ||
            nativeError == 2013)
            return true;
    }
}

std::string maskPasswords(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    std::string result;
    size_t copied = 0;
    for (size_t at = lower.find("pwd="); at != std::string::npos; at = lower.find("pwd=", copied)) {
        size_t valueStart = at + 4;
        size_t valueEnd = std::min(lower.find(';', valueStart), lower.size());
        result.append(text.substr(copied, valueStart - copied));
        result += "***";
        copied = valueEnd;
    }
    result.append(text.substr(copied));
    return result;
}

}  // namespace atrium

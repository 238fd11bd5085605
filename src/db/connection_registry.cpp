/*
 * Keeps one process-wide table from small handle numbers to DbConnection objects, guarded by a
 * single mutex. Numbers come from a counter that only rises, so a withdrawn number is never given
 * again. DbConnection keeps the table current through the detail functions when it is moved or
 * destroyed. The two exported C functions let plug-ins turn a decimal handle text into the ODBC
 * connection handle and rewrite bracketed identifiers for a driver.
 */
#include "db/connection_registry.h"

#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include "atrium_sdk.h"
#include "db/db_connection.h"
#include "db/identifier_quotes.h"

namespace atrium {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<int32_t, DbConnection*> connections;
    int32_t lastHandle = 0;
};

Registry& registry() {
    // A function-local static, built on first use with thread-safe initialisation, so registration
    // works from any translation unit at any time.
    static Registry instance;
    return instance;
}

}  // namespace

int32_t registerConnection(DbConnection& connection) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A linear scan makes registration idempotent: registering the same object twice returns 1
    // both times, and the next new object gets 2.
    for (const auto& [handle, registered] : r.connections) {
        if (registered == &connection) return handle;
    }
    r.connections[++r.lastHandle] = &connection;
    return r.lastHandle;
}

void unregisterConnection(int32_t handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.connections.erase(handle);
}

DbConnection* connectionForHandle(int32_t handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto found = r.connections.find(handle);
    return found == r.connections.end() ? nullptr : found->second;
}

namespace detail {

void transferConnectionHandles(const DbConnection* from, DbConnection* to) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [handle, registered] : r.connections) {
        // Every handle that named the moved-from object now names its new place; the numbers
        // themselves stay the same.
        if (registered == from) registered = to;
    }
}

void forgetConnection(const DbConnection* connection) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Removes every handle of a destroyed object, so later lookups of those numbers give nullptr
    // instead of a dangling pointer.
    std::erase_if(r.connections, [&](const auto& entry) { return entry.second == connection; });
}

}  // namespace detail
}  // namespace atrium

// Exported from the shell's executable for plug-ins; see sdk/atrium_sdk.h.
extern "C" __attribute__((visibility("default"))) void* atrium_odbc_connection(
    const char* handleText) {
    if (handleText == nullptr) return nullptr;
    std::string_view text(handleText, std::strlen(handleText));
    int32_t handle = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), handle);
    // Rejects empty text, trailing characters ("12x"), and 0 or negative numbers; from_chars also
    // refuses a leading space or '+'.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || handle <= 0) {
        return nullptr;
    }
    atrium::DbConnection* connection = atrium::connectionForHandle(handle);
    // A registered connection that is closed also gives nullptr.
    if (connection == nullptr || !connection->isOpen()) return nullptr;
    return connection->nativeHandle();
}

// Exported from the shell's executable for plug-ins; see sdk/atrium_sdk.h.
extern "C" __attribute__((visibility("default"))) const char* atrium_driver_statement(
    void* odbcConnection, const char* gbkStatement) {
    // One buffer per thread: the returned pointer stays valid until this thread calls again.
    thread_local std::string rewritten;
    if (gbkStatement == nullptr) return "";
    rewritten = atrium::rewriteBracketIdentifiers(
        gbkStatement, atrium::bracketReplacementQuote(static_cast<SQLHDBC>(odbcConnection)),
        atrium::SqlTextEncoding::Gbk);
    return rewritten.c_str();
}

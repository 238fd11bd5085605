#pragma once
// connectionHandle: the small positive number by which plug-ins and product libraries name a
// connection of the shell (they get it as decimal text). A plug-in turns it back into the ODBC
// connection handle with atrium_odbc_connection() of the SDK header (sdk/atrium_sdk.h).
// Numbers are never handed out twice, so a stale number finds nothing rather than another
// connection; 0 names no connection.
#include <cstdint>

namespace atrium {

class DbConnection;

// The handle of the connection, a new one from 1 upwards, or its existing one when it is
// already registered.
int32_t registerConnection(DbConnection& connection);

// Withdraws a handle; unknown handles are ignored.
void unregisterConnection(int32_t handle);

// The connection of a handle, nullptr when there is none (also after the connection object has
// been destroyed).
DbConnection* connectionForHandle(int32_t handle);

namespace detail {
// Kept in step by DbConnection itself when it is moved or destroyed.
void transferConnectionHandles(const DbConnection* from, DbConnection* to);
void forgetConnection(const DbConnection* connection);
}  // namespace detail

}  // namespace atrium

/*
 * Atrium SDK: what the shell offers to plug-in and product libraries.
 *
 * A library is loaded by the shell and called on the shell's user-interface thread. Among its
 * arguments is the connection handle: the shell's database connection as decimal text ("1").
 * Plug-ins run their statements on that connection, so they see the same database the shell
 * works on, and they must not disconnect or free it.
 *
 * Texts handed across are NUL-terminated GBK strings.
 */
#ifndef ATRIUM_SDK_H
#define ATRIUM_SDK_H

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The ODBC connection handle (an SQLHDBC; cast it) of the shell connection named by
 * `handleText`, the decimal text of the connection handle. NULL when the text names no open
 * connection (NULL, "", "0", "abc", a handle that has been withdrawn).
 *
 * The handle belongs to the shell: use it with SQLAllocHandle(SQL_HANDLE_STMT, ...) and the
 * other ODBC calls, free the statements you allocate, and never call SQLDisconnect or
 * SQLFreeHandle on the connection itself. It stays valid for the duration of the call into the
 * library.
 */
void* atrium_odbc_connection(const char* handleText);

#ifdef __cplusplus
}
#endif

#endif /* ATRIUM_SDK_H */

/*
 * Atrium SDK: what the shell offers to plug-in and product libraries.
 *
 * A library is loaded by the shell and called on the shell's user-interface thread. Among its
 * arguments is the connection handle: the shell's database connection as decimal text ("1").
 * Plug-ins run their statements on that connection, so they see the same database the shell
 * works on, and they must not disconnect or free it.
 *
 * Texts handed across are NUL-terminated GBK strings.
 *
 * Libraries are named the Windows way ("sales.dll"); the shell loads "sales.dll" when such a
 * file exists in its folder and otherwise "sales.so". Export names are the UTF-8 texts the
 * database names (ATRIUM_EXPORT intptr_t 数据备份恢复(...)).
 */
#ifndef ATRIUM_SDK_H
#define ATRIUM_SDK_H

#include <stdint.h>

#ifdef __cplusplus
#define ATRIUM_EXPORT extern "C" __attribute__((visibility("default")))
extern "C" {
#else
#define ATRIUM_EXPORT __attribute__((visibility("default")))
#endif

/*
 * The entry of a plug-in or product library (the shape of a window procedure):
 *   window  the native id of the shell's main window; QWidget::find((WId)window) gives the
 *           widget to parent dialogs on (0 when there is no window yet)
 *   a       the decimal connection handle ("" when the shell has none)
 *   b, c    the module's third and fourth argument ("" for product libraries)
 * The texts belong to the shell and are freed when the entry returns; copy what you keep.
 * The call is synchronous; the library is unloaded right after it returns.
 */
typedef intptr_t (*atrium_entry_fn)(intptr_t window, const char* a, const char* b, const char* c);

/*
 * The login export of the login library: asks for and verifies the user, writes the user's
 * record (lib/userinfo.dat) and returns non-zero when a user has logged in, 0 when the login
 * was refused or cancelled. The shell passes the address of its connection handle, which is 0
 * at that moment; what the export stores there is ignored.
 */
typedef int32_t (*atrium_login_fn)(int32_t* connectionHandle);

/* An export without arguments and without a result (EndKavelChat). */
typedef void (*atrium_notify_fn)(void);

/*
 * Functions of the shell. They are exported by the shell's executable; a library that must
 * also load into other hosts looks them up with dlsym(RTLD_DEFAULT, "...") instead of linking
 * them, and treats a missing function like a NULL result.
 */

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

/*
 * The installation folder the shell works in (a UTF-8 path without a trailing "/"): where lib/,
 * the INI files and the libraries are. Owned by the shell; valid while the library is loaded.
 */
const char* atrium_installation_directory(void);

#ifdef __cplusplus
}
#endif

#endif /* ATRIUM_SDK_H */

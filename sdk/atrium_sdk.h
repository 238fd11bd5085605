/*
 * Atrium SDK: what the shell offers to plug-in and product libraries.
 *
 * A library is loaded by the shell and called on the shell's user-interface thread. Among its
 * arguments is the connection handle: the shell's database connection as decimal text ("1").
 * Plug-ins run their statements on that connection, so they see the same database the shell
 * works on, and they must not disconnect or free it.
 *
 * Texts. Everything handed across is a NUL-terminated GBK (code page 936) byte string. The
 * texts belong to the shell and are valid only while the call lasts: copy what you keep.
 *
 * Statements. The shell talks to its driver through the ANSI ODBC API (SQLExecDirect,
 * SQLGetData with SQL_C_CHAR, ...) and its database holds GBK text: send statements as GBK
 * bytes through the same ANSI functions, never through the wide (...W) ones, and expect GBK in
 * the fields you read back. Table and column names are put in [brackets]; a text value between
 * single quotes has every ' doubled; atrium_driver_statement() turns the brackets into what the
 * driver of the connection reads. A name that comes from an argument is checked against the
 * driver's catalog (SQLTables) before it stands in a statement.
 *
 * Libraries. A library is named the Windows way in the database ("plugins\sales.dll"),
 * relative to the shell's folder: the shell loads "plugins/sales.dll" when such a file exists
 * and otherwise "plugins/sales.so". A name with an absolute path or a ".." part is never
 * loaded. Export names are the UTF-8 texts the database names (ATRIUM_EXPORT intptr_t
 * 打开(...)); GCC accepts them as identifiers. The library is loaded for one call of its entry
 * and unloaded when the entry returns, so keep no state between calls.
 *
 * Windows. C++/Qt plug-ins get the shell's main window, to parent their dialogs on, with
 * atrium_main_window() of atrium_sdk_qt.h (QWidget::find((WId)window)). Show dialogs modally
 * (QDialog::exec): the entry must not return while its windows are open.
 *
 * sdk/README.md has a guide with a complete example.
 */
#ifndef ATRIUM_SDK_H
#define ATRIUM_SDK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ATRIUM_EXPORT extern "C" __attribute__((visibility("default")))
extern "C" {
#else
#define ATRIUM_EXPORT __attribute__((visibility("default")))
#endif

/*
 * The entry of a plug-in or product library, with the shape and the calling convention of a
 * window procedure: four machine-word arguments, one machine-word result, the platform's C
 * calling convention. Export it with ATRIUM_EXPORT under the name of 函数名称:
 *   ATRIUM_EXPORT intptr_t 打开(intptr_t window, const char* a, const char* b, const char* c);
 * Arguments:
 *   window  the native id of the shell's main window; QWidget::find((WId)window) gives the
 *           widget to parent dialogs on (atrium_main_window() of atrium_sdk_qt.h does it
 *           safely); 0 when there is no window yet
 *   a       the decimal connection handle ("" when the shell has none)
 *   b, c    the module's third and fourth argument (第三参数 and 第四参数 of system_kavelno,
 *           or what the caller put in their place: a form's name, a report's ID; "" for product
 *           libraries)
 * All three are NUL-terminated GBK texts, never NULL. They belong to the shell and are freed
 * when the entry returns; copy what you keep. The call is synchronous; the library is unloaded
 * right after it returns. The shell does not use the result of a module's entry.
 */
typedef intptr_t (*atrium_entry_fn)(intptr_t window, const char* a, const char* b, const char* c);

/*
 * The login export of the login library: asks for and verifies the user, writes the user file
 * (lib/userinfo.dat) and returns non-zero when a user has logged in, 0 when the login
 * was refused or cancelled. The shell passes the address of its connection handle, which is 0
 * at that moment; what the export stores there is ignored.
 */
typedef int32_t (*atrium_login_fn)(int32_t* connectionHandle);

/* An export without arguments and without a result (EndKavelChat). */
typedef void (*atrium_notify_fn)(void);

/*
 * The immediate reminder pop-up (提醒实时弹窗 of reminwin): called with the connection handle
 * as a number while the user has due unread reminders, at start-up and at every refresh. It
 * must return at once; a library whose window outlives the call keeps itself loaded.
 */
typedef intptr_t (*atrium_popup_fn)(int32_t connectionHandle);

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
 * `gbkStatement` (a GBK statement with its names in [brackets]) as the driver of
 * `odbcConnection` (from atrium_odbc_connection) reads it: on MySQL/MariaDB and PostgreSQL every
 * [name] outside a '...' literal becomes `name` or "name"; on drivers that read brackets
 * (SQLite, SQL Server, Access) the text is unchanged. Send the result with SQLExecDirect. The
 * result belongs to the shell and stays valid until the next call on the same thread.
 */
const char* atrium_driver_statement(void* odbcConnection, const char* gbkStatement);

/*
 * The installation folder the shell works in (a UTF-8 path without a trailing "/"): where lib/,
 * the INI files and the libraries are. Owned by the shell; valid while the library is loaded.
 */
const char* atrium_installation_directory(void);

/*
 * The key of a sealed file (lib\*.dat) from the shell's cache: the 32-byte key
 * Argon2id derives from `password` (`passwordLength` bytes) with the file's 16-byte `salt` and
 * its limits (operations, memory in KiB, as its header holds them), written to `key`. The shell
 * derives each key once per process, so a component reading the files the shell reads pays
 * nothing for them. 0 on success; -1 when an argument is NULL, the limits are outside what a
 * sealed file may ask for, or the derivation failed (out of memory).
 */
int atrium_sealed_file_key(const char* password, size_t passwordLength, const unsigned char* salt,
                           uint32_t opsLimit, uint32_t memLimitKiB, unsigned char* key);

#ifdef __cplusplus
}
#endif

#endif /* ATRIUM_SDK_H */

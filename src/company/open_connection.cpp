/*
 * Builds the connection strings for the configured database kind and opens the company database
 * with the first one the driver accepts. openConnection reads the file through
 * cipheredValuesOrFail and chooses the signing-in person. It then checks wire encryption on the
 * open connection and on every reopen, and records the opened string as value 1 through
 * storeConnectionString. That write reads the file again and replaces only value 1, keeping the
 * other values exactly as ciphered. A failure to read or rewrite the file ends the program with
 * one of the coded messages below.
 */
#include "company/open_connection.h"

#include "company/connection_options.h"
#include "company/server_login.h"
#include "company/wire_encryption.h"
#include "config/failure.h"
#include "config/process_state.h"
#include "config/refused_link.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "platform/program_dir.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;

constexpr char kOpenFailed[] = "文件系统错误，请关闭后运行！错误代码：CONNO";
constexpr char kReadFailedOnOpen[] = "文件系统错误，请关闭后运行！错误代码：CONND";
constexpr char kReadFailed[] = "文件系统错误，请关闭后运行！错误代码：CONNR";
constexpr char kWriteFailed[] = "系统关键文件错误，请与技术人员联系！CONNW";

// Value 3 as a file: as given when a file exists there, else under data/ of the program
// directory. A folder is no file.
std::optional<std::string> resolveDatabaseFile(const std::string& value,
                                               const fs::path& programDir) {
    // An empty value never names a file, so it is not looked for under data/.
    if (value.empty()) return std::nullopt;
    std::error_code ec;
    if (fs::is_regular_file(value, ec)) return value;
    fs::path underData = programPath(programDir, "\\data\\" + value);
    if (fs::is_regular_file(underData, ec)) return underData.string();
    return std::nullopt;
}

// The file's folder with its separator kept; a file name without a folder gives "".
std::string folderOf(const std::string& file) {
    // For example, "C:\db\a.dbf" gives "C:\db\", while "a.dbf" gives "".
    size_t cut = file.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
}

// The stored values of the settings file, or the end of the program with the given message
// for a file that cannot be read.
std::vector<std::string> cipheredValuesOrFail(const fs::path& programDir, const char* readFailure) {
    ConnectionFileRead file = readConnectionFile(programDir);
    // The link is reported here, before failFatally, because failFatally ends the program.
    if (file.status != SealedFileStatus::Ok) reportRefusedLink();
    // An open failure always uses the CONNO message, whatever readFailure the caller passed.
    if (file.status == SealedFileStatus::OpenFailed) failFatally(kOpenFailed);
    if (file.status != SealedFileStatus::Ok) failFatally(readFailure);
    return std::move(file.ciphered);
}

}  // namespace

bool signsInPersons(const ConnectionSettings& settings) {
    return kindSignsInPersons(databaseKind(settings.kindText)) &&
           parseConnectionOptions(settings.options).signIn == SignInMode::Person;
}

std::optional<std::vector<std::string>> connectionStringsFor(const ConnectionSettings& settings,
                                                             const fs::path& programDir,
                                                             const SignIn* person) {
    // Values that hold ";", "{" or "}" are braced, so none can add keywords of its own.
    ConnectionSettings s = settings;
    // In person mode, the settings' user and password are replaced by the person's server login
    // and password on the copy s. Without a person account, no string can be built.
    if (signsInPersons(settings)) {
        if (person == nullptr || person->account.empty()) return std::nullopt;
        s.user = serverLoginFor(settings.database, person->account);
        s.password = person->password;
    }
    for (std::string* value : {&s.server, &s.user, &s.password, &s.port})
        *value = connectionStringValue(*value);
    // Kind 4 holds a whole connection string that is used as is, so it is not braced.
    if (databaseKind(s.kindText) != 4) s.database = connectionStringValue(s.database);
    const std::string tail = ";UID=" + s.user + ";PWD=" + s.password + ";PORT=" + s.port + ";";
    const std::string tls =
        tlsConnectionKeywords(databaseKind(s.kindText), parseConnectionOptions(settings.options));
    switch (databaseKind(s.kindText)) {
        case 1:
            return {{"DRIVER={SQL Server};SERVER=" + s.server + ";DATABASE=" + s.database + tail}};
        case 2:
            return {{"DRIVER={Microsoft ODBC for Oracle};SERVER=" + s.server +
                     ";DATABASE=" + s.database + tail}};
        case 3:
            return {{"DRIVER={IBM DB2 ODBC DRIVER};HOSTNAME=" + s.server +
                     ";DATABASE=" + s.database + ";PROTOCOL=TCPIP" + tail}};
        case 4:
            return {{s.database}};
        case 5: {
            // The raw settings.database, not the braced copy, is resolved as a path.
            auto file = resolveDatabaseFile(settings.database, programDir);
            if (!file) return std::nullopt;
            return {{"ODBC;DBQ=" + connectionStringValue(*file) +
                     ";Driver={Microsoft Access Driver (*.mdb)};Pwd=" + s.password + ";"}};
        }
        // Three forms are tried in order: two dBASE drivers on the file's folder, then Visual
        // FoxPro on the file itself.
        case 6: {
            auto file = resolveDatabaseFile(settings.database, programDir);
            if (!file) return std::nullopt;
            const std::string folder = connectionStringValue(folderOf(*file)),
                              pwd = ";Pwd=" + s.password + ";";
            return {
                {"ODBC;DBQ=" + folder + ";Driver={Microsoft dBASE Driver (*.dbf)}" + pwd,
                 "ODBC;DefaultDir=" + folder + ";DRIVER=Driver do Microsoft dBase (*.dbf)" + pwd,
                 "Driver={Microsoft Visual FoxPro Driver};SourceType=DBF;SourceDB=" +
                     connectionStringValue(*file) + ";Exclusive=No;Collate=Machine;NULL=NO" + pwd}};
        }
        case 7: {
            const std::string rest = ";DATABASE=" + s.database + ";SERVER=" + s.server +
                                     ";PORT=" + s.port + ";UID=" + s.user + ";PWD=" + s.password +
                                     ";" + tls;
            return {{"DRIVER={PostgreSQL ANSI}" + rest, "DRIVER={PostgreSQL Unicode}" + rest}};
        }
        // Kind 0 lands here, along with every text that databaseKind maps to 0.
        default:
            return {{"DRIVER={MySQL ODBC 3.51 Driver};SERVER=" + s.server +
                     ";DATABASE=" + s.database + tail + tls}};
    }
}

std::string connectionFileMessage(SealedFileStatus status) {
    if (status == SealedFileStatus::Ok) return {};
    // Any status other than OpenFailed, that is a read failure, gives CONND.
    return status == SealedFileStatus::OpenFailed ? kOpenFailed : kReadFailedOnOpen;
}

bool openConnection(DbConnection& connection, const fs::path& programDir, const SignIn* person) {
    auto settings =
        decipherConnectionSettings(programDir, cipheredValuesOrFail(programDir, kReadFailedOnOpen));
    // An explicit person wins; otherwise the person the process holds is used, if there is one.
    if (person == nullptr && processState().signIn) person = &*processState().signIn;
    auto forms = connectionStringsFor(settings, programDir, person);
    if (!forms) return false;
    // openFirstOf returns the index of the form that opened. That index picks the same form again
    // below and in the reopen source.
    const std::optional<size_t> opened = connection.openFirstOf(*forms, signsInPersons(settings));
    if (!opened) return false;
    const int kind = databaseKind(settings.kindText);
    const ConnectionOptions options = parseConnectionOptions(settings.options);
    // A connection whose encryption does not match the options counts as not opened.
    if (!keepsWireEncryption(connection, kind, options)) return false;
    // A connection made again after the server went away must be as encrypted as this one.
    connection.setReopenCheck(
        [kind, options](DbConnection& again) { return keepsWireEncryption(again, kind, options); });
    // A person's password stays in memory: the file keeps the string without it.
    std::string stored = (*forms)[*opened];
    if (signsInPersons(settings)) {
        const SignIn withoutPassword(person->account, "");
        // The same form is rebuilt with an empty password, so value 1 never holds the person's
        // password. The build cannot come back empty here, because the same settings and account
        // have just produced these forms.
        stored = (*connectionStringsFor(settings, programDir, &withoutPassword))[*opened];
        // Connecting again after a lost connection takes the person's password as the process
        // holds it then: it may have been changed meanwhile.
        connection.setReopenSource([programDir, form = *opened]() -> std::string {
            const ConnectionFileRead file = readConnectionFile(programDir);
            // An empty string is returned when the file or the process's person is unavailable.
            if (file.status != SealedFileStatus::Ok || !processState().signIn) return "";
            const auto again =
                connectionStringsFor(decipherConnectionSettings(programDir, file.ciphered),
                                     programDir, &*processState().signIn);
            // The index is checked because the settings may have changed since, giving fewer
            // forms.
            return again && form < again->size() ? (*again)[form] : "";
        });
    }
    storeConnectionString(programDir, stored);
    return true;
}

ConnectionSettings readConnectionSettings(const fs::path& programDir) {
    return decipherConnectionSettings(programDir, cipheredValuesOrFail(programDir, kReadFailed));
}

// The file is rewritten whole and atomically: a crash in between leaves the old settings.
void storeConnectionString(const fs::path& programDir, const std::string& connectionString) {
    std::vector<std::string> values = cipheredValuesOrFail(programDir, kReadFailed);
    // values[0] exists because cipheredValuesOrFail only returns after a read that checked at
    // least seven values.
    values[0] = hexRc4Encrypt(connectionString, settingsFor(programDir).storageKey);
    if (!storeCipheredConnectionFile(programDir, values)) failFatally(kWriteFailed);
}

}  // namespace atrium

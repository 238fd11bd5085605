/*
 * Builds the lines of the installation health report, each a CheckLine with a level and advice on
 * what to do. Most checks are plain judgements on values the caller has already gathered. The
 * others look at the files, drivers and locks on this workstation. Where a file is about to be
 * opened, its kind is checked first, so a FIFO, device or folder is reported rather than opened.
 * Nothing is changed except a probe file that folderWritable creates and removes at once.
 */
#include "doctor_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "company/connection_settings.h"
#include "company/error_log.h"
#include "config/installation_files.h"
#include "config/settings.h"
#include "db/odbc_drivers.h"
#include "file_kind.h"
#include "platform/program_dir.h"
#include "platform/single_instance.h"
#include "platform/table_file.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

CheckLine ok(std::string text) {
    return {CheckLevel::Ok, std::move(text)};
}
CheckLine warning(std::string text) {
    return {CheckLevel::Warning, std::move(text)};
}
CheckLine error(std::string text) {
    return {CheckLevel::Error, std::move(text)};
}

// Lists at most `most` names and then gives the full count. For example, 10 names with most=8
// gives the first eight joined by ", ", followed by ", ... (10 in all)".
std::string joined(const std::vector<std::string>& names, size_t most = 8) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < most; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > most) text += ", ... (" + std::to_string(names.size()) + " in all)";
    return text;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts the year from March, so January and February belong to the year before and the leap
    // day falls at the end of the counted year. Traced for 1970-01-01: y becomes 1969, era 4, yoe
    // 369, doy 306, doe 135080; 4*146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Floors the division for negative years so that each era spans 400 whole years. With plain
    // truncation, -1 would land in era 0 instead of era -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Turns the month into a March-based index, where March is 0 and February 11. (153*mp+2)/5
    // gives the days before that month; for January, mp=10 gives 1532/5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

long long secondsOf(const DateTime& t) {
    // Assumes the fields are plain calendar values with no time zone. Only differences between two
    // such values are used, so a shared offset cancels out.
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// A file can be made in the folder (and removed again): the shell rewrites its files by
// writing a new one beside them.
bool folderWritable(const fs::path& folder) {
    // Including the process id keeps two doctors running at once from colliding on the same probe
    // name.
    const fs::path probe = folder / (".atrium-doctor-" + std::to_string(getpid()));
    // O_EXCL makes the open fail rather than reuse a file that already has the probe's name. A
    // folder is therefore judged writable only when a new file can really be created in it.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The folder a rewrite of `file` lands in: that of the regular file a link points to (an
// installed workstation links its settings files in from the folder its users may write),
// otherwise the file's own.
fs::path folderOfRewrite(const fs::path& file) {
    std::error_code ec;
    // When the file is not a link, or its status cannot be read, the rewrite lands in the file's
    // own folder.
    if (!fs::is_symlink(file, ec)) return file.parent_path();
    // Resolves the whole chain of links. If resolving fails, the link's own folder is used
    // instead.
    const fs::path target = fs::weakly_canonical(file, ec);
    return ec ? file.parent_path() : target.parent_path();
}

bool fileWritable(const fs::path& file) {
    // O_APPEND without O_TRUNC tests write permission while leaving the file's contents untouched.
    // Callers rule out FIFOs first, because such an open could block.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The server is this workstation itself: its traffic never crosses a network.
bool loopbackServer(const std::string& server) {
    // An empty server name counts as local. rfind(...,0)==0 is a prefix test, so any address
    // starting "127." matches.
    return server.empty() || server == "localhost" || server.rfind("127.", 0) == 0 ||
           server == "::1" || server == "[::1]";
}

}  // namespace

std::string checkLineText(const CheckLine& line) {
    // Each word is padded to eight characters so that the texts line up in a column.
    const char* word = line.level == CheckLevel::Ok        ? "ok      "
                       : line.level == CheckLevel::Warning ? "warning "
                                                           : "error   ";
    return word + line.text + "\n";
}

CheckLine checkOdbcDrivers(const std::vector<std::string>& connectionStrings) {
    std::vector<std::string> named;
    // Wraps each name in quotes. A size of 2 means the driver name was empty, so it is skipped.
    // Duplicates are kept out so that each driver is listed once.
    for (const std::string& s : connectionStrings)
        if (std::string name = "\"" + driverNameOf(s) + "\"";
            name.size() > 2 && std::find(named.begin(), named.end(), name) == named.end())
            named.push_back(name);
    std::vector<std::string> missing = missingOdbcDrivers(connectionStrings);
    for (std::string& name : missing) name = "\"" + name + "\"";
    // Treats "as many missing as named" as meaning no named driver is registered, which is an
    // error. Only some missing is a warning.
    if (!missing.empty() && missing.size() == named.size())
        return error("ODBC drivers: none of " + joined(missing) +
                     " is registered (odbcinst -q -d lists the registered ones): install the "
                     "driver package of the database kind (libsqliteodbc, odbc-postgresql, "
                     "odbc-mariadb)");
    if (!missing.empty())
        return warning("ODBC drivers: " + joined(missing) +
                       " not registered; the shell uses the other forms of the database kind");
    return ok("ODBC drivers: " + (named.empty() ? std::string("none named") : joined(named)) +
              " registered");
}

CheckLine checkInstallationFiles(const fs::path& dir) {
    std::vector<std::string> irregular, unreadable;
    // The two settings files are only checked for their kind here. Their contents are not read by
    // this check.
    for (const fs::path& file : {settingsFile(dir), connectionSettingsPath(dir)})
        if (std::string kind = irregularFileKind(file); !kind.empty())
            irregular.push_back(file.filename().string() + " is " + kind);
    for (const InstallationFileSpec* spec :
         {&systemInfoSpec(), &userInfoSpec(), &panelImagesSpec()}) {
        const std::string name = std::string(spec->relativeName).substr(5);  // "\lib\x.dat"
        // A file of the wrong kind is never passed to loadInstallationFile, so nothing blocks on a
        // FIFO or device.
        if (std::string kind = irregularFileKind(programPath(dir, spec->relativeName));
            !kind.empty())
            irregular.push_back(name + " is " + kind);
        else if (loadInstallationFile(dir, *spec).status != SealedFileStatus::Ok)
            unreadable.push_back(name);
    }
    // Files of the wrong kind are reported before unreadable ones, and both are reported before
    // the account warning, so the line names the most serious problem found.
    if (!irregular.empty())
        return error("records: " + joined(irregular) +
                     ", not a regular file: restore the file from a backup");
    // Connect.dat is read only after the kind checks have passed.
    if (readConnectionFile(dir).status != SealedFileStatus::Ok) unreadable.push_back("Connect.dat");
    if (!unreadable.empty())
        return error("records: lib/" + joined(unreadable) +
                     " cannot be read (missing, damaged, another RecordPassword in atrium.ini, "
                     "or no read permission for this user): restore lib/ from a backup; "
                     "atrium-admin connect writes Connect.dat anew");
    // Reached only when all the records read, so this is a warning, not an error.
    if (settingsFor(dir).adminAccountRejected)
        return warning(
            "records: readable; AdminAccount in atrium.ini is no account name, the "
            "built-in administrator " +
            defaultSettings().adminAccount + " applies: correct atrium.ini");
    return ok("records: lib/Connect.dat, systeminfo.dat, userinfo.dat, images.dat readable");
}

CheckLine checkTables(const std::vector<std::string>& missing) {
    if (missing.empty()) return ok("company tables: all present");
    return error("company tables: " + joined(missing) +
                 " missing: restore the company database from a backup (atrium-admin init "
                 "makes a new, empty one)");
}

CheckLine checkIndexes(const std::vector<std::string>& missing, const fs::path& dir) {
    if (missing.empty()) return ok("indexes: all present");
    return warning("indexes: " + joined(missing) +
                   " missing (statements read whole tables): run "
                   "atrium-admin tune " +
                   dir.string());
}

CheckLine checkWorkstationAddress(const std::string& address, const std::string& hostName) {
    // Only IPv4 addresses starting "127." count here. A workstation whose host name resolves to
    // loopback shares that address with every other such workstation.
    if (address.rfind("127.", 0) == 0)
        return warning("workstation address: " + address + " (host name " + hostName +
                       "), a loopback address every such workstation shares, so the duplicate-"
                       "login guard cannot tell them apart: map the host name to this "
                       "workstation's network address in DNS or /etc/hosts");
    return ok("workstation address: " + address + " (host name " + hostName + ")");
}

long long secondsBetween(const DateTime& workstation, const DateTime& server) {
    // Positive when the server's clock is ahead. For example, a server at 12:00:30 and a
    // workstation at 12:00:00 give 30.
    return secondsOf(server) - secondsOf(workstation);
}

CheckLine checkClock(const std::optional<DateTime>& server, const DateTime& workstation) {
    // Both a missing answer and the kUnreadableDateTime marker mean no usable server time was
    // read.
    if (!server || *server == kUnreadableDateTime)
        return warning("clock: the database does not answer \"select now()\"");
    const long long difference = secondsBetween(workstation, *server);
    // Reports the absolute value together with its direction. For example, -75 gives "75 s behind
    // this workstation", and because 75 > 60 this becomes a warning; exactly 60 s is still ok.
    const std::string text = "clock: the server is " + std::to_string(std::llabs(difference)) +
                             " s " + (difference < 0 ? "behind" : "ahead of") + " this workstation";
    // Reminders fall due and online records age by the server's clock, dates shown by this one.
    if (std::llabs(difference) > 60)
        return warning(text + ": synchronise both clocks (NTP, e.g. systemd-timesyncd)");
    return ok(text);
}

CheckLine checkWriteAccess(const fs::path& dir, const std::optional<fs::path>& embeddedDatabase) {
    std::vector<std::string> denied;
    std::error_code ec;
    // The shell rewrites the settings files beside itself, and everything else below lib/.
    std::vector<fs::path> folders;
    // Both settings files may resolve to the same folder, so duplicate folders are dropped and
    // each folder is probed once.
    for (const char* name : {"sysset.ini", "systeminfo.ini"}) {
        const fs::path folder = folderOfRewrite(dir / name);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    folders.push_back(dir / "lib");
    // Recent/ is probed only when it already exists as a folder.
    if (fs::is_directory(dir / "Recent", ec)) folders.push_back(dir / "Recent");
    if (embeddedDatabase) folders.push_back(embeddedDatabase->parent_path());
    for (const fs::path& folder : folders)
        if (!folderWritable(folder)) denied.push_back(folder.string() + "/");
    std::vector<fs::path> files = {errorLogPath(dir)};
    if (embeddedDatabase) files.push_back(*embeddedDatabase);
    std::vector<std::string> irregular;
    // The error log, and the embedded database when there is one, are checked for their kind
    // before any open.
    for (const fs::path& file : files)
        if (std::string problem = irregularFileProblem(file); !problem.empty())
            irregular.push_back(problem);  // opened for writing, a FIFO waits for a reader
        else if (fs::exists(file, ec) && !fileWritable(file))
            denied.push_back(file.string());
    // Wrong-kind files come first, then denied access, then the missing-log warning. Only the
    // first of these that applies is reported.
    if (!irregular.empty())
        return error("write access: " + joined(irregular) +
                     ": the shell cannot write it; restore the file from a backup");
    if (!denied.empty())
        return error("write access: this user cannot write " + joined(denied) +
                     " (settings, error log, module lists, picture caches go there): give the "
                     "users of the shell write access (the group of the installation)");
    if (!fs::exists(errorLogPath(dir), ec))
        return warning(
            "write access: ok, but lib/errorlog.dat is missing, so the shell's "
            "failures are not recorded: restore it from a backup of lib/");
    return ok("write access: the folders and files the shell writes are writable");
}

std::optional<CheckLine> checkErrorLog(const fs::path& dir) {
    const fs::path file = errorLogPath(dir);
    std::error_code ec;
    // A missing log is left to checkWriteAccess, which warns of it, so this check returns nothing.
    if (!fs::exists(file, ec)) return std::nullopt;
    if (std::string problem = irregularFileProblem(file); !problem.empty())
        return error("error log: " + problem +
                     ": the shell's failures cannot be recorded; restore lib/errorlog.dat from a "
                     "backup of lib/");
    TableFile log;
    // The file kind has already been checked, so TableFile::open never meets a FIFO or device.
    if (!log.open(file))
        return error("error log: " + file.string() +
                     " is no error log that can be read (damaged): the shell's failures are "
                     "not recorded and atrium-admin log cannot show them; restore "
                     "lib/errorlog.dat from a backup of lib/");
    return ok("error log: lib/errorlog.dat readable");
}

CheckLine checkWireEncryption(const std::string& server, const ConnectionOptions& options,
                              const std::optional<WireEncryption>& wire) {
    const std::string mode = std::string(" (tls=") + tlsModeName(options.tls) + ")";
    // With no answer about encryption, only the configured mode can be shown.
    if (!wire)
        return warning("encryption: the server does not say whether the connection is encrypted" +
                       mode);
    if (!wire->encrypted) {
        // The settings asked for TLS but the connection is plain, so it is an error whatever the
        // host.
        if (options.tls != TlsMode::Off)
            return error("encryption: the connection is not encrypted" + mode +
                         ", so the server's certificate is not verified either: turn TLS on at "
                         "the server");
        // A plain connection to another host is a warning. A plain connection to loopback or an
        // empty host name is ok.
        if (!loopbackServer(server))
            return warning("encryption: the connection to " + server +
                           " is not encrypted: passwords and company data cross the network in "
                           "the clear; turn TLS on at the server and run atrium-admin connect "
                           "... --tls verify-full --ca FILE");
        return ok("encryption: not encrypted; the server is on this workstation (" + server + ")");
    }
    const std::string encrypted = "encryption: encrypted (" + wire->detail + ")";
    // Only verify-full counts as verified. Any other mode that ends up encrypted is still ok, but
    // the line suggests verify-full.
    if (options.tls == TlsMode::VerifyFull)
        return ok(encrypted + ", the server's certificate verified against " + options.caFile +
                  " and its name against " + server);
    return ok(encrypted + ", the server's certificate not verified" + mode +
              ": --tls verify-full --ca FILE verifies it");
}

std::optional<CheckLine> checkCaFile(const ConnectionOptions& options) {
    // Only verify-full reads the CA file, so every other mode gives nothing.
    if (options.tls != TlsMode::VerifyFull) return std::nullopt;
    // O_NONBLOCK keeps the open from waiting when the path names a FIFO. A successful open gives
    // nothing, so only a failure produces a line.
    const int fd = ::open(options.caFile.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    return error("encryption: this user cannot read the certificate authority file " +
                 options.caFile +
                 " (tls=verify-full), so no connection can be verified: make it readable by "
                 "every user of the shell (mode 0644), or name another with atrium-admin "
                 "connect ... --ca FILE");
}

CheckLine checkInstanceLock(const std::string& name) {
    // A held lock is only a warning, because it may simply be the user's own shell that is
    // running.
    if (instanceIsRunning(name))
        return warning("single instance: " + instanceLockPath(name) +
                       " is held: a shell of this user runs on this workstation, and another "
                       "start is refused until it ends");
    return ok("single instance: the lock " + instanceLockPath(name) + " is free");
}

}  // namespace atrium::admin

// atrium-admin: prepares and inspects Atrium installations.
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <optional>

#include "args.h"
#include "commands.h"
#include "company/row_ops.h"
#include "config/failure.h"
#include "config/process_state.h"
#include "config/program_end.h"
#include "open_installation.h"
#include "platform/program_dir.h"

namespace {

// Printed to standard output with exit 0 when help is asked for. It goes to standard error with
// exit 2 when there is no command, an unknown command or a UsageError.
const char kUsage[] =
    "usage: atrium-admin COMMAND [ARGUMENTS]\n"
    "\n"
    "commands:\n"
    "  encrypt [--key K] TEXT       print TEXT enciphered with the hex-RC4 cipher (default key:\n"
    "                               the storage key setting)\n"
    "  decrypt [--key K] CIPHER     print the plain text of a hex-RC4 cipher text\n"
    "  record write FILE VALUE...   write an encrypted record file; each VALUE is text:STRING,\n"
    "                               bytes:@PATH (a file's content) or bytes:HEX\n"
    "  record read FILE             print the values of an encrypted record file\n"
    "                               (both take --password P; default: the record password "
    "setting)\n"
    "  connect DIR --kind N [--server S] [--database D] [--user U] [--password P] [--port N]\n"
    "       [--tls require|verify-full [--ca FILE]] [--sign-in person|shared]\n"
    "                               write DIR/lib/Connect.dat; --sign-in person (kinds 7 and\n"
    "                               0, without --user and --password): every person signs in\n"
    "                               to the server as themselves; --tls (kinds 7 and 0): the\n"
    "                               connection must be encrypted (require), and the server's\n"
    "                               certificate and name verified against the certificate\n"
    "                               authority in FILE (verify-full; FILE must be readable by\n"
    "                               every user of the shell)\n"
    "  show DIR                     print the installation files and settings of an\n"
    "                               installation (passwords masked)\n"
    "  check DIR                    open the installation's database as the shell does and\n"
    "                               store the connection string that opened it\n"
    "  demo [--force] DIR           create a demo installation in DIR on the embedded SQLite\n"
    "                               database\n"
    "  demo [--force] DIR --kind 7|0 --server HOST --port N --database NAME --user U\n"
    "       --password P [--tls ...]\n"
    "                               the same demo on a PostgreSQL (7) or MySQL/MariaDB (0)\n"
    "                               server; a database holding tables is emptied only with\n"
    "                               --force\n"
    "  sql DIR STATEMENT            run one statement on the installation's database; a query\n"
    "                               prints one line per row, fields separated by tabs\n"
    "  passwd DIR ACCOUNT PASSWORD  set the login password of an account (stored as a salted\n"
    "                               hash); PASSWORD \"-\" reads it from standard input\n"
    "  init [--force] DIR [--company NAME]\n"
    "                               a new installation on an empty company database (embedded\n"
    "                               SQLite): the schema, the system rows and the built-in\n"
    "                               administrator, whose password is read from standard input\n"
    "  init [--force] DIR [--company NAME] --kind 7|0 --server HOST --port N --database NAME\n"
    "       --user U --password P [--tls require|verify-full [--ca FILE]]\n"
    "                               the same on a PostgreSQL (7) or MySQL/MariaDB (0) server\n"
    "                               (--tls as for connect); a database or folder already in\n"
    "                               use only with --force\n"
    "  init ... --kind 7|0 ... --sign-in person\n"
    "                               every person signs in to the server as themselves: the\n"
    "                               account given is the database's owner, used while init\n"
    "                               runs and stored nowhere; the administrator gets a server\n"
    "                               login, lib/Connect.dat holds no account\n"
    "  user list DIR                the accounts: role, state, whether a password is set\n"
    "  user add DIR ACCOUNT --role ROLE [--name NAME]\n"
    "                               a new account in the state \"正常\" (its password: passwd)\n"
    "  user lock|unlock DIR ACCOUNT lock an account (the login refuses it) or unlock it\n"
    "  user role DIR ACCOUNT ROLE   change an account's role policy\n"
    "  user remove DIR ACCOUNT      remove an account (not the built-in administrator)\n"
    "  log DIR [--since DATE]       the installation's error log, oldest first\n"
    "  doctor DIR                   check what this workstation needs to start the shell on\n"
    "                               the installation; one line per check (ok, warning,\n"
    "                               error and what to do); exit code 1 when one is an error\n"
    "  bench-install DIR --size S|M|L|XL [--main-modules N] [--modules N] [--reports N]\n"
    "                               a demo installation grown to a size of the start-up\n"
    "                               benchmark (L: 2,000 modules, 300 objects, 100 forms,\n"
    "                               10,000 reminders; XL four times L), with other numbers\n"
    "                               of main modules, modules or reports when given\n"
    "  secure DIR --passwords-out FILE|--passwords-in FILE --user OWNER --password PW\n"
    "                               convert a shared-account installation: every account a\n"
    "                               server login with a one-time password (written to a new\n"
    "                               FILE of mode 0600, or read from one: ACCOUNT<TAB>PASSWORD),\n"
    "                               the shared account's rights taken, lib/Connect.dat for\n"
    "                               person sign-in\n"
    "  tune DIR                     add the indexes the installation's company database lacks\n"
    "                               (any kind; rows untouched) and print each one added\n"
    "\n"
    "where every person signs in as themselves, commands that open the database sign in as an\n"
    "administrator: --as ACCOUNT (default: the built-in administrator), the password from\n"
    "ATRIUM_ADMIN_PASSWORD or asked at the terminal; user and passwd change the server logins too\n"
    "\n"
    "exit codes: 0 done, 1 failed (said on standard error), 2 wrong arguments\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace atrium::admin;
    // Each handler receives the arguments after the command name, with --as and its account
    // removed. Its int becomes main's exit code. The map's keys are the only commands accepted.
    const std::map<std::string, std::function<int(const std::vector<std::string>&)>> commands = {
        {"encrypt", cmdEncrypt}, {"decrypt", cmdDecrypt},
        {"record", cmdRecord},   {"connect", cmdConnect},
        {"show", cmdShow},       {"demo", cmdDemo},
        {"check", cmdCheck},     {"sql", cmdSql},
        {"passwd", cmdPasswd},   {"bench-install", cmdBenchInstall},
        {"tune", cmdTune},       {"init", cmdInit},
        {"user", cmdUser},       {"log", cmdLog},
        {"doctor", cmdDoctor},   {"secure", cmdSecure},
    };
    // Only the first argument is tested for help, so `atrium-admin demo --help` goes to the demo
    // command. This runs before ProcessState is built.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
        !std::strcmp(argv[1], "help")) {
        // Calling with no arguments at all is treated as a usage error: the text goes to stderr
        // and main returns 2. Asked-for help goes to stdout with 0.
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    // state lives until main returns, so it covers the command's whole run, including the
    // exception handlers below.
    atrium::ProcessState state(atrium::programDirectory());
    // The tool has no windows: failures that would be boxes in the shell are printed, titled
    // as the box would be.
    atrium::setFailureHandler([](const atrium::Failure& failure) {
        // A storage failure prints the fixed storage message and its detail. Any other failure
        // prints only when it carries text, under the title the shell's message box would show.
        // That title is built from the message kind, its title and the system title.
        if (failure.kind == atrium::Failure::Kind::Storage) {
            std::fprintf(stderr, "信息: %s\n%s\n", atrium::kStorageFailureMessage,
                         failure.detail.c_str());
        } else if (!failure.text.empty()) {
            const atrium::MessageStyle style =
                atrium::messageStyle(failure.messageKind, failure.kindTitle,
                                     atrium::processState().messages.systemTitle);
            std::fprintf(stderr, "%s: %s\n", style.title.c_str(), failure.text.c_str());
        }
        return false;
    });
    // Sets 1 as the fatal exit code, which the usage text gives as the code for a failure.
    atrium::setFatalExitCode(1);
    auto command = commands.find(argv[1]);
    // An unknown command is reported after the handler is installed but before any argument is
    // looked at; the usage text follows, and main returns 2.
    if (command == commands.end()) {
        std::fprintf(stderr, "atrium-admin: unknown command '%s'\n\n%s", argv[1], kUsage);
        return 2;
    }
    try {
        // --as ACCOUNT belongs to every command that signs in to the company server.
        std::vector<std::string> arguments(argv + 2, argv + argc);
        std::optional<std::string> administrator;
        // Only the first --as is taken out; a second one stays in the arguments for the command.
        // For example, `user list /srv/a --as boss` gives administrator "boss" and arguments
        // {"list", "/srv/a"}.
        for (size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != "--as") continue;
            // --as as the last argument, or followed by an empty string, is a usage error. Any
            // other following word, even one starting with "--", becomes the account.
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                throw UsageError("--as needs an ACCOUNT");
            administrator = arguments[i + 1];
            // Erases --as and its value together; the cast turns the size_t index into the
            // iterator's signed offset.
            arguments.erase(arguments.begin() + static_cast<long>(i),
                            arguments.begin() + static_cast<long>(i) + 2);
            break;
        }
        // Called for every command, with nullopt when --as is absent, so administratorSignIn falls
        // back to the installation's administrator account. argv[1] names the command in the
        // password prompt.
        chooseAdministrator(argv[1], administrator);
        return command->second(arguments);
    } catch (const atrium::ProgramEnd& end) {
        // ProgramEnd carries the exit code chosen where the program was ended, and main returns
        // that code unchanged.
        return end.exitCode;
    } catch (const UsageError& e) {
        // Caught before std::exception, so a UsageError always gets the usage text and exit 2,
        // whatever its base class.
        std::fprintf(stderr, "atrium-admin %s: %s\n\n%s", argv[1], e.what(), kUsage);
        return 2;
    } catch (const std::exception& e) {
        // Any other standard exception, such as the runtime_errors thrown while writing an
        // installation, is reported in one line with exit 1. Exceptions not derived from
        // std::exception are not caught here.
        std::fprintf(stderr, "atrium-admin %s: %s\n", argv[1], e.what());
        return 1;
    }
}

// Writes the seed corpus of every fuzz target with the system's own writers:
//   fuzz_seeds <folder>   makes <folder>/<target>/ with a few inputs each.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "company/connection_settings.h"
#include "config/ini_file.h"
#include "config/process_state.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "db/datetime.h"
#include "fuzz_file.h"
#include "platform/program_dir.h"
#include "platform/sealed_file.h"
#include "platform/table_file.h"

using namespace atrium;
namespace fs = std::filesystem;

namespace {

// A missing or unreadable file gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Seeds of one target under root/target; each add writes the next name, seed1, seed2 and so on, so
// seeds of one run never overwrite each other.
class Corpus {
  public:
    Corpus(fs::path root, const std::string& target) : dir_(std::move(root) / target) {
        fs::create_directories(dir_);
    }
    void add(std::string_view bytes) {
        fuzz::writeFile(dir_ / ("seed" + std::to_string(++count_)), bytes);
    }
    void addFile(const fs::path& path) { add(fileBytes(path)); }

  private:
    fs::path dir_;
    int count_ = 0;
};

// A plain text, a non-ASCII text and bytes made of zero bytes, so both value kinds and embedded
// zeros are seeded.
const std::vector<SealedValue> kSealedValues = {SealedValue::text("server"),
                                                SealedValue::text("公司"),
                                                SealedValue::bytes(std::string(3, '\0'))};

}  // namespace

int main(int argc, char** argv) {
    atrium::ProcessState state(atrium::programDirectory());
    // Exactly one argument, the output folder; anything else exits with 2.
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Scratch files are built here and the folder is removed at the end.
    const fs::path work = fuzz::fuzzFolder();

    Corpus sealed(root, "sealed_file_fuzz");
    auto sealedPath = work / "sealed.dat";
    // The sealed target gets a file with values, a file with none, and two bare payloads, so the
    // file reader and the value decoder both have seeds.
    writeSealedFile(sealedPath, kSealedValues, "fuzz");
    sealed.addFile(sealedPath);
    writeSealedFile(sealedPath, {}, "fuzz");
    sealed.addFile(sealedPath);
    sealed.add(encodeSealedValues(kSealedValues));
    sealed.add(encodeSealedValues({SealedValue::text("")}));

    Corpus connection(root, "connection_settings_fuzz");
    auto installation = work / "installation";
    fs::create_directories(installation / "lib");
    // A file-database connection, then a server connection whose password holds a semicolon and
    // braces.
    writeConnectionSettings(installation, {"DRIVER=SQLite3;DATABASE=data/company.db", "",
                                           "data/company.db", "", "", "", "5"});
    connection.addFile(connectionSettingsPath(installation));
    writeConnectionSettings(installation, {"", "127.0.0.1", "erp", "sa", "p;w{d}", "1433", "1"});
    connection.addFile(connectionSettingsPath(installation));
    const std::string& key = settingsFor(installation).storageKey;
    std::vector<SealedValue> ciphered;
    for (const char* v : {"", "server", "db", "user", "密码", "3306", "2"})
        ciphered.push_back(SealedValue::text(hexRc4Encrypt(v, key)));
    connection.add(encodeSealedValues(ciphered));

    Corpus tables(root, "table_file_fuzz");
    const std::vector<TableField> fields = {{"Name", TableFieldKind::Text, 20},
                                            {"Picture", TableFieldKind::Bytes, 0},
                                            {"Time", TableFieldKind::DateTime, 0}};
    // No password and "fuzz", the two passwords the table target tries.
    for (std::string_view password : {std::string_view(), std::string_view("fuzz")}) {
        auto path = work / (password.empty() ? "plain.dat" : "protected.dat");
        // Removed first so each table is made from no file.
        fs::remove(path);
        TableFile::create(path, fields, password);
        TableFile file;
        file.open(path, password);
        // The first record fills all three fields: non-ASCII text, the four bytes of a PNG
        // signature, a date-time; the second gives only the name.
        file.append({"模块", std::string("\x89PNG", 4), "2024-03-05 07:08:09"});
        file.append({"b"});
        file.close();
        tables.addFile(path);
    }

    Corpus ini(root, "ini_file_fuzz");
    auto iniPath = work / "atrium.ini";
    fs::remove(iniPath);
    writeIniValue(iniPath, "settings", "RecordPassword", "secret");
    writeIniValue(iniPath, "settings", "AdminAccount", "管理员");
    writeIniValue(iniPath, "Login", "User", "\"quoted\"");
    // Section and key first, as the target reads them: a text ends at a backslash and one more
    // character.
    ini.add(std::string("settings\\;RecordPassword\\;") + fileBytes(iniPath));
    // A byte order mark, a single-quoted value and a comment line.
    ini.add(std::string("Login\\;User\\;") + "\xEF\xBB\xBF[Login]\nUser = 'a'\n; note\n");

    Corpus rc4(root, "hex_rc4_fuzz");
    rc4.add(std::string("key\\;") + hexRc4Encrypt("连接字符串", "key"));
    // An empty key before the separator.
    rc4.add(std::string("\\;") + hexRc4EncryptBytes("plain", ""));

    Corpus dates(root, "datetime_fuzz");
    const DateTime sample{2024, 3, 5, 7, 8, 9};
    dates.add(formatDateTime(sample));
    dates.add(dateAfterDays(sample, 30));
    dates.add(formatDateTimeText(sample));
    // A leap day.
    dates.add(formatDateTimeText({2024, 2, 29, 0, 0, 0}));

    Corpus hex(root, "hex_bytes_fuzz");
    hex.add("89504E470D0A1A0A");
    // Odd length, so one character has no partner.
    hex.add("ffd8ffe0a");

    Corpus lists(root, "list_query_fuzz");
    lists.add(std::string("ID\\;") + "select * from list_tx where [类别]='a' limit 10 offset 5");
    lists.add(std::string("\\;") +
              "select [ID] from t where x in (select y from u limit 3) limit 2,8");
    lists.add(std::string("标题\\;") + "select a from t ORDER BY a LIMIT 4");

    Corpus tags(root, "control_tags_fuzz");
    tags.add("12A12线");
    // One past the largest long long, so the number reader meets overflow.
    tags.add("9223372036854775808x");
    tags.add("按钮");

    Corpus quotes(root, "identifier_quotes_fuzz");
    quotes.add(std::string("MySQL\\;`\\;") + "select [登陆名], t.[ID] from [t]]x] where a='[b]'");
    // The database name, the quote, then a statement with an unclosed bracket.
    quotes.add(std::string("PostgreSQL\\;\"\\;") + "select [a from b");
    fs::remove_all(work);
    return 0;
}

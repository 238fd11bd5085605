/*
 * Locates, reads and writes lib/Connect.dat, whose values are hex-RC4 texts under the storage key
 * inside a sealed file guarded by the record password. Reading returns the values still ciphered,
 * and decipherConnectionSettings turns them into a ConnectionSettings. storeCipheredConnectionFile
 * writes ciphered values back as given, so a caller can replace one value without deciphering the
 * rest. connectionSettingsRefusal explains whether a planted link or a group restriction keeps the
 * user from the file.
 */
#include "company/connection_settings.h"

#include <cmath>

#include "config/refused_link.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "platform/access_refusal.h"
#include "platform/program_dir.h"
#include "platform/trusted_links.h"
#include "text/number.h"

namespace atrium {

int databaseKind(const std::string& kindText) {
    double n = readNumber(kindText);
    // For example, "3" gives 3, while "3.5", "-1" and "8" all give 0.
    if (n != std::trunc(n) || n < 0 || n > 7) return 0;
    return static_cast<int>(n);
}

std::filesystem::path connectionSettingsPath(const std::filesystem::path& programDir) {
    return programPath(programDir, "\\lib\\Connect.dat");
}

std::string connectionSettingsRefusal(const std::filesystem::path& programDir) {
    const auto file = connectionSettingsPath(programDir);
    // A link another member put in its place is what keeps the user out, not the permissions.
    if (!reachFile(file))
        if (const std::optional<std::filesystem::path> link = takeRefusedLink())
            return refusedLinkText(*link);
    const auto refusal = readAccessRefusal(file);
    // When neither a planted link nor a group refusal applies, the empty text tells the caller
    // there is nothing to explain.
    if (!refusal) return "";
    return "您没有读取连接设置（" + file.string() + "）的权限：只有用户组 " + refusal->group +
           " 的成员可以使用本系统（" + refusal->folder.string() +
           " 拒绝访问）。请与管理员联系，把您的帐户加入该用户组。";
}

ConnectionFileRead readConnectionFile(const std::filesystem::path& programDir) {
    SealedFileRead r =
        readSealedFile(connectionSettingsPath(programDir), settingsFor(programDir).recordPassword);
    ConnectionFileRead result{r.status, {}};
    if (r.status != SealedFileStatus::Ok) return result;
    // Only a file of exactly eight values is read with its options; any other count is checked
    // against the seven-text layout.
    const size_t count = r.values.size() == 8 ? 8 : 7;
    if (!hasLayout(r.values, std::vector<SealedValue::Kind>(count, SealedValue::Kind::Text))) {
        result.status = SealedFileStatus::ReadFailed;
        return result;
    }
    // Only the first count values are kept, each moved out as its stored ciphered text.
    for (size_t i = 0; i < count; ++i) result.ciphered.push_back(std::move(r.values[i].data));
    return result;
}

ConnectionSettings decipherConnectionSettings(const std::filesystem::path& programDir,
                                              const std::vector<std::string>& ciphered) {
    const std::string& key = settingsFor(programDir).storageKey;
    auto plain = [&](size_t i) {
        // An index past the stored values deciphers to empty, so a seven-value file yields empty
        // options.
        return i < ciphered.size() ? hexRc4Decrypt(ciphered[i], key) : std::string();
    };
    return {plain(0), plain(1), plain(2), plain(3), plain(4), plain(5), plain(6), plain(7)};
}

bool writeConnectionSettings(const std::filesystem::path& programDir, const ConnectionSettings& s) {
    const std::string& key = settingsFor(programDir).storageKey;
    std::vector<SealedValue> values;
    for (const std::string* v : {&s.lastConnectionString, &s.server, &s.database, &s.user,
                                 &s.password, &s.port, &s.kindText})
        values.push_back(SealedValue::text(hexRc4Encrypt(*v, key)));
    // Empty options add no eighth value, so an installation with default options keeps a
    // seven-value file.
    if (!s.options.empty()) values.push_back(SealedValue::text(hexRc4Encrypt(s.options, key)));
    auto path = connectionSettingsPath(programDir);
    std::error_code ec;
    // The error_code overload keeps a failure here from throwing; writeSealedFile's result then
    // decides success.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (writeSealedFile(path, values, settingsFor(programDir).recordPassword)) return true;
    reportRefusedLink();
    return false;
}

bool storeCipheredConnectionFile(const std::filesystem::path& programDir,
                                 const std::vector<std::string>& ciphered) {
    std::vector<SealedValue> values;
    for (const auto& v : ciphered) values.push_back(SealedValue::text(v));
    if (writeSealedFile(connectionSettingsPath(programDir), values,
                        settingsFor(programDir).recordPassword))
        return true;
    reportRefusedLink();
    return false;
}

}  // namespace atrium

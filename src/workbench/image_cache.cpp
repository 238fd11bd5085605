#include "workbench/image_cache.h"

#include <vector>

#include "company/error_log.h"
#include "config/installation_files.h"
#include "config/settings.h"
#include "platform/file_aside.h"
#include "platform/program_dir.h"
#include "text/ascii.h"

namespace atrium {
namespace {

constexpr char kNormalField[] = "通常图片";
constexpr char kHotField[] = "点燃图片";
constexpr char kDisabledField[] = "禁止图片";
constexpr int kKeyLength = 200;

// Reads every key once: the file is searched from its first record, so the first record of a
// key is the one a search finds.
void indexKeys(ButtonImageCache& cache) {
    cache.firstRecordOfKey.clear();
    TableFile& t = cache.table;
    for (bool on = t.first(); on; on = t.next()) {
        if (auto key = t.read(1))
            cache.firstRecordOfKey.try_emplace(asciiLower(*key), t.recordId());
    }
}

// A cache file that is there but unusable (damaged, or not a cache of this installation) would
// never be replaced: it is kept beside itself, the event goes to the error log, and the next
// store makes a new one. Links, FIFOs and devices in its place are left as they are.
void setDamagedCacheAside(const ButtonImageCache& cache) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(cache.file, ec))) return;
    const auto aside = moveFileAside(cache.file);
    if (!aside) return;
    const SealedFileRead user = loadInstallationFile(cache.programDir, userInfoSpec());
    const std::string account = user.status == SealedFileStatus::Ok
                                    ? userInfoFrom(user.values).loginAccount
                                    : std::string();
    appendErrorLog(
        cache.programDir, account,
        damagedImageCacheText(cache.file.filename().string(), aside->filename().string()));
}

bool createCache(ButtonImageCache& cache, std::string_view keyField) {
    const std::vector<TableField> fields = {
        {std::string(keyField), TableFieldKind::Text, kKeyLength},
        {kNormalField, TableFieldKind::Bytes, 0},
        {kHotField, TableFieldKind::Bytes, 0},
        {kDisabledField, TableFieldKind::Bytes, 0}};
    return TableFile::create(cache.file, fields, cache.password) && openImageCache(cache);
}

}  // namespace

ButtonImageCache imageCacheOf(const std::filesystem::path& programDir,
                              std::string_view relativeName) {
    ButtonImageCache cache;
    cache.programDir = programDir;
    cache.file = programPath(programDir, relativeName);
    cache.password = settingsFor(programDir).recordPassword;
    return cache;
}

std::string damagedImageCacheText(const std::string& file, const std::string& keptAs) {
    return "图片缓存文件 " + file + " 已损坏，已改名为 " + keptAs + " 保留，并将重新建立。";
}

bool openImageCache(ButtonImageCache& cache) {
    closeImageCache(cache);
    const bool opened = cache.table.open(cache.file, cache.password);
    if (!opened || !cache.table.isIntact()) {
        closeImageCache(cache);
        setDamagedCacheAside(cache);
        return false;
    }
    indexKeys(cache);
    return true;
}

void closeImageCache(ButtonImageCache& cache) {
    cache.table.close();
    cache.firstRecordOfKey.clear();
}

std::optional<ButtonImages> lookupButtonImages(ButtonImageCache& cache, std::string_view keyField,
                                               std::string_view key) {
    if (!cache.table.isOpen() && !openImageCache(cache)) return std::nullopt;
    TableFile& t = cache.table;
    const auto found = cache.firstRecordOfKey.find(asciiLower(key));
    if (found == cache.firstRecordOfKey.end() || !t.goTo(found->second)) return std::nullopt;
    // The index was built from the first field; a file whose key field has another name is not
    // this cache.
    if (!t.read(keyField)) return std::nullopt;
    ButtonImages images;
    images.normal = t.read(kNormalField).value_or("");
    images.hot = t.read(kHotField).value_or("");
    images.disabled = t.read(kDisabledField).value_or("");
    return images;
}

bool storeButtonImages(ButtonImageCache& cache, std::string_view keyField, std::string_view key,
                       const ButtonImages& images) {
    if (!cache.table.isOpen() && !openImageCache(cache) && !createCache(cache, keyField))
        return false;
    TableFile& t = cache.table;
    t.last();
    if (!t.append({std::string(key), images.normal, images.hot, images.disabled})) return false;
    cache.firstRecordOfKey.try_emplace(asciiLower(key), t.recordId());
    return true;
}

}  // namespace atrium

#pragma once
// The button image caches: decoded images of workbench buttons ("\lib\kverpbutim.dat", key
// field 工作台身份证) and flow buttons ("\lib\kvliubutim.dat", key field 流程身份证), so each
// button's hexadecimal image text is decoded once per computer. Each cache is a local table
// file protected with the sealed-file password; records are only appended. A cache file that
// is there but cannot be opened, or is damaged, is renamed to "<file>.damaged" (or
// ".damaged1", ...), logged in the error log, and made anew by the next store. A cache that
// can be neither opened nor created simply finds nothing and stores nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/table_file.h"

namespace atrium {

inline constexpr char kWorkbenchImageCacheName[] = "\\lib\\kverpbutim.dat";
inline constexpr char kFlowImageCacheName[] = "\\lib\\kvliubutim.dat";
inline constexpr char kWorkbenchImageKey[] = "工作台身份证";
inline constexpr char kFlowImageKey[] = "流程身份证";

// The three images of an image button, each the bytes of an image file.
struct ButtonImages {
    std::string normal;
    std::string hot;       // while the mouse is over the button
    std::string disabled;  // while the button is disabled
    friend bool operator==(const ButtonImages&, const ButtonImages&) = default;
};

// One cache file and its password. While open it knows where each key's first record is, so a
// lookup reads one record instead of searching the whole file.
struct ButtonImageCache {
    std::filesystem::path programDir;
    std::filesystem::path file;
    std::string password;
    TableFile table;
    std::unordered_map<std::string, std::int64_t> firstRecordOfKey;  // lower-case key -> record
};

// The cache file `relativeName` of the installation, with its sealed-file password.
ButtonImageCache imageCacheOf(const std::filesystem::path& programDir,
                              std::string_view relativeName);

// Closes the file if it is open and opens it with the password; true when it is open and
// intact. A regular file that fails is set aside (see above).
bool openImageCache(ButtonImageCache& cache);
void closeImageCache(ButtonImageCache& cache);

// The error log's entry for a damaged cache file kept under another name.
std::string damagedImageCacheText(const std::string& file, const std::string& keptAs);

// The images of the first record whose key field equals `key`, letter case ignored. Opens a
// closed file first; nothing when it cannot be opened or holds no such record.
std::optional<ButtonImages> lookupButtonImages(ButtonImageCache& cache, std::string_view keyField,
                                               std::string_view key);

// Appends a record with the key and the images. A missing file is created first (key field
// `keyField`, text of at most 200 characters, and the three image fields as bytes). False when
// the file can neither be opened nor created, or the record cannot be written.
bool storeButtonImages(ButtonImageCache& cache, std::string_view keyField, std::string_view key,
                       const ButtonImages& images);

}  // namespace atrium

#pragma once
// The user's module file: the modules chosen for "我的模块", one record each, in the order they
// were chosen. It lives at "\Recent\my_soft_" + account + ".dat" under the program directory and
// is a local table file with two text fields of up to 512 characters: `模块名称` and
// `模块身份证` (the id as decimal text).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace atrium {

struct ModuleFileRecord {
    std::string name;  // 模块名称
    std::string id;    // 模块身份证

    friend bool operator==(const ModuleFileRecord&, const ModuleFileRecord&) = default;
};

// The account as it stands in the file name. The account is the login's text and may hold
// anything: "%", "/", "\" and control characters are written as "%XX", and so is a leading ".",
// so the name always stays one file inside the Recent folder and two accounts never share it.
std::string moduleFileAccountPart(const std::string& account);

// "<programDir>/Recent/my_soft_<account>.dat".
std::filesystem::path moduleFilePath(const std::filesystem::path& programDir,
                                     const std::string& account);

// Creates an empty module file. On failure (the file exists, or its folder is missing or not
// writable) shows "创建模块列表出错！" as information and returns false.
bool createModuleFile(const std::filesystem::path& file);

// The records in file order; nothing when the file cannot be opened (it does not exist yet).
std::optional<std::vector<ModuleFileRecord>> readModuleFile(const std::filesystem::path& file);

// Replaces the file's records with these, in order, creating the file (createModuleFile) when it
// cannot be opened; a file that exists but cannot be opened is first moved aside, kept as
// "<file>.damaged" (or ".damaged1", ".damaged2", ... when that name is taken). `afterRecord` runs
// once after each record. False when the file could neither be opened nor created (it is then
// untouched), when its records could not be removed, or when a record did not fit its fields (that
// record is left out, the others are written).
bool writeModuleFile(const std::filesystem::path& file,
                     const std::vector<ModuleFileRecord>& records,
                     const std::function<void()>& afterRecord = {});

}  // namespace atrium

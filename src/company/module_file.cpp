#include "company/module_file.h"

#include <cstdio>

#include "config/failure.h"
#include "config/refused_link.h"
#include "platform/file_aside.h"
#include "platform/program_dir.h"
#include "platform/table_file.h"

namespace atrium {
namespace {

constexpr int kFieldLength = 512;

std::vector<TableField> moduleFileFields() {
    return {{"模块名称", TableFieldKind::Text, kFieldLength},
            {"模块身份证", TableFieldKind::Text, kFieldLength}};
}

bool needsEscape(unsigned char c, bool first) {
    return c == '%' || c == '/' || c == '\\' || c < 0x20 || c == 0x7f || (first && c == '.');
}

}  // namespace

std::string moduleFileAccountPart(const std::string& account) {
    std::string part;
    for (size_t i = 0; i < account.size(); ++i) {
        const auto c = static_cast<unsigned char>(account[i]);
        if (needsEscape(c, i == 0)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            part += escaped;
        } else {
            part += account[i];
        }
    }
    return part;
}

std::filesystem::path moduleFilePath(const std::filesystem::path& programDir,
                                     const std::string& account) {
    return programPath(programDir, "\\Recent") /
           ("my_soft_" + moduleFileAccountPart(account) + ".dat");
}

bool createModuleFile(const std::filesystem::path& file) {
    if (TableFile::create(file, moduleFileFields())) return true;
    reportMessage("创建模块列表出错！", 0, true);
    return false;
}

std::optional<std::vector<ModuleFileRecord>> readModuleFile(const std::filesystem::path& file) {
    TableFile table;
    if (!table.open(file)) {
        reportRefusedLink();
        return std::nullopt;
    }
    std::vector<ModuleFileRecord> records;
    for (bool more = table.first(); more; more = table.next())
        records.push_back({table.read(1).value_or(""), table.read(2).value_or("")});
    return records;
}

bool writeModuleFile(const std::filesystem::path& file,
                     const std::vector<ModuleFileRecord>& records,
                     const std::function<void()>& afterRecord) {
    TableFile table;
    if (!table.open(file)) {
        // A link planted in its place stays as it is, and so does what it points to.
        if (reportRefusedLink()) return false;
        // A file that exists but cannot be opened is kept beside it under another name.
        moveFileAside(file);
        if (!createModuleFile(file) || !table.open(file)) return false;
    }
    // One transaction: a process killed while saving leaves the old list or the new one. A
    // record that does not fit its fields is left out; the others are still written.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(records.size());
    for (const ModuleFileRecord& record : records) rows.push_back({record.name, record.id});
    size_t leftOut = 0;
    return table.replaceAll(rows, afterRecord, &leftOut) && leftOut == 0;
}

}  // namespace atrium

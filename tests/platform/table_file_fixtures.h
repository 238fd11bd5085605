#pragma once
// The table files the tests make: the fields of the system's own files and a reader of every
// record.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/table_file.h"

namespace atrium::test {

inline const std::vector<TableField> kModuleFields = {
    {"模块名称", TableFieldKind::Text, 512},
    {"模块身份证", TableFieldKind::Text, 512},
};

inline const std::vector<TableField> kImageFields = {
    {"工作台身份证", TableFieldKind::Text, 200},
    {"通常图片", TableFieldKind::Bytes, 0},
    {"点燃图片", TableFieldKind::Bytes, 0},
    {"禁止图片", TableFieldKind::Bytes, 0},
};

inline const std::vector<TableField> kErrorLogFields = {
    {"帐号", TableFieldKind::Text, 0},
    {"时间", TableFieldKind::DateTime, 0},
    {"信息", TableFieldKind::Text, 0},
};

inline const char* const kPassword = "tiv4082@meqd39157620handrails";

// A new file, opened.
inline TableFile createOpen(const std::filesystem::path& file,
                            const std::vector<TableField>& fields) {
    TableFile table;
    EXPECT_TRUE(TableFile::create(file, fields)) << file;
    EXPECT_TRUE(table.open(file)) << file;
    return table;
}

// Every record from the first, each as its field values in order.
inline std::vector<std::vector<std::string>> allRecords(TableFile& table) {
    std::vector<std::vector<std::string>> records;
    for (bool more = table.first(); more; more = table.next()) {
        std::vector<std::string> record;
        for (int i = 1; i <= static_cast<int>(table.fields().size()); ++i)
            record.push_back(table.read(i).value_or("<unreadable>"));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace atrium::test

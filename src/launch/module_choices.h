#pragma once
// The lines of the module selection window as plain values: what the check list offers, which
// lines the user's module file ticks, the "全选/反选" rule and what "确定" writes back.
#include <string>
#include <vector>

#include "company/module_file.h"

namespace atrium {

// One line of the check list: a module the role may use, and its check mark.
struct ModuleChoice {
    std::string name;  // 模块名称
    long long id = 0;  // 模块身份证, truncated toward zero
    bool ticked = false;

    friend bool operator==(const ModuleChoice&, const ModuleChoice&) = default;
};

// Every enabled module of the role by name: "管理员" reads all of system_soft, any other role the
// modules granted to it in system_soft_limit (once per grant row).
std::string moduleChoicesQuery(const std::string& role);

// Ticks, for each record of the module file, the first line whose name equals the record's name;
// the other lines keep their marks. A record whose module is not offered ticks nothing.
void tickFromModuleFile(std::vector<ModuleChoice>& lines,
                        const std::vector<ModuleFileRecord>& records);

// "全选/反选" clicked: a ticked check box ticks every line, an unticked one inverts every line.
void applySelectAll(std::vector<ModuleChoice>& lines, bool checkBoxTicked);

// The records "确定" writes: the ticked lines in list order, the id as decimal text.
std::vector<ModuleFileRecord> chosenModuleRecords(const std::vector<ModuleChoice>& lines);

}  // namespace atrium

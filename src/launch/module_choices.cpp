/*
 * Plain-value rules of the module selection list. The window reads its check list into
 * ModuleChoice lines, applies these functions to them and writes the marks back. The role's query
 * text comes from here as well.
 */
#include "launch/module_choices.h"

#include <algorithm>

#include "company/role.h"
#include "db/sql_text.h"

namespace atrium {

std::string moduleChoicesQuery(const std::string& role) {
    // The unrestricted role reads every enabled module with all columns. Any other role joins
    // system_soft to system_soft_limit on 模块编号, so a module is listed once per grant row.
    if (role == kUnrestrictedRole)
        return "select * from system_soft where [状态]='Y' order by [模块名称]";
    return "select system_soft.[模块身份证],system_soft.[模块名称] from "
           "system_soft,system_soft_limit where system_soft_limit.[角色策略]='" +
           sqlQuote(role) +
           "' and system_soft.[状态]='Y' and "
           "system_soft.[模块编号]=system_soft_limit.[模块编号] order by system_soft.[模块名称];";
}

void tickFromModuleFile(std::vector<ModuleChoice>& lines,
                        const std::vector<ModuleFileRecord>& records) {
    for (const ModuleFileRecord& record : records) {
        // Only the first line with the record's name is ticked; a later line of the same name
        // keeps its mark.
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const ModuleChoice& l) { return l.name == record.name; });
        if (line != lines.end()) line->ticked = true;
    }
}

void applySelectAll(std::vector<ModuleChoice>& lines, bool checkBoxTicked) {
    // A ticked box sets every mark; an unticked box inverts them, e.g. marks [ticked, unticked]
    // become [unticked, ticked].
    for (ModuleChoice& line : lines) line.ticked = checkBoxTicked || !line.ticked;
}

std::vector<ModuleFileRecord> chosenModuleRecords(const std::vector<ModuleChoice>& lines) {
    std::vector<ModuleFileRecord> records;
    for (const ModuleChoice& line : lines)
        if (line.ticked) records.push_back({line.name, std::to_string(line.id)});
    return records;
}

}  // namespace atrium

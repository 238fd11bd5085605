/*
 * Resolves a module to its plug-in binding and calls the plug-in. moduleLookupSql builds the
 * system_kavelno query, readModuleBinding runs it on the caller's connection, and launchModule
 * hands the binding, with any overrides, to callPluginEntry. launchRequest only unpacks a
 * navigation request into launchModule.
 */
#include "launch/launcher.h"

#include <QCoreApplication>
#include <utility>

#include "db/db_connection.h"
#include "db/sql_text.h"
#include "launch/plugin_entry.h"

namespace atrium {

// Both values pass through sqlQuote before they are placed inside the single-quoted literals.
std::string moduleLookupSql(const ModuleRef& ref) {
    return "select * from system_kavelno where [模块名称]='" + sqlQuote(ref.name) +
           "' and [模块身份证]='" + sqlQuote(ref.id) + "'";
}

ModuleBinding readModuleBinding(DbConnection& db, const ModuleRef& ref) {
    ModuleBinding binding;
    ResultSet rows = db.query(moduleLookupSql(ref));
    // Each row overwrites all four fields, so of several rows the last one wins; with no row every
    // field stays empty.
    for (rows.first(); !rows.isPastLast(); rows.next()) {
        binding.libraryName = rows.readField("库文件名");
        binding.entryName = rows.readField("函数名称");
        binding.third = rows.readField("第三参数");
        binding.fourth = rows.readField("第四参数");
    }
    rows.close();
    return binding;
}

intptr_t launchModule(const std::filesystem::path& programDir, DbConnection& db,
                      const ModuleRef& ref, intptr_t owner, std::optional<std::string> first,
                      std::optional<std::string> thirdOverride,
                      std::optional<std::string> fourthOverride) {
    const ModuleBinding binding = readModuleBinding(db, ref);
    // The click that started the launch is finished before the module takes over.
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    // value_or falls back only on nullopt: an override holding "" still replaces the module's own
    // text, while an absent override keeps binding.third or binding.fourth.
    return callPluginEntry(programDir, binding.libraryName, binding.entryName, owner,
                           first.value_or(""), thirdOverride.value_or(binding.third),
                           fourthOverride.value_or(binding.fourth));
}

intptr_t launchRequest(const std::filesystem::path& programDir, DbConnection& db,
                       const LaunchRequest& request, intptr_t owner,
                       std::optional<std::string> first) {
    return launchModule(programDir, db, request.ref, owner, std::move(first), request.thirdOverride,
                        request.fourthOverride);
}

}  // namespace atrium

/*
 * Checks callPluginEntry, which resolves a library name against the installation folder, loads it,
 * calls the named export with a window value and up to three texts, and returns either the entry's
 * result or a failure code. The same plug-in is reached as "plugins\\argsrecorder.dll",
 * "plugins/argsrecorder.dll" or "plugins/argsrecorder.so". Names that are empty, absolute, outside
 * plugins/ or written with ".." give kPluginFileMissing even when the file exists. After each
 * call, success or failure, the library must be unloaded again, which isResident checks through
 * the dynamic loader.
 */
#include "launch/plugin_entry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "plugin_installation.h"

using namespace atrium;
using atrium::test::callLine;
using atrium::test::PluginInstallation;

namespace {

// True while the staged library is loaded into this process.
bool isResident(const std::string& fileName) {
    // RTLD_NOLOAD returns a handle only if the library is already loaded and never loads it; the
    // matching dlclose drops the reference this call added. The installation links to the staged
    // file, so the staged path names the same library.
    void* handle = dlopen(test::stagedPlugin(fileName).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

}  // namespace

TEST(CallPluginEntry, LibrariesThatCannotBeCalledGiveTheirCodeAndCallNothing) {
    PluginInstallation installation;
    const std::string absolute = (installation.dir() / "plugins" / "argsrecorder.so").string();
    const std::string folder = installation.dir().filename().string();
    struct Case {
        std::string library;
        std::string entry;
        intptr_t result;
    };
    // Export lookups must see only the plug-in's own exports: functions of libraries it links,
    // such as exit or abort, count as missing, as do an empty name and 打开, which this plug-in does
    // not export.
    const Case cases[] = {
        {"", "记录参数", kPluginFileMissing},
        {"plugins\\missing.dll", "记录参数", kPluginFileMissing},
        {"argsrecorder.dll", "记录参数", kPluginFileMissing},  // not in the installation's root
        {absolute, "记录参数", kPluginFileMissing},
        {"plugins\\..\\plugins\\argsrecorder.dll", "记录参数", kPluginFileMissing},
        {"../" + folder + "/plugins/argsrecorder.so", "记录参数", kPluginFileMissing},
        {"plugins\\broken.dll", "记录参数", kPluginLoadFailed},
        {"plugins\\argsrecorder.dll", "打开", kPluginExportMissing},
        {"plugins\\argsrecorder.dll", "", kPluginExportMissing},
        // Functions of the libraries the plug-in links are none of its exports.
        {"plugins\\argsrecorder.dll", "exit", kPluginExportMissing},
        {"plugins\\argsrecorder.dll", "abort", kPluginExportMissing},
        {"plugins\\argsrecorder.dll", "sleep", kPluginExportMissing},
        {"plugins\\argsrecorder.dll", "atrium_odbc_connection", kPluginExportMissing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callPluginEntry(installation.dir(), c.library, c.entry, 1, "1", "x", "y"),
                  c.result)
            << c.library;
        // Each failing case must also leave the library unloaded, including after a load that
        // succeeded but found no export.
        EXPECT_FALSE(isResident("argsrecorder.so")) << c.library;
    }
    // No case reached the entry, so the plug-in recorded nothing.
    EXPECT_TRUE(installation.calls().empty());
}

TEST(CallPluginEntry, TheEntryGetsTheWindowAndGbkCopiesOfTheTextsAndItsResultComesBack) {
    PluginInstallation installation;
    EXPECT_EQ(callPluginEntry(installation.dir(), "plugins\\argsrecorder.dll", "记录参数", 4711,
                              "3", "采购订单", "客户'管理"),
              42);
    // Texts left out arrive as empty strings, giving "0|||".
    EXPECT_EQ(callPluginEntry(installation.dir(), "plugins/argsrecorder.so", "record_args", 0), 42);
    // std::nullopt arrives the same as an empty text, so both the "" and the nullopt argument
    // record an empty hex field.
    EXPECT_EQ(callPluginEntry(installation.dir(), "plugins/argsrecorder.dll", "record_args", -5, "",
                              std::nullopt, "第四"),
              42);
    const std::vector<std::string> expected = {
        callLine(4711, "3", "采购订单", "客户'管理"),
        "0|||",
        callLine(-5, "", "", "第四"),
    };
    EXPECT_EQ(installation.calls(), expected);
    EXPECT_EQ(test::gbkHex("采购"), "b2c9b9ba");  // GBK, not UTF-8, reaches the plug-in
    EXPECT_FALSE(isResident("argsrecorder.so"));  // unloaded once the entry has returned
}

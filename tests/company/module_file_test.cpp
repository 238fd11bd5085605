// Where the file of an account's chosen modules lives: one file per account inside the Recent
// folder, whatever the account's name holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "company/module_file.h"

using namespace atrium;

TEST(ModuleListsLogic, AccountStaysOneFileInsideTheRecentFolder) {
    struct Case {
        const char* account;
        const char* part;
    };
    const Case cases[] = {
        {"zhang", "zhang"}, {"张三", "张三"},
        {"", ""},           {"../../lib/Connect", "%2E.%2F..%2Flib%2FConnect"},
        {"a\\b", "a%5Cb"},  {".hidden", "%2Ehidden"},
        {"a.b", "a.b"},     {"100%", "100%25"},
        {"%2F", "%252F"},   {"tab\there", "tab%09here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(moduleFileAccountPart(c.account), c.part);
        const auto path = moduleFilePath("/opt/atrium", c.account);
        EXPECT_EQ(path.parent_path(), std::filesystem::path("/opt/atrium/Recent"));
        EXPECT_EQ(path.filename().string(), std::string("my_soft_") + c.part + ".dat");
    }
}

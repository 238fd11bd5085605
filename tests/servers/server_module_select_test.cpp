// The module selection window on a server demo installation, offscreen: its own connection to
// the server, the modules of the user's role in the order the embedded demo shows them, and
// "确定" writing the ticked ones to the user's module file, which ticks them when it opens again.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "config/installation_files.h"
#include "config/process_state.h"
#include "launch/module_select_window.h"
#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

void logIn(const DemoInstallation& demo, const std::string& account) {
    processState().installationDir = demo.dir();
    using V = SealedValue;
    ASSERT_TRUE(writeInstallationFile(
        demo.dir(), userInfoSpec(),
        {V::text(""), V::text(""), V::text(account), V::text(""), V::text("")}));
}

QListWidget* checkList(ModuleSelectWindow& w) {
    return w.findChild<QListWidget*>(QStringLiteral("选择列表框1"));
}

// The lines the window offers `account` on `demo`.
std::vector<ModuleChoice> offered(const DemoInstallation& demo, const std::string& account) {
    logIn(demo, account);
    ModuleSelectWindow w(demo.dir(), account);
    return readModuleChoices(checkList(w));
}

class ServerModuleSelect : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerModuleSelect, OffersTheRolesModulesAsOnTheEmbeddedDatabase) {
    const DemoInstallation embedded;
    const DemoInstallation server(serverDemoOptions(GetParam()));
    for (const char* account : {"manager", "zhangwei", "lina"}) {
        SCOPED_TRACE(account);
        const std::vector<ModuleChoice> expected = offered(embedded, account);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(offered(server, account), expected);
    }
    // A role sees fewer modules than the administrator.
    EXPECT_LT(offered(server, "zhangwei").size(), offered(server, "manager").size());
}

TEST_P(ServerModuleSelect, OkSavesTheTickedModulesAndTheyComeTickedAgain) {
    const DemoInstallation server(serverDemoOptions(GetParam()));
    logIn(server, "zhangwei");
    std::vector<ModuleChoice> chosen;
    {
        ModuleSelectWindow w(server.dir(), "zhangwei");
        std::vector<ModuleChoice> lines = readModuleChoices(checkList(w));
        ASSERT_GE(lines.size(), 3u);
        for (size_t i = 0; i < lines.size(); ++i) lines[i].ticked = i % 2 == 0;
        setModuleTicks(checkList(w), lines);
        chosen = lines;
        w.findChild<QPushButton*>(QStringLiteral("模块选择_确定_按钮"))->click();
    }
    ModuleSelectWindow again(server.dir(), "zhangwei");
    EXPECT_EQ(readModuleChoices(checkList(again)), chosen);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerModuleSelect,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test

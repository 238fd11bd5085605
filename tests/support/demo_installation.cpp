/*
 * Builds installations by running the staged atrium-admin program (demo, init, sql) and starts the
 * installation's own shell. runShell runs it to completion; RunningShell keeps it in the
 * background, both with an environment made by shellEnvironment. Failures of atrium-admin are
 * recorded as non-fatal expectations with its standard error, so the object is still built and the
 * test goes on.
 */
#include "support/demo_installation.h"

#include <gtest/gtest.h>

namespace atrium::test {

// dir_ is initialised from temp_, which is declared before it and therefore already exists. An
// empty folder name makes the temporary folder itself the installation.
DemoInstallation::DemoInstallation(const std::string& folder,
                                   const std::vector<std::string>& demoOptions)
    : dir_(folder.empty() ? temp_.path() : temp_ / folder) {
    std::vector<std::string> args = {"demo", dir_.string()};
    args.insert(args.end(), demoOptions.begin(), demoOptions.end());
    ProcessResult made = runProcess(stagedProgram("atrium-admin"), args);
    EXPECT_EQ(made.exitCode, 0) << made.err;
}

DemoInstallation::DemoInstallation(const Init& init) : dir_(temp_.path()) {
    std::vector<std::string> args = {"init", dir_.string()};
    args.insert(args.end(), init.options.begin(), init.options.end());
    // The administrator's password is written to standard input, followed by a newline.
    ProcessResult made =
        runProcess(stagedProgram("atrium-admin"), args, {}, init.adminPassword + "\n");
    EXPECT_EQ(made.exitCode, 0) << made.err;
}

std::string DemoInstallation::sql(const std::string& statement) const {
    // Returns the program's standard output, which holds the rows; a failing statement is reported
    // along with its text.
    ProcessResult r = runProcess(stagedProgram("atrium-admin"), {"sql", dir_.string(), statement});
    EXPECT_EQ(r.exitCode, 0) << statement << "\n" << r.err;
    return r.out;
}

std::string DemoInstallation::instanceName() const {
    // Derived from the temporary folder's name, so each installation has its own single-instance
    // name.
    return "atrium-test-" + temp_.path().filename().string();
}

std::map<std::string, std::string> DemoInstallation::shellEnvironment(const std::string& account,
                                                                      const std::string& password,
                                                                      bool screenshotWanted) const {
    std::map<std::string, std::string> env = {
        {"QT_QPA_PLATFORM", "offscreen"},         {"ATRIUM_LOGIN_USER", account},
        {"ATRIUM_LOGIN_PASSWORD", password},      {"ATRIUM_MESSAGE_LOG", messagesLog().string()},
        {"ATRIUM_INSTANCE_NAME", instanceName()},
    };
    if (screenshotWanted) env["ATRIUM_SCREENSHOT"] = screenshot().string();
    return env;
}

ProcessResult DemoInstallation::runShell(const std::string& account, const std::string& password,
                                         std::map<std::string, std::string> extraEnv) const {
    auto env = shellEnvironment(account, password);
    // Entries of extraEnv replace same-named entries of the base environment.
    for (auto& [name, value] : extraEnv) env[name] = value;
    return runProcess((dir_ / "atrium").string(), {}, env, {}, 60);
}

namespace {

// The screenshot is left out, since it would end the run. The ready mark file and the timer
// interval are added instead.
std::map<std::string, std::string> runningShellEnvironment(const DemoInstallation& demo,
                                                           const std::string& account,
                                                           const std::string& password,
                                                           int timerIntervalMs) {
    auto env = demo.shellEnvironment(account, password, false);
    env["ATRIUM_READY_MARK"] = (demo / "marks.txt").string();
    env["ATRIUM_TIMER_INTERVAL_MS"] = std::to_string(timerIntervalMs);
    return env;
}

}  // namespace

RunningShell::RunningShell(const DemoInstallation& demo, const std::string& account,
                           int timerIntervalMs, const std::string& password)
    : marks_(demo / "marks.txt"),
      process_((demo / "atrium").string(), {},
               runningShellEnvironment(demo, account, password, timerIntervalMs)) {}

bool RunningShell::ready() const {
    // Polls the marks file until it exists and contains "ready".
    return eventually([&] {
        return std::filesystem::exists(marks_) &&
               readFile(marks_).find("ready") != std::string::npos;
    });
}

}  // namespace atrium::test

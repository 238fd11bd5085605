#pragma once
// A complete demo installation in a temporary folder, made by the real `atrium-admin demo`
// (programs, components, plug-ins, installation files, the company database). Every demo account's
// password is "atrium".
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace atrium::test {

inline constexpr char kDemoPassword[] = "atrium";

class DemoInstallation {
  public:
    // The installation is the temporary folder itself, or `folder` inside it; `demoOptions` go
    // to `atrium-admin demo` after the folder (e.g. a server's --kind 7 ...).
    explicit DemoInstallation(const std::string& folder = {},
                              const std::vector<std::string>& demoOptions = {});
    explicit DemoInstallation(const std::vector<std::string>& demoOptions)
        : DemoInstallation(std::string(), demoOptions) {}

    // An installation on a new company database (`atrium-admin init`, no demo rows) instead:
    // `options` follow the folder, the administrator's password is typed on standard input.
    struct Init {
        std::vector<std::string> options;
        std::string adminPassword = kDemoPassword;
    };
    explicit DemoInstallation(const Init& init);
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

    // Runs `atrium-admin sql` on the installation: the rows, tab-separated, one per line.
    std::string sql(const std::string& statement) const;

    // Runs the installation's shell with the environment of an unattended test run: offscreen,
    // logged in as `account` (password `password`), message boxes recorded to messages.log,
    // its own single-instance name, and a screenshot that ends the run once the window is up.
    ProcessResult runShell(const std::string& account, const std::string& password = kDemoPassword,
                           std::map<std::string, std::string> extraEnv = {}) const;
    // The environment runShell uses (without the screenshot when `screenshot` is false).
    std::map<std::string, std::string> shellEnvironment(const std::string& account,
                                                        const std::string& password,
                                                        bool screenshot = true) const;
    std::filesystem::path messagesLog() const { return dir_ / "messages.log"; }
    std::filesystem::path screenshot() const { return dir_ / "screenshot.png"; }
    std::string instanceName() const;

  private:
    TempDir temp_;
    std::filesystem::path dir_;
};

// The shell of an installation running in the background, logged in as `account`, with both
// timers ticking every `timerIntervalMs`; killed when the object goes.
class RunningShell {
  public:
    RunningShell(const DemoInstallation& demo, const std::string& account, int timerIntervalMs,
                 const std::string& password = kDemoPassword);
    // Waits up to 30 s for the window to be up; true when it is.
    bool ready() const;
    bool running() const { return process_.running(); }

  private:
    std::filesystem::path marks_;
    BackgroundProcess process_;
};

}  // namespace atrium::test

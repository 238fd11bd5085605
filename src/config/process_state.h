#pragma once
// What the process keeps while it runs: the installation it works on, where failures go, the end
// asked for, how message boxes are shown and the settings read from disk. One object owns all
// of it: the program's entry creates it before anything else and each test gets a fresh one, so
// nothing outlives the run that set it.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "config/failure.h"
#include "config/message_settings.h"
#include "config/settings.h"
#include "config/sign_in.h"

namespace atrium {

class ProcessState {
  public:
    // Becomes the state of the process until it is destroyed; a state made while another
    // lives stands in for it meanwhile, and the earlier one comes back afterwards.
    explicit ProcessState(std::filesystem::path installationDir);
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // True while a state lives.
    static bool exists();

    // The program directory the system works in: the executable's folder for the shell; the
    // administration tool and the tests work on other installations.
    std::filesystem::path installationDir;

    // Failures (config/failure.h): the program's handler (none: standard error) and the exit
    // code of a fatal failure.
    FailureHandler failureHandler;
    int fatalExitCode = 0;

    // The end asked for (config/program_end.h): the first request's exit code, and the wake-up
    // that makes the program's event loop return.
    std::optional<int> requestedEnd;
    std::function<void(int exitCode)> endWakeUp;

    MessageSettings messages;

    // The person signed in to the company server, where every person signs in as themselves
    // (config/sign_in.h): handed over by the login, used by every connection the process opens.
    std::optional<SignIn> signIn;

    // The symbolic links the user was told of (config/refused_link.h); the thread that shows
    // messages only.
    std::set<std::filesystem::path> refusedLinksShown;

    // The settings of the installation in `programDir`, read from disk on the first call.
    const Settings& settingsFor(const std::filesystem::path& programDir);

  private:
    friend ProcessState& processState();
    // `stands`: becomes the state of the process (the unowned fallback does not).
    ProcessState(std::filesystem::path installationDir, bool stands);

    ProcessState* earlier_ = nullptr;
    std::mutex settingsMutex_;
    std::map<std::filesystem::path, Settings> settings_;
};

// The state of the running process: the latest one made that still lives; without any, one
// on the program's own folder that nobody owns.
ProcessState& processState();

}  // namespace atrium

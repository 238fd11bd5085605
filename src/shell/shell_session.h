#pragma once
// What the running shell keeps for the whole process besides its windows: the program
// directory, the logged-in user, the shared connection to the company database and its handle
// for plug-ins.
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <string>

#include "company/session_user.h"
#include "db/db_connection.h"
#include "dialogs/loading_window.h"
#include "shell/startup_marks.h"

namespace atrium {

class MainWindow;

struct ShellSession {
    std::filesystem::path programDir;
    SessionUser user;              // read from the user file at start-up
    DbConnection db;               // the window's database control 外部数据库
    int32_t connectionHandle = 0;  // 0 until connected; handed to plug-ins as decimal text
    MainWindow* window = nullptr;
    QPointer<LoadingWindow> loading;  // open during start-up only
    bool started = false;             // the window is filled (the newcomer wizard may follow)
    bool onlineRecorded = false;      // the start-up's online check has passed
    int testTimerIntervalMs = 0;      // > 0: 时钟2 and 时钟3 tick at this interval (test runs)
    StartupMarkHandler onMark;        // told of the moments of the start-up; may be empty

    std::string connectionHandleText() const { return std::to_string(connectionHandle); }
    intptr_t windowHandle() const;
};

}  // namespace atrium

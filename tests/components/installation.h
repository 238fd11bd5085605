#pragma once
// A small installation for the component tests: lib/ installation files, the settings file pointing
// at an embedded SQLite database with a system_password table, and the components linked in from
// the build. While it exists it is the installation the process works on.
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/db_connection.h"
#include "support/temp_dir.h"
#include "support/when_modal_shown.h"

namespace atrium::test {

inline constexpr char kCompanyName[] = "华东精密机械有限公司";

class Installation {
  public:
    Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const std::filesystem::path& dir() const { return temp_.path(); }
    std::filesystem::path databaseFile() const { return dir() / "data/company.db"; }
    // The test's own connection to the database.
    DbConnection& db() { return db_; }

    // Links a staged component ("login.so") or any file into the installation folder.
    void link(const std::filesystem::path& file, const std::string& nameInside = {});
    void linkComponent(const std::string& fileName);
    // A row of system_password; an empty password leaves the hash empty.
    void addAccount(const std::string& account, const std::string& status,
                    const std::string& password);
    std::string passwordHashOf(const std::string& account);
    void run(const std::string& sql);
    // The account of lib/userinfo.dat, or "<unreadable>".
    std::string loggedInAccount() const;
    // Stores the connection string an installation made by atrium-admin has: the driver waits
    // for another program's lock five seconds (not its own default of many more). Returns it.
    std::string useInstalledConnectionString();

  private:
    TempDir temp_;
    DbConnection db_;
};

// Message boxes recorded to a file instead of shown, while the object lives.
class MessageLog {
  public:
    MessageLog();
    ~MessageLog();
    // The recorded boxes, "flags<TAB>title<TAB>text" each.
    std::vector<std::string> lines() const;

  private:
    TempDir temp_;
};

}  // namespace atrium::test

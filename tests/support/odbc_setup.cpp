/*
 * Writes a private odbcinst.ini that registers the SQLite3 ODBC driver under its own name and
 * under each alias, plus an empty odbc.ini. ODBCSYSINI points at that folder until the OdbcSetup
 * is destroyed, and the earlier value is then restored or unset. ProgramOdbcSetup holds one setup
 * from gtest's global SetUp to TearDown.
 */
#include "support/odbc_setup.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace atrium::test {

OdbcSetup::OdbcSetup(const std::vector<std::string>& sqliteAliases) {
    std::string ini;
    std::vector<std::string> names = sqliteAliases;
    // SQLite3 comes first, so the driver is always registered under its own name even with no
    // aliases.
    names.insert(names.begin(), "SQLite3");
    for (const auto& name : names) ini += "[" + name + "]\nDriver=libsqlite3odbc.so\n\n";
    writeFile(dir_ / "odbcinst.ini", ini);
    writeFile(dir_ / "odbc.ini", "");
    // Recording whether the variable existed lets the destructor tell an empty value from no
    // value.
    if (const char* p = std::getenv("ODBCSYSINI")) previous_ = p, hadPrevious_ = true;
    setenv("ODBCSYSINI", dir_.path().c_str(), 1);
}

OdbcSetup::~OdbcSetup() {
    if (hadPrevious_)
        setenv("ODBCSYSINI", previous_.c_str(), 1);
    else
        unsetenv("ODBCSYSINI");
}

namespace {

class ProgramOdbcSetup : public ::testing::Environment {
  public:
    explicit ProgramOdbcSetup(std::vector<std::string> aliases) : aliases_(std::move(aliases)) {}
    void SetUp() override { setup_ = std::make_unique<OdbcSetup>(aliases_); }
    void TearDown() override { setup_.reset(); }

  private:
    std::vector<std::string> aliases_;
    std::unique_ptr<OdbcSetup> setup_;
};

}  // namespace

::testing::Environment* odbcSetupOfTheProgram(std::vector<std::string> sqliteAliases) {
    return new ProgramOdbcSetup(std::move(sqliteAliases));
}

}  // namespace atrium::test

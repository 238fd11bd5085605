#include "support/odbc_setup.h"

#include <cstdlib>
#include <filesystem>

#include "text/gbk.h"

namespace atrium::test {

OdbcSetup::OdbcSetup(const std::vector<std::string>& sqliteAliases, bool trace) {
    std::string ini;
    if (trace) ini += "[ODBC]\nTrace=Yes\nTraceFile=" + (dir_ / "trace.log").string() + "\n\n";
    std::vector<std::string> names = sqliteAliases;
    names.insert(names.begin(), "SQLite3");
    for (const auto& name : names) ini += "[" + name + "]\nDriver=libsqlite3odbc.so\n\n";
    writeFile(dir_ / "odbcinst.ini", ini);
    writeFile(dir_ / "odbc.ini", "");
    if (const char* p = std::getenv("ODBCSYSINI")) previous_ = p, hadPrevious_ = true;
    setenv("ODBCSYSINI", dir_.path().c_str(), 1);
}

OdbcSetup::~OdbcSetup() {
    if (hadPrevious_)
        setenv("ODBCSYSINI", previous_.c_str(), 1);
    else
        unsetenv("ODBCSYSINI");
}

std::vector<std::string> OdbcSetup::statements() const {
    // Each call is traced as "SQL = [<statement bytes>][length = N]".
    const std::string log = readFile(dir_ / "trace.log");
    const std::string mark = "SQL = [";
    std::vector<std::string> result;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        size_t start = at + mark.size();
        size_t lengthAt = log.find("][length = ", start);
        while (lengthAt != std::string::npos) {
            size_t n = std::strtoul(log.c_str() + lengthAt + 11, nullptr, 10);
            if (lengthAt - start == n) break;
            lengthAt = log.find("][length = ", lengthAt + 1);
        }
        if (lengthAt == std::string::npos) continue;
        result.push_back(gbkToUtf8(log.substr(start, lengthAt - start)));
    }
    return result;
}

void OdbcSetup::clear() {
    std::filesystem::remove(dir_ / "trace.log");
}

}  // namespace atrium::test

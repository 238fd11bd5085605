#include "demo/schema_names.h"

#include <sstream>

#include "demo/demo_script.h"
#include "demo/demo_sql.h"

namespace atrium::demo {
namespace {

// The words before the first "(" of each "create" statement of the schema script (no words for
// any other statement).
std::vector<std::vector<std::string>> statementHeads() {
    std::vector<std::vector<std::string>> heads;
    for (const std::string& statement : splitSqlScript(kDemoSchemaSql)) {
        std::istringstream words(statement.substr(0, statement.find('(')));
        std::vector<std::string> head;
        for (std::string word; words >> word;) {
            if (word.rfind("create", 0) != 0 && head.empty()) break;
            head.push_back(word);
        }
        heads.push_back(head);
    }
    return heads;
}

}  // namespace

std::vector<std::string> companyTableNames() {
    std::vector<std::string> names;
    for (const auto& head : statementHeads())
        if (head.size() >= 3 && head[0] == "create" && head[1] == "table") names.push_back(head[2]);
    return names;
}

}  // namespace atrium::demo

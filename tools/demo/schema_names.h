#pragma once
// What the one company schema creates, read from its script: the tables and the indexes.
#include <string>
#include <vector>

namespace atrium::demo {

// The tables of the company schema, in the order the schema creates them.
std::vector<std::string> companyTableNames();

struct SchemaIndex {
    std::string name;
    std::string table;
};

// The indexes of the company schema, in the order the schema creates them.
std::vector<SchemaIndex> companySchemaIndexes();

}  // namespace atrium::demo

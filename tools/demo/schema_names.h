#pragma once
// The tables the one company schema creates, read from its script (their indexes are in
// company_indexes.h).
#include <string>
#include <vector>

namespace atrium::demo {

// The tables of the company schema, in the order the schema creates them.
std::vector<std::string> companyTableNames();

}  // namespace atrium::demo

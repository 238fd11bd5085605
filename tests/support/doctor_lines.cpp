/*
 * Scans the doctor output line by line and returns the first line whose text after the eight level
 * columns starts with the check.
 */
#include "support/doctor_lines.h"

#include <sstream>

namespace atrium::test {

std::string doctorLine(const std::string& out, const std::string& check) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 8 && line.compare(8, check.size(), check) == 0) return line;
    return "";
}

}  // namespace atrium::test

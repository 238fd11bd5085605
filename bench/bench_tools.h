#pragma once
// What the start-up benchmarks share: their options, atrium-admin, the demo's connection
// string, the statements of one start, medians.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Reads the "--name value" pairs of the command line. "--stage" (default: the staged programs
// of the build this benchmark belongs to, build/stage), "--work" and "--runs" (at least 1) are
// read into `stage`, `work` and `runs`; any other pair goes to `take`, which returns false for a
// name it does not know. Such a name, or a name without value, calls `usage`.
void readOptions(int argc, char** argv, std::filesystem::path& stage, std::filesystem::path& work,
                 int& runs,
                 const std::function<bool(const std::string& name, const std::string& value)>& take,
                 void (*usage)());

// Runs stage/atrium-admin with `args`, its output dropped; true when it succeeded.
bool runAdmin(const std::filesystem::path& stage, const std::vector<std::string>& args);

// The parts of a list such as "S,L,XL" (empty parts dropped).
std::vector<std::string> split(const std::string& text, char separator);

// Installs size `size` ("L", or "L-200": L with 200 main modules) into `dir` with
// `atrium-admin bench-install`; true when it succeeded.
bool installSize(const std::filesystem::path& stage, const std::filesystem::path& dir,
                 const std::string& size);

// The connection string `atrium-admin demo` writes for the embedded database of `dir`.
std::string embeddedConnectionString(const std::filesystem::path& dir);

// The statements one start of the shell on `dir` (embedded database) sends, from the SQLite
// driver's trace: Connect.dat traces for that start and is set back afterwards.
std::optional<std::vector<std::string>> statementsOfOneStart(const std::filesystem::path& stage,
                                                             const std::filesystem::path& dir);

double median(std::vector<double> values);

}  // namespace bench

#pragma once
// A small command-line reader for atrium-admin: positional words and --name VALUE options.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace atrium::admin {

// Thrown for arguments that do not fit a command; main prints the usage and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Args {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    std::optional<std::string> option(const std::string& name) const;
    // The positional word at `index`, or a UsageError naming `what`.
    const std::string& word(size_t index, const char* what) const;
    // Fails with a UsageError when an option other than those allowed was given.
    void allowOnly(std::initializer_list<const char*> names) const;
    // requireStorable for each of these options that was given.
    void requireStorableOptions(std::initializer_list<const char*> names) const;
};

// Fails with a UsageError naming `what` when `value` holds a character that GBK, the encoding
// in which the database and the installation's files keep their texts, has no code for (or
// bytes that are no UTF-8): it would be stored, and used as a key, changed.
void requireStorable(const std::string& value, const std::string& what);

// Splits arguments into words and --name VALUE options (options with `valueless` take none).
Args parseArgs(const std::vector<std::string>& argv,
               std::initializer_list<const char*> valueless = {});

}  // namespace atrium::admin

#pragma once
// The one-time passwords of `atrium-admin secure`, one line per account: ACCOUNT, a tab, the
// password. Written to a file made anew that only its owner (the running user) may read, never
// through a link; read only from a regular file that nobody else may read or change.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace atrium::admin {

// Makes `file` (refused when anything stands at its name, a link included, or a link planted
// on the way) with mode 0600 and writes the lines; "" when done, else why not.
std::string writePasswordFile(const std::filesystem::path& file,
                              const std::map<std::string, std::string>& passwords);

// The passwords of `file` by account; nothing with `error` saying why when the file cannot be
// read, is no regular file, belongs to another user than root or the running one, may be read
// or changed by its group or others, or holds a line without a tab or an account twice.
std::optional<std::map<std::string, std::string>> readPasswordFile(
    const std::filesystem::path& file, std::string& error);

}  // namespace atrium::admin

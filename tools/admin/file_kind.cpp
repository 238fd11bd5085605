/*
 * Names what kind of filesystem object sits at a path when it is not a regular file, so that
 * callers can report it without opening it. irregularFileProblem wraps that kind in a full
 * sentence for the doctor's lines.
 */
#include "file_kind.h"

namespace atrium::admin {

namespace fs = std::filesystem;

std::string irregularFileKind(const fs::path& file) {
    std::error_code ec;
    // fs::status follows links, so a link to a regular file counts as regular and a broken link
    // counts as not found.
    const fs::file_status status = fs::status(file, ec);
    switch (status.type()) {
        case fs::file_type::regular:
        // A missing file is not this check's concern. Callers report absence themselves.
        case fs::file_type::not_found:
        case fs::file_type::none:  // the status cannot be read: opening fails, without waiting
            return "";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "no regular file";
    }
}

std::string irregularFileProblem(const fs::path& file) {
    const std::string kind = irregularFileKind(file);
    // Returns "" for regular, missing and unreadable-status files, so callers can test with
    // empty().
    return kind.empty() ? "" : file.string() + " is " + kind + ", not a regular file";
}

}  // namespace atrium::admin

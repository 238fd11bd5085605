#pragma once
// Reaching a file without following a link somebody else planted. An installation keeps its
// files in folders every member of its group may write; any of them can put a symbolic link
// there in place of a file, pointing at a file only the running user (root, another member) may
// write. So every reader and writer of the installation walks the path one name at a time from
// the root and follows a symbolic link only where it sits in a trusted folder: one owned by root
// or the running user that neither its group nor others may write. A link anywhere else is
// refused, and what it points to is never opened. The installation's own links (from the
// program folder into the data folder, root's links in root's folder) keep working.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct stat;

namespace atrium {

// True when nobody but root and the running user may change the entries of the folder whose
// status this is.
bool isTrustedFolder(const struct stat& folder);

// A file reached: the folder holding it (open, so it cannot be swapped for another meanwhile),
// that folder's path with no symbolic link in it, and the file's own name there. The file
// itself may be missing.
class ReachedFile {
  public:
    ReachedFile(int folder, std::filesystem::path folderPath, std::string name);
    ~ReachedFile();
    ReachedFile(ReachedFile&& other) noexcept;
    ReachedFile& operator=(ReachedFile&& other) noexcept;
    ReachedFile(const ReachedFile&) = delete;
    ReachedFile& operator=(const ReachedFile&) = delete;

    int folder() const { return folder_; }  // a descriptor opened with O_PATH
    const std::filesystem::path& folderPath() const { return folderPath_; }
    const std::string& name() const { return name_; }
    // The file's path with no symbolic link in it: for libraries that open files by name.
    std::filesystem::path path() const { return folderPath_ / name_; }

  private:
    int folder_ = -1;
    std::filesystem::path folderPath_;
    std::string name_;
};

// Calls `visit` with the folder of the file (open, for the *at calls) and the name of each entry
// the folder holds, the file's siblings and the file itself among them.
void forEachEntryBeside(const ReachedFile& file,
                        const std::function<void(int folder, const char* name)>& visit);

enum class LastLink {
    Follow,  // a link as the last name is followed like any other
    Keep,    // the last name is reached as it is, link or not (to replace it)
};

// Walks `file` (relative to the working folder when not absolute) one name at a time. Nothing
// when a folder on the way is missing or cannot be passed, the path ends in "..", more than 40
// links are met, or a link sits in an untrusted folder: that link is then noted for
// takeRefusedLink().
std::optional<ReachedFile> reachFile(const std::filesystem::path& file,
                                     LastLink last = LastLink::Follow);

// The link refused by the latest reachFile of this thread when that one failed for it, forgotten
// once taken: so whoever saw an installation file fail can name the link to the user.
std::optional<std::filesystem::path> takeRefusedLink();

}  // namespace atrium

#pragma once
// Dynamic libraries (Windows: LoadLibraryA, GetProcAddress, FreeLibrary). Libraries are named
// the Windows way, relative to the program directory ("login.dll", "plugins\sales.dll"); a name
// never reaches outside that folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace atrium {

// The file a library name stands for under `programDir`: the file as named, else the same path
// with ".so" in place of ".dll". "\" in the name is a folder separator. Nothing for an empty
// name, an absolute name (also "C:..."), a name with a ".." part, or when neither file exists.
std::optional<std::filesystem::path> resolveLibraryPath(std::string_view name,
                                                        const std::filesystem::path& programDir);

// True when the name may stand for a library at all (not empty, not absolute, no "..").
bool isAcceptableLibraryName(std::string_view name);

enum class LibraryStatus {
    Loaded,
    NotFound,    // refused name, or no file under the program directory
    LoadFailed,  // the file exists but the loader rejected it
};

// A loaded library; unloaded when the object goes away (or on unload()).
class DynamicLibrary {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    LibraryStatus status() const { return status_; }
    bool isLoaded() const { return handle_ != nullptr; }
    // The file that was loaded or tried; empty when the name resolved to none.
    const std::filesystem::path& path() const { return path_; }
    // Why the library is not loaded ("" when it is), for messages.
    const std::string& error() const { return error_; }

    // The address of an export by its UTF-8 name; nullptr when the library does not define it
    // itself (a symbol of a library it links, such as the C library's exit, is no export).
    void* findExport(const std::string& utf8Name) const;

    void unload();

  private:
    friend DynamicLibrary loadLibrary(std::string_view, const std::filesystem::path&);
    void* handle_ = nullptr;
    LibraryStatus status_ = LibraryStatus::NotFound;
    std::filesystem::path path_;
    std::string error_;
};

// Loads a library by name from `programDir` (resolveLibraryPath), binding every symbol at once.
DynamicLibrary loadLibrary(std::string_view name, const std::filesystem::path& programDir);

// The function form: an export of a library as a typed function pointer (nullptr when absent).
template <typename Function>
Function* findExport(const DynamicLibrary& library, const std::string& utf8Name) {
    return reinterpret_cast<Function*>(library.findExport(utf8Name));
}

inline void unloadLibrary(DynamicLibrary& library) {
    library.unload();
}

}  // namespace atrium

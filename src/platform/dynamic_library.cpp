/*
 * Maps Windows-style library names onto files under the program directory and wraps the loader's
 * handle in a move-only owner. A name is checked to stay inside the folder, then resolved to the
 * named file or its ".so" twin, then opened with every symbol bound at once. The owner closes the
 * handle on destruction or unload.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

#include "platform/program_dir.h"
#include "text/ascii.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;

std::string withSlashes(std::string_view name) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool endsWithDll(std::string_view name) {
    // The size must exceed four, so a bare ".dll" gets no ".so" twin. Case is ignored, so
    // "LOGIN.DLL" becomes "LOGIN.so".
    return name.size() > 4 && equalsIgnoringAsciiCase(name.substr(name.size() - 4), ".dll");
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

bool isAcceptableLibraryName(std::string_view name) {
    const std::string path = withSlashes(name);
    if (path.empty() || path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // "C:\..." or "C:x"
    // Any ".." part refuses the whole name, even "plugins/../x.dll", which would land back inside
    // the folder.
    for (const fs::path& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> resolveLibraryPath(std::string_view name, const fs::path& programDir) {
    if (!isAcceptableLibraryName(name)) return std::nullopt;
    const std::string relative = withSlashes(name);
    // Example: "plugins\sales.dll" tries programDir/plugins/sales.dll, then
    // programDir/plugins/sales.so.
    const fs::path asNamed = programDir / relative;
    if (isRegularFile(asNamed)) return asNamed;
    if (endsWithDll(relative)) {
        fs::path shared = programDir / (relative.substr(0, relative.size() - 4) + ".so");
        if (isRegularFile(shared)) return shared;
    }
    return std::nullopt;
}

DynamicLibrary::~DynamicLibrary() {
    unload();
}

// The moved-from object keeps no handle, so its destructor closes nothing the new owner holds.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      status_(std::exchange(other.status_, LibraryStatus::NotFound)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        // The self check keeps unload from closing the handle that is about to be kept. Any
        // library held before is closed first.
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        status_ = std::exchange(other.status_, LibraryStatus::NotFound);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* DynamicLibrary::findExport(const std::string& utf8Name) const {
    if (handle_ == nullptr || utf8Name.empty()) return nullptr;
    void* address = dlsym(handle_, utf8Name.c_str());
    if (address == nullptr) return nullptr;
    // dlsym also searches the libraries this one links (the C library's exit, abort, sleep...);
    // an export is only what the library defines itself, as in a Windows export table.
    link_map* own = nullptr;
    link_map* definer = nullptr;
    Dl_info info{};
    // The library's own link map must equal the map of the object that defines the address; a
    // symbol reached through a linked library fails this test.
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 ||
        dladdr1(address, &info, reinterpret_cast<void**>(&definer), RTLD_DL_LINKMAP) == 0 ||
        definer != own)
        return nullptr;
    return address;
}

void DynamicLibrary::unload() {
    if (handle_ != nullptr) dlclose(handle_);
    // Clearing the handle makes a second unload and the destructor do nothing. status() still
    // reports how loading went.
    handle_ = nullptr;
}

DynamicLibrary loadLibrary(std::string_view name, const fs::path& programDir) {
    DynamicLibrary library;
    auto path = resolveLibraryPath(name, programDir);
    if (!path) {
        library.status_ = LibraryStatus::NotFound;
        library.error_ = isAcceptableLibraryName(name) ? "no such file under " + programDir.string()
                                                       : "name outside the program directory";
        return library;
    }
    library.path_ = *path;
    // RTLD_NOW reports unresolved symbols here rather than at their first call. RTLD_LOCAL keeps
    // this library's symbols out of lookups made for libraries loaded later.
    library.handle_ = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle_ == nullptr) {
        const char* why = dlerror();
        library.status_ = LibraryStatus::LoadFailed;
        library.error_ = why ? why : "the loader rejected the file";
        return library;
    }
    library.status_ = LibraryStatus::Loaded;
    return library;
}

}  // namespace atrium

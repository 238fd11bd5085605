#pragma once
// Readers that take a path get the fuzzer's bytes through a file of this process's own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace atrium::fuzz {

// A folder of this process under the temporary folder, made on first use.
inline const std::filesystem::path& fuzzFolder() {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("atrium-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the bytes to `name` inside the process's folder and gives its path.
inline std::filesystem::path fileWith(std::string_view bytes, const std::string& name) {
    auto path = fuzzFolder() / name;
    writeFile(path, bytes);
    return path;
}

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace atrium::fuzz

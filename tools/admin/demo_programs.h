#pragma once
#include <filesystem>

namespace atrium::admin {

// Copies the programs and libraries that sit beside atrium-admin (the shell, the components,
// the plug-ins folder and the SQLite extension) into an installation folder. Each file is
// written atomically (platform/atomic_file.h) and gets the mode of the one it copies.
void installPrograms(const std::filesystem::path& dir);

// Copies one file so that a program that has the old one loaded never sees it half written.
void copyIntoPlace(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace atrium::admin

/*
 * Tests how a Windows library name such as "sub\fixture.dll" is resolved against a program
 * directory, how names that could reach outside it are refused, and how a loaded library reports
 * its status, path, error and exports. Each test builds a fresh ProgramDir, whose copies of one
 * fixture library let different spellings resolve to distinct files. Loading goes through
 * resolution first, so a refused or unresolved name gives NotFound without any load attempt, while
 * LoadFailed needs a file that exists.
 */
#include "platform/dynamic_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_dir.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A program directory holding the fixture library under several names.
struct ProgramDir {
    TempDir temp;
    fs::path dir = temp / "program";

    ProgramDir() {
        fs::create_directories(dir / "sub");
        for (const fs::path& name : {fs::path("fixture.so"), fs::path("sub/fixture.so"),
                                     fs::path("named.dll"), fs::path("Upper.so")})
            fs::copy_file(PLATFORM_FIXTURE_LIBRARY, dir / name);
        // This copy sits one folder above the program directory, so it is what the "..\outside"
        // style names would reach if they were not refused.
        fs::copy_file(PLATFORM_FIXTURE_LIBRARY, temp / "outside.so");
        // A file that exists but holds text lets a load resolve and then fail, which gives
        // LoadFailed rather than NotFound.
        test::writeFile(dir / "broken.so", "this is not a library");
    }
};

}  // namespace

TEST(LibraryPath, ResolvesWindowsNamesUnderTheProgramDirectory) {
    ProgramDir p;
    // The expected path for ".\fixture.dll" keeps its "./" element, because path equality compares
    // element by element without normalizing.
    const std::vector<std::pair<const char*, fs::path>> found = {
        {"fixture.dll", p.dir / "fixture.so"},  // .dll missing: the .so beside it
        {"fixture.so", p.dir / "fixture.so"},   // as named
        {"named.dll", p.dir / "named.dll"},     // a real file of that name comes first
        {"sub\\fixture.dll", p.dir / "sub/fixture.so"},
        {"sub/fixture.dll", p.dir / "sub/fixture.so"},
        {"Upper.DLL", p.dir / "Upper.so"},  // the extension in any letter case
        {".\\fixture.dll", p.dir / "./fixture.so"},
    };
    for (const auto& [name, path] : found) {
        auto resolved = resolveLibraryPath(name, p.dir);
        ASSERT_TRUE(resolved) << name;
        EXPECT_EQ(*resolved, path) << name;
    }
}

TEST(LibraryPath, RefusesNamesOutsideTheProgramDirectory) {
    ProgramDir p;
    const std::string absolute = (p.dir / "fixture.so").string();
    // Every name here must be refused at three levels: the name check, resolution, and loading,
    // which reports NotFound. "sub\..\fixture.dll" would land back inside the folder and is still
    // refused.
    for (const std::string& name :
         {std::string(), absolute, std::string("\\fixture.dll"), std::string("C:\\fixture.dll"),
          std::string("c:fixture.dll"), std::string("..\\outside.dll"),
          std::string("../outside.so"), std::string("sub\\..\\fixture.dll"),
          std::string("sub/../../outside.so")}) {
        EXPECT_FALSE(isAcceptableLibraryName(name)) << name;
        EXPECT_FALSE(resolveLibraryPath(name, p.dir)) << name;
        DynamicLibrary library = loadLibrary(name, p.dir);
        EXPECT_FALSE(library.isLoaded()) << name;
        EXPECT_EQ(library.status(), LibraryStatus::NotFound) << name;
    }
    // A directory is refused even though it exists, so resolution only accepts a regular file.
    EXPECT_FALSE(resolveLibraryPath("missing.dll", p.dir));
    EXPECT_FALSE(resolveLibraryPath("sub", p.dir));  // a folder is no library
}

TEST(DynamicLibrary, FindsExportsByTheirUtf8NamesAndUnloads) {
    ProgramDir p;
    DynamicLibrary library = loadLibrary("sub\\fixture.dll", p.dir);
    ASSERT_TRUE(library.isLoaded()) << library.error();
    EXPECT_EQ(library.status(), LibraryStatus::Loaded);
    EXPECT_EQ(library.path(), p.dir / "sub/fixture.so");
    EXPECT_TRUE(library.error().empty());

    auto* answer = findExport<int()>(library, "fixture_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // The UTF-8 name checks that exports are looked up by their raw bytes, not only by ASCII
    // names.
    auto* entry = findExport<int()>(library, "入口");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 7);
    EXPECT_EQ(library.findExport("no_such_export"), nullptr);
    EXPECT_EQ(library.findExport(""), nullptr);

    // After the move only one object still reports the library as loaded.
    DynamicLibrary moved = std::move(library);
    EXPECT_FALSE(library.isLoaded());
    EXPECT_TRUE(moved.isLoaded());
    // After unloading, lookups return null instead of reaching into unmapped code.
    unloadLibrary(moved);
    EXPECT_FALSE(moved.isLoaded());
    EXPECT_EQ(moved.findExport("fixture_answer"), nullptr);
}

// As in a Windows export table, only what the library defines itself: the functions of the
// libraries it links (the C library's exit, abort, sleep) are not found through it.
TEST(DynamicLibrary, FindsOnlyWhatTheLibraryDefinesItself) {
    ProgramDir p;
    DynamicLibrary library = loadLibrary("fixture.dll", p.dir);
    ASSERT_TRUE(library.isLoaded()) << library.error();
    for (const char* name : {"exit", "abort", "sleep", "malloc", "printf"})
        EXPECT_EQ(library.findExport(name), nullptr) << name;
    EXPECT_NE(library.findExport("fixture_answer"), nullptr);
    EXPECT_NE(library.findExport("入口"), nullptr);
}

TEST(DynamicLibrary, TellsAMissingFileFromOneThatDoesNotLoad) {
    ProgramDir p;
    DynamicLibrary missing = loadLibrary("missing.dll", p.dir);
    EXPECT_EQ(missing.status(), LibraryStatus::NotFound);
    EXPECT_FALSE(missing.error().empty());

    // The path is recorded even when the load fails, so the error can name the file.
    DynamicLibrary broken = loadLibrary("broken.dll", p.dir);
    EXPECT_EQ(broken.status(), LibraryStatus::LoadFailed);
    EXPECT_FALSE(broken.isLoaded());
    EXPECT_EQ(broken.path(), p.dir / "broken.so");
    EXPECT_FALSE(broken.error().empty());
}

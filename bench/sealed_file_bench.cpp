// Reading the installation files: the shell reads the user file at every use, so a read
// after the first (whose key derivation is cached per salt) must stay far below a millisecond.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "config/installation_files.h"
#include "config/process_state.h"
#include "platform/program_dir.h"

namespace {

// The state a run of the program would hold, for the settings the reads use.
atrium::ProcessState benchState(atrium::programDirectory());

std::filesystem::path makeInstallation() {
    auto dir = std::filesystem::temp_directory_path() / "atrium-bench-installation";
    std::filesystem::create_directories(dir);
    using V = atrium::SealedValue;
    atrium::writeInstallationFile(
        dir, atrium::userInfoSpec(),
        {V::text("公司"), V::text(""), V::text("manager"), V::text(""), V::text("")});
    return dir;
}

void BM_ReadUserInfoWarm(benchmark::State& state) {
    auto dir = makeInstallation();
    atrium::readUserInfo(dir);
    for (auto _ : state) benchmark::DoNotOptimize(atrium::readUserInfo(dir).loginAccount);
}
BENCHMARK(BM_ReadUserInfoWarm);

// A new file gets a new salt, so writing it (like reading a file another process wrote) pays
// for one key derivation.
void BM_WriteNewFile(benchmark::State& state) {
    auto dir = makeInstallation();
    using V = atrium::SealedValue;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / "lib/userinfo.dat");
        state.ResumeTiming();
        atrium::writeInstallationFile(
            dir, atrium::userInfoSpec(),
            {V::text("公司"), V::text(""), V::text("manager"), V::text(""), V::text("")});
    }
}
BENCHMARK(BM_WriteNewFile)->Unit(benchmark::kMillisecond);

}  // namespace

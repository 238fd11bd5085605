// The connection-settings reader on any Connect.dat image, and on any payload sealed with the
// installation's sealed-file password, deciphered as the shell does.
#include <cstdint>
#include <cstring>

#include "company/connection_settings.h"
#include "config/process_state.h"
#include "config/settings.h"
#include "fuzz_file.h"
#include "platform/program_dir.h"

using namespace atrium;

namespace {

void readAndDecipher(const std::filesystem::path& programDir) {
    ConnectionFileRead read = readConnectionFile(programDir);
    if (read.status != SealedFileStatus::Ok) {
        if (!read.ciphered.empty()) __builtin_trap();
        return;
    }
    if (read.ciphered.size() != 7) __builtin_trap();
    ConnectionSettings settings = decipherConnectionSettings(programDir, read.ciphered);
    int kind = databaseKind(settings.kindText);
    if (kind < 0 || kind > 7) __builtin_trap();
}

// The state a run of the program would hold, for the settings the reader reads.
ProcessState fuzzProcessState(programDirectory());

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path programDir = [] {
        auto dir = fuzz::fuzzFolder() / "installation";
        std::filesystem::create_directories(dir / "lib");
        return dir;
    }();
    // Slow key derivations asked for by a header are allowed but not worth the fuzzer's time.
    if (size >= 18) {
        uint32_t ops, mem;
        std::memcpy(&ops, data + 10, 4);
        std::memcpy(&mem, data + 14, 4);
        if (ops > 4 || mem > 16 * 1024) return 0;
    }
    std::string_view bytes = fuzz::bytesOf(data, size);
    auto file = connectionSettingsPath(programDir);
    fuzz::writeFile(file, bytes);
    readAndDecipher(programDir);
    fuzz::writeFile(file, sealValue(bytes, settingsFor(programDir).recordPassword));
    readAndDecipher(programDir);
    return 0;
}

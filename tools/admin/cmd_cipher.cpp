#include <cstdio>

#include "args.h"
#include "commands.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"

namespace atrium::admin {
namespace {

// The key: --key, else the storage key of the installation named by --dir, else the built-in one.
std::string keyOf(const Args& args) {
    if (auto key = args.option("key")) {
        if (key->empty()) throw UsageError("the key must not be empty");
        return *key;
    }
    if (auto dir = args.option("dir")) return settingsFor(*dir).storageKey;
    return defaultSettings().storageKey;
}

int run(const std::vector<std::string>& argv, bool encrypt) {
    Args args = parseArgs(argv);
    args.allowOnly({"key", "dir"});
    if (args.words.size() != 1)
        throw UsageError(encrypt ? "expected one TEXT" : "expected one CIPHER");
    const std::string& input = args.words[0];
    // The cipher works on the GBK bytes of its texts.
    if (encrypt) requireStorable(input, "TEXT");
    args.requireStorableOptions({"key"});
    std::string output =
        encrypt ? hexRc4Encrypt(input, keyOf(args)) : hexRc4Decrypt(input, keyOf(args));
    std::printf("%s\n", output.c_str());
    return 0;
}

}  // namespace

int cmdEncrypt(const std::vector<std::string>& argv) {
    return run(argv, true);
}
int cmdDecrypt(const std::vector<std::string>& argv) {
    return run(argv, false);
}

}  // namespace atrium::admin

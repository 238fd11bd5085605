/*
 * Implements record write and record read, which seal an ordered list of text and byte values into
 * a file under a password and list them back. A value is given as text:STRING, bytes:@PATH (that
 * file's contents) or bytes:HEX. Reading prints text values as they are, and byte values only as
 * their size and SHA-256 digest. Both actions use --password when it is given, else the default
 * settings' record password.
 */
#include <sodium.h>

#include <cstdio>

#include "args.h"
#include "commands.h"
#include "config/settings.h"
#include "installation_setup.h"
#include "platform/atomic_file.h"
#include "platform/sealed_file.h"

namespace atrium::admin {
namespace {

// The output holds half as many bytes as there are digits. An odd count, a failing sodium_hex2bin
// or a decoded length short of that all throw UsageError: "0a1" fails on its length, and "zz"
// fails because it decodes to fewer than one byte.
std::string fromHex(const std::string& hex) {
    std::string bytes(hex.size() / 2, '\0');
    size_t len = 0;
    if (hex.size() % 2 != 0 ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(),
                       hex.size(), nullptr, &len, nullptr) != 0 ||
        len != bytes.size())
        throw UsageError("bytes:" + hex + " is not an even number of hexadecimal digits");
    return bytes;
}

SealedValue parseValue(const std::string& spec) {
    // bytes:@ must be tested before bytes:, otherwise "bytes:@logo.png" would be taken as hex
    // digits.
    if (spec.rfind("text:", 0) == 0) return SealedValue::text(spec.substr(5));
    if (spec.rfind("bytes:@", 0) == 0) {
        auto content = readWholeFile(spec.substr(7));
        if (!content)
            throw std::runtime_error("cannot read " + spec.substr(7) + refusedLinkReason());
        return SealedValue::bytes(*content);
    }
    if (spec.rfind("bytes:", 0) == 0) return SealedValue::bytes(fromHex(spec.substr(6)));
    throw UsageError("a VALUE is text:STRING, bytes:@PATH or bytes:HEX, not '" + spec + "'");
}

// 32 digest bytes become 64 lowercase hex digits plus the terminator.
std::string sha256Hex(const std::string& data) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string passwordOf(const Args& args) {
    return args.option("password").value_or(defaultSettings().recordPassword);
}

int write(const Args& args) {
    const std::string& file = args.word(1, "FILE");
    if (args.words.size() < 3) throw UsageError("record write needs at least one VALUE");
    // Initialised before any value is parsed, because bytes:HEX values go through sodium_hex2bin.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    std::vector<SealedValue> values;
    // Word 0 is the action and word 1 the file, so values start at word 2 and keep their order.
    for (size_t i = 2; i < args.words.size(); ++i) values.push_back(parseValue(args.words[i]));
    if (!writeSealedFile(file, values, passwordOf(args))) {
        std::fprintf(stderr, "atrium-admin record: cannot write %s%s\n", file.c_str(),
                     refusedLinkReason().c_str());
        return 1;
    }
    return 0;
}

int read(const Args& args) {
    const std::string& file = args.word(1, "FILE");
    if (args.words.size() != 2) throw UsageError("record read takes one FILE");
    SealedFileRead r = readSealedFile(file, passwordOf(args));
    // Damage, truncation and a wrong password cannot be told apart, so they share one message.
    if (r.status != SealedFileStatus::Ok) {
        std::fprintf(stderr, "atrium-admin record: %s %s%s\n", file.c_str(),
                     r.status == SealedFileStatus::OpenFailed
                         ? "cannot be opened"
                         : "cannot be read (damaged, truncated, or another password)",
                     refusedLinkReason().c_str());
        return 1;
    }
    for (const auto& v : r.values) {
        if (v.kind == SealedValue::Kind::Text)
            std::printf("text:%s\n", v.data.c_str());
        else
            std::printf("bytes:%zu sha256:%s\n", v.data.size(), sha256Hex(v.data).c_str());
    }
    return 0;
}

}  // namespace

int cmdRecord(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({"password"});
    const std::string& action = args.word(0, "write or read");
    if (action == "write") return write(args);
    if (action == "read") return read(args);
    throw UsageError("record takes write or read, not '" + action + "'");
}

}  // namespace atrium::admin

/*
 * Reads --tls and --ca into a copy of the connection options and makes sure the two agree,
 * throwing UsageError on any mismatch. Without --tls the options come back unchanged. Off and
 * require clear any CA file. Verify-full needs an existing CA file and stores it as an absolute,
 * normalised path.
 */
#include "tls_options.h"

#include <filesystem>

namespace atrium::admin {

ConnectionOptions withTlsOptions(const Args& args, int kind, ConnectionOptions options) {
    const std::optional<std::string> mode = args.option("tls"), ca = args.option("ca");
    if (!mode) {
        if (ca) throw UsageError("--ca needs --tls verify-full");
        return options;
    }
    if (*mode != "off" && *mode != "require" && *mode != "verify-full")
        throw UsageError("--tls takes off, require or verify-full");
    // Off is accepted for any kind; only a mode that turns TLS on needs kind 7 or 0.
    if (*mode != "off" && kind != 7 && kind != 0)
        throw UsageError("--tls needs --kind 7 (PostgreSQL) or 0 (MySQL)");
    if (*mode != "verify-full") {
        if (ca) throw UsageError("--ca needs --tls verify-full");
        options.tls = *mode == "off" ? TlsMode::Off : TlsMode::Require;
        options.caFile.clear();
        return options;
    }
    if (!ca) throw UsageError("--tls verify-full needs --ca FILE (the certificate authority)");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*ca, ec))
        throw UsageError("--ca " + *ca + ": no such file");
    // The shell opens it from wherever it runs.
    const std::string file = std::filesystem::absolute(*ca).lexically_normal().string();
    requireStorable(file, "--ca");
    options.tls = TlsMode::VerifyFull;
    options.caFile = file;
    return options;
}

}  // namespace atrium::admin

/*
 * Converts the options text of value 8 to a ConnectionOptions and back, and names its modes.
 * Parsing keeps each line it does not recognise in otherLines, and formatting writes those lines
 * back after the known keys. A parse-then-format round trip therefore preserves them, while
 * default values produce no line at all.
 */
#include "company/connection_options.h"

#include <sstream>

namespace atrium {

ConnectionOptions parseConnectionOptions(const std::string& text) {
    ConnectionOptions options;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        const std::string key = line.substr(0, eq);
        // A line without "=" becomes a key with an empty value; for example "tls" alone matches no
        // branch and is kept in otherLines.
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        // A known key with an unknown value, such as "tls=strict", also falls through to
        // otherLines and is kept as it stands.
        if (key == "sign-in" && (value == "person" || value == "shared"))
            options.signIn = value == "person" ? SignInMode::Person : SignInMode::SharedAccount;
        else if (key == "tls" && (value == "off" || value == "require" || value == "verify-full"))
            options.tls = value == "off"       ? TlsMode::Off
                          : value == "require" ? TlsMode::Require
                                               : TlsMode::VerifyFull;
        else if (key == "ca")
            options.caFile = value;
        else
            options.otherLines.push_back(line);
    }
    return options;
}

std::string formatConnectionOptions(const ConnectionOptions& options) {
    std::string text;
    if (options.signIn == SignInMode::Person) text += "sign-in=person\n";
    if (options.tls != TlsMode::Off) text += std::string("tls=") + tlsModeName(options.tls) + "\n";
    if (!options.caFile.empty()) text += "ca=" + options.caFile + "\n";
    for (const std::string& line : options.otherLines) text += line + "\n";
    return text;
}

const char* signInModeName(SignInMode mode) {
    return mode == SignInMode::Person ? "person" : "shared";
}

const char* tlsModeName(TlsMode mode) {
    switch (mode) {
        case TlsMode::Require:
            return "require";
        case TlsMode::VerifyFull:
            return "verify-full";
        case TlsMode::Off:
            break;
    }
    return "off";
}

bool kindSignsInPersons(int kind) {
    return kind == 7 || kind == 0;
}

}  // namespace atrium

#include "password_input.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace atrium::admin {
namespace {

std::optional<std::string> readLine(const std::string& prompt, bool terminal) {
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt.c_str());
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    if (!got) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

std::optional<std::string> readPassword(const char* command, const std::string& prompt,
                                        bool confirm) {
    const bool terminal = isatty(STDIN_FILENO);
    std::optional<std::string> password = readLine(prompt, terminal);
    if (!password) {
        std::fprintf(stderr, "atrium-admin %s: no password on standard input\n", command);
        return std::nullopt;
    }
    if (confirm && terminal && readLine("again: ", true) != password) {
        std::fprintf(stderr, "atrium-admin %s: the two passwords differ\n", command);
        return std::nullopt;
    }
    return password;
}

}  // namespace atrium::admin

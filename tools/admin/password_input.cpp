/*
 * Reads a password from standard input, with echo switched off while a terminal is read. readLine
 * collects bytes up to a bound and reports one of four outcomes. readOne turns any outcome but a
 * read line into a message on standard error. readPassword reads once and, on a terminal with
 * confirmation, reads a second time and compares the two.
 */
#include "password_input.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace atrium::admin {
namespace {

enum class LineRead { Read, Ended, TooLong, HoldsNul };

// One line of standard input into `line`, at most kMaxPasswordBytes; reading stops at the first
// byte beyond them, so an endless input is not taken in whole.
LineRead readLine(const std::string& prompt, bool terminal, std::string& line) {
    // The terminal settings are saved so they can be restored afterwards; only the ECHO flag is
    // cleared.
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt.c_str());
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    line.clear();
    LineRead result = LineRead::Ended;
    bool nul = false;
    for (char c; std::cin.get(c);) {
        if (c == '\n') {
            result = LineRead::Read;
            break;
        }
        // The line may hold one byte beyond kMaxPasswordBytes so that a carriage return ending a
        // full-length line still fits: 1024 bytes plus CR LF is read and the CR is removed below,
        // while 1025 bytes that do not end in CR are refused as too long.
        if (line.size() == kMaxPasswordBytes + 1) {  // a final '\r' may still follow
            result = LineRead::TooLong;
            break;
        }
        nul = nul || c == '\0';
        line += c;
    }
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    // An input that ends without a newline still yields its last line; an input that ends before
    // any byte is read stays Ended.
    if (result == LineRead::Ended && !line.empty()) result = LineRead::Read;  // no final newline
    if (result != LineRead::Read) return result;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxPasswordBytes) return LineRead::TooLong;
    return nul ? LineRead::HoldsNul : LineRead::Read;
}

// The password typed, or nothing after saying on standard error why there is none.
std::optional<std::string> readOne(const char* command, const std::string& prompt, bool terminal) {
    std::string line;
    switch (readLine(prompt, terminal, line)) {
        case LineRead::Read:
            return line;
        case LineRead::Ended:
            std::fprintf(stderr, "atrium-admin %s: no password on standard input\n", command);
            break;
        case LineRead::TooLong:
            std::fprintf(stderr, "atrium-admin %s: the password is longer than %zu bytes\n",
                         command, kMaxPasswordBytes);
            break;
        case LineRead::HoldsNul:
            std::fprintf(stderr, "atrium-admin %s: the password holds a NUL character\n", command);
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readPassword(const char* command, const std::string& prompt,
                                        bool confirm) {
    const bool terminal = isatty(STDIN_FILENO);
    std::optional<std::string> password = readOne(command, prompt, terminal);
    if (!password) return std::nullopt;
    // Confirmation is asked only when standard input is a terminal; piped input is read once.
    if (confirm && terminal) {
        std::optional<std::string> again = readOne(command, "again: ", true);
        if (!again) return std::nullopt;
        if (again != password) {
            std::fprintf(stderr, "atrium-admin %s: the two passwords differ\n", command);
            return std::nullopt;
        }
    }
    return password;
}

}  // namespace atrium::admin

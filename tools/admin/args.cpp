/*
 * Turns a command's argument list into positional words and named options, then lets each command
 * query and check them. parseArgs runs first and fills an Args. `option` and `word` read it,
 * `allowOnly` rejects options a command does not know, and `requireStorableOptions` checks given
 * option values against GBK. Every failure is a UsageError.
 */
#include "args.h"

#include <algorithm>

#include "text/gbk.h"

namespace atrium::admin {

// An option given with no value, such as a valueless flag, yields an empty string rather than
// nullopt.
std::optional<std::string> Args::option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

const std::string& Args::word(size_t index, const char* what) const {
    if (index >= words.size()) throw UsageError(std::string("missing ") + what);
    return words[index];
}

// With an empty list, any option at all is rejected.
void Args::allowOnly(std::initializer_list<const char*> names) const {
    for (const auto& [name, value] : options)
        if (std::none_of(names.begin(), names.end(), [&](const char* n) { return name == n; }))
            throw UsageError("unknown option --" + name);
}

void Args::requireStorableOptions(std::initializer_list<const char*> names) const {
    for (const char* name : names)
        if (auto value = option(name)) requireStorable(*value, std::string("--") + name);
}

void requireStorable(const std::string& value, const std::string& what) {
    if (!gbkHolds(value))
        throw UsageError(what + " \"" + value +
                         "\" holds a character that cannot be stored: the database and the "
                         "installation's files keep texts in GBK, which has no code for it");
}

// For example, with valueless {"force"}, ["--force", "--size", "M", "DIR"] gives options force=""
// and size="M", and words ["DIR"].
Args parseArgs(const std::vector<std::string>& argv, std::initializer_list<const char*> valueless) {
    Args args;
    bool optionsEnded = false;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        // "--" itself and any shorter argument such as "-x" fall here. Only "--" ends option
        // parsing, and every later argument becomes a word.
        if (optionsEnded || a.size() < 3 || a.rfind("--", 0) != 0) {
            if (a == "--")
                optionsEnded = true;
            else
                args.words.push_back(a);
            continue;
        }
        // "--size=M" splits at the first '='. "--size=" gives an empty value without consuming the
        // next argument.
        std::string name = a.substr(2), value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        } else if (std::find_if(valueless.begin(), valueless.end(),
                                [&](const char* n) { return name == n; }) == valueless.end()) {
            // A value-taking option as the last argument is an error instead of a silent empty
            // value.
            if (i + 1 >= argv.size()) throw UsageError("option --" + name + " needs a value");
            value = argv[++i];
        }
        // A repeated option keeps its last value.
        args.options[name] = value;
    }
    return args;
}

}  // namespace atrium::admin

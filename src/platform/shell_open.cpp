#include "platform/shell_open.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace atrium {
namespace {

// The program's file: as given when it has a "/", else the first executable of that name on
// PATH. Found before forking, so the child only calls what is safe after a fork.
std::string findProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* pathVar = std::getenv("PATH");
    std::stringstream folders(pathVar && *pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

bool startDetachedProcess(const std::string& program, const std::vector<std::string>& args) {
    const std::string file = findProgram(program);
    if (file.empty()) return false;
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // Two forks: the middle process ends at once and is reaped here, the program runs on as an
    // orphan of init, so no zombie is left behind and nobody waits for it.
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        const pid_t worker = fork();
        if (worker == 0) {
            setsid();
            execve(file.c_str(), argv.data(), environ);
            _exit(127);
        }
        _exit(worker < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

std::string& openerStorage() {
    static std::string opener;
    return opener;
}

}  // namespace

void setShellOpener(std::string program) {
    openerStorage() = std::move(program);
}

void shellOpen(const std::string& target) {
    const std::string& opener = openerStorage();
    startDetachedProcess(opener.empty() ? "xdg-open" : opener, {target});
}

}  // namespace atrium

#include "platform/real/spawn.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace lum {

std::optional<std::string> findInPath(const std::string& name, const char* pathVariable) {
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    std::string path = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        // An empty entry stands for the current folder.
        std::string candidate =
            (end > start ? path.substr(start, end - start) : std::string(".")) + "/" + name;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> findInPath(const std::string& name) {
    return findInPath(name, std::getenv("PATH"));
}

bool spawnDetached(const std::string& program, const std::vector<std::string>& args,
                   std::function<void(int)> done) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        if (done) done(-1);
        return false;
    }
    std::thread([pid, done = std::move(done)] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                status = -1;
                break;
            }
        }
        if (done) done(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
    return true;
}

}  // namespace lum

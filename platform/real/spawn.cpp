#include "platform/real/spawn.hpp"

#include <fcntl.h>
#include <poll.h>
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

std::string childEndText(const std::string& name, const ChildEnd& end) {
    if (end.signal != 0) return name + " was ended by signal " + std::to_string(end.signal);
    if (end.status >= 0) return name + " ended with status " + std::to_string(end.status);
    return name + " could not be waited for";
}

namespace {

// The last line holding more than blanks of what a child writes, taken as it comes.
class LastLine {
public:
    void take(const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == '\n' || data[i] == '\r') {
                endLine();
            } else if (current_.size() < kLongest) {
                current_ += data[i];
            }
        }
    }
    std::string finish() {
        endLine();
        return last_;
    }

private:
    void endLine() {
        size_t from = current_.find_first_not_of(" \t");
        if (from != std::string::npos)
            last_ = current_.substr(from, current_.find_last_not_of(" \t") + 1 - from);
        current_.clear();
    }

    static constexpr size_t kLongest = 1000;  // more of one line is not kept
    std::string current_, last_;
};

// Takes what the non-blocking pipe `fd` holds; false once the pipe has ended (every writer has
// closed it).
bool readAvailable(int fd, LastLine& last) {
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            last.take(buf, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
}

// Waits for the child `pid`; with `errFd` (the read end of its standard error) reads that
// meanwhile, until the pipe ends or the child has ended.
ChildEnd reap(pid_t pid, int errFd) {
    LastLine last;
    int status = 0;
    bool reaped = false, lost = false;
    if (errFd >= 0) {
        for (;;) {
            pollfd p{errFd, POLLIN, 0};
            poll(&p, 1, 100);  // at least every 100 ms a look whether the child has ended
            if (!readAvailable(errFd, last)) break;
            pid_t w = waitpid(pid, &status, WNOHANG);
            if (w == pid) {
                reaped = true;
                readAvailable(errFd, last);  // what came in before it ended
                break;
            }
            if (w < 0 && errno != EINTR) {
                lost = true;
                break;
            }
        }
        close(errFd);
    }
    while (!reaped && !lost) {
        if (waitpid(pid, &status, 0) == pid)
            reaped = true;
        else
            lost = errno != EINTR;
    }
    ChildEnd end;
    if (reaped && WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (reaped && WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    end.lastErrorLine = last.finish();
    return end;
}

}  // namespace

bool spawnDetached(const std::string& program, const std::vector<std::string>& args,
                   std::function<void(const ChildEnd&)> done, ChildStderr childStderr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Both ends are closed in the child on exec; its standard error is a copy of the write end.
    int errPipe[2] = {-1, -1};
    if (childStderr == ChildStderr::Captured) {
        if (pipe2(errPipe, O_CLOEXEC) != 0) return false;
        fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errPipe[1] >= 0) posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (errPipe[1] >= 0) close(errPipe[1]);
    if (failed) {
        if (errPipe[0] >= 0) close(errPipe[0]);
        return false;
    }
    std::thread([pid, errFd = errPipe[0], done = std::move(done)] {
        ChildEnd end = reap(pid, errFd);
        if (done) done(end);
    }).detach();
    return true;
}

}  // namespace lum

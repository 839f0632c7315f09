// Starting other programs without a shell: an argument vector, the PATH searched here, the child
// reaped by a thread of its own so that nobody waits for it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lum {

// The full path of an executable `name` found in PATH (nullopt when there is none).
std::optional<std::string> findInPath(const std::string& name, const char* pathVariable);
std::optional<std::string> findInPath(const std::string& name);

// How a started program ended.
struct ChildEnd {
    int status = -1;  // its exit status; -1 when it did not exit by itself
    int signal = 0;   // the signal that ended it, if one did
    // With ChildStderr::Captured: the last line it wrote on standard error that holds more than
    // blanks, without the blanks around it.
    std::string lastErrorLine;
};

// "NAME ended with status N" or "NAME was ended by signal N".
std::string childEndText(const std::string& name, const ChildEnd& end);

// Whether a child's standard error is ours, or read through a pipe for ChildEnd::lastErrorLine.
enum class ChildStderr { Inherited, Captured };

// Starts `program` (a full path) with `args` (args[0] is the name it gets) and returns at once;
// false when it could not be started. When a started child ends, `done` (if given) gets how, on
// the reaping thread. A captured standard error is read until the child ends: a program it
// started and left running cannot hold the reaping thread.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args,
                   std::function<void(const ChildEnd&)> done = {},
                   ChildStderr childStderr = ChildStderr::Inherited);

}  // namespace lum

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

// Starts `program` (a full path) with `args` (args[0] is the name it gets) and returns at once.
// When the child ends, `done` (if given) gets its exit status (-1: it could not be started or
// ended by a signal), on the reaping thread. False when the start failed.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args,
                   std::function<void(int)> done = {});

}  // namespace lum

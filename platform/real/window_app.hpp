// Running a program body in the real window: the working folder, the display check, the window,
// the program thread beside freeglut's main loop, and the exit code.
#pragma once

#include <functional>

#include "platform/backend.hpp"

namespace lum {

// Makes the program's own folder the working folder, opens the window and runs `program` on a
// thread of its own until it returns (its result is the exit code) or the window is closed before
// the close request was taken over (exit code 0). Without a display it says so on stderr and
// returns 1 before touching freeglut.
int runInWindow(int argc, char** argv, const std::function<int(Backend&)>& program);

}  // namespace lum

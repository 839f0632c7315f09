// The Main routine's frame: the program-wide variables, the variable reset and the module loop.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime.hpp"

namespace lum {

// The six module entries, and start-up. Reached only through the module loop (Program::run).
enum class Module { StartUp, Launcher, DataEditor, Setup, ReportPrint, ChartScreen, ChartPrint };

// Program-wide variables shared by the modules' procedures; every variable reset makes them anew.
struct Shared {
    int16_t HM = 0;          // help-page number of the current module
    float V = 0;             // days from the birth date to the charted day
    double P = 0;            // the cycle constant, set before each chart row
    std::string FILENAME_s;  // name of the report file just written
    int dataPosition = 0;    // read position in the constant calendar data
};

class Program {
public:
    explicit Program(Runtime& rt);

    // Runs start-up and the modules until the program ends; returns the exit code.
    int run();

    // The variable reset: every variable and procedure static, the calendar data's read position,
    // all open files, loaded images and the error handler.
    void reset();

    Runtime& rt;
    Shared g;
    // When set, told of every module entry with the stack frame the entry runs in (a check that
    // module changes never deepen the stack watches these).
    std::function<void(const void* frame)> entryObserver;
};

// Runs the whole program on `backend` (the program thread's body).
int runProgram(Backend& backend);

}  // namespace lum

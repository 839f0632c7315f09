// The module entries. Each is reached only by a jump through the module loop (Program::run) and
// never returns: it ends by jumping to another entry, the restart or the immediate exit.
#pragma once

#include "flows/program.hpp"

namespace lum {

[[noreturn]] void startUp(Program& p);
[[noreturn]] void launcher(Program& p);
[[noreturn]] void dataEditor(Program& p);
[[noreturn]] void setupModule(Program& p);
[[noreturn]] void reportPrintModule(Program& p);
[[noreturn]] void chartScreenModule(Program& p);
[[noreturn]] void chartPrintModule(Program& p);

// Key-trap handlers: F1 opens the current module's help page, F10 the theory page.
void helpHandler(Program& p);
void theoryHandler(Program& p);

}  // namespace lum

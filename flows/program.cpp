/*
 * Runs the modules as a loop of entries: each module leaves by an exception that run catches, so a
 * jump to another module, a restart or an exit unwinds the finished module's frames before the
 * next one is entered.
 */
#include "flows/program.hpp"

#include "flows/modules.hpp"

namespace lum {

Program::Program(Runtime& runtime) : rt(runtime) {
    // F1 opens the help page; every other trap goes to the theory page.
    rt.setTrapHandler([this](Trap t) {
        if (t == Trap::F1)
            helpHandler(*this);
        else
            theoryHandler(*this);
    });
}

void Program::reset() {
    rt.reset();
    g = Shared{};
}

namespace {
[[noreturn]] void enter(Program& p, Module m) {
    if (p.entryObserver) p.entryObserver(__builtin_frame_address(0));
    switch (m) {
    case Module::StartUp: startUp(p);
    case Module::Launcher: launcher(p);
    case Module::DataEditor: dataEditor(p);
    case Module::Setup: setupModule(p);
    case Module::ReportPrint: reportPrintModule(p);
    case Module::ChartScreen: chartScreenModule(p);
    case Module::ChartPrint: chartPrintModule(p);
    }
    // Reached only for a value outside the enum, since no case's entry returns; it then starts
    // over.
    startUp(p);
}
}  // namespace

int Program::run() {
    Module next = Module::StartUp;
    for (;;) {
        try {
            enter(*this, next);
        } catch (const ModuleJump& jump) {
            next = static_cast<Module>(jump.to);
        } catch (const RestartRequest&) {
            rt.restartPlatform();
            g = Shared{};
            next = Module::StartUp;
        } catch (const ExitRequest& exit) {
            rt.closeAll();
            rt.backend().programEnded(exit.code);
            return exit.code;
        }
    }
}

int runProgram(Backend& backend) {
    Runtime rt(backend);
    Program program(rt);
    return program.run();
}

}  // namespace lum

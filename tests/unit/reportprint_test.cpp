// The report-file print module driven on its own through the headless backend: the list of report
// files, the choice, and the module's exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flows/modules.hpp"
#include "support/rig.hpp"

using namespace lum;

namespace {

// A working folder for the module with `graphs` holding the given (empty) files.
struct ReportFolder : test::ModuleFolder {
    explicit ReportFolder(const std::vector<std::string>& reports) {
        std::filesystem::create_directory("graphs");
        for (const std::string& name : reports) test::writeFile("graphs/" + name, "");
    }
};

enum class Exit { Launcher, ChartPrint, Restart, ImmediateExit, ScriptEnd, Other };

struct ModuleRun {
    Exit exit = Exit::Other;
    std::string out;
    int rows = 0;  // the screen's rows when the module was left
};

// Runs the module from its entry with `script` until it leaves.
ModuleRun runModule(const std::string& script) {
    test::ProgramRig rig(script, LocalTime{});
    ModuleRun r;
    try {
        reportPrintModule(rig.p);
    } catch (const ModuleJump& j) {
        r.exit = static_cast<Module>(j.to) == Module::Launcher     ? Exit::Launcher
                 : static_cast<Module>(j.to) == Module::ChartPrint ? Exit::ChartPrint
                                                                   : Exit::Other;
    } catch (const RestartRequest&) {
        r.exit = Exit::Restart;
    } catch (const ExitRequest&) {
        r.exit = Exit::ImmediateExit;
    } catch (const ScriptEnded&) {
        r.exit = Exit::ScriptEnd;
    }
    r.out = rig.out.str();
    r.rows = rig.rt.screen().rows();
    return r;
}

}  // namespace

// Each way out of the module, and what it leaves in "graphs".
TEST(ReportPrintModule, Exits) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string script;
        Exit exit;
        bool listLeft;  // graphs\filedata.dat still exists
    } cases[] = {
        {"Esc at the instructions", {"a.txt"}, "key ESC\n", Exit::ImmediateExit, false},
        {"answer 0", {"a.txt"}, "type x\ntype 0\nkey ENTER\n", Exit::ChartPrint, true},
        {"Enter alone", {"a.txt"}, "type x\nkey ENTER\n", Exit::ChartPrint, true},
        {"no report file", {"notes.doc"}, "type x\nkey SHIFT\ntype q\n", Exit::Launcher, false},
        {"N after the viewer",
         {"a.txt"},
         "type x\ntype 1\nkey ENTER\ntype q\ntype n\n",
         Exit::Restart,
         false},
        {"Y, then 0",
         {"a.txt"},
         "type x\ntype 1\nkey ENTER\ntype y\ntype 0\nkey ENTER\n",
         Exit::ChartPrint,
         true},
    };
    for (const Case& c : cases) {
        ReportFolder f(c.files);
        const ModuleRun r = runModule(c.script);
        EXPECT_EQ(r.exit, c.exit) << c.what << "\n" << r.out;
        EXPECT_EQ(std::filesystem::exists("graphs/filedata.dat"), c.listLeft) << c.what;
        if (c.exit == Exit::ChartPrint) {
            EXPECT_EQ(r.rows, 25) << c.what;
        }
    }
}

// The empty list plays its two tones; a chosen file opens in the viewer once per choice.
TEST(ReportPrintModule, TonesAndViewerCalls) {
    {
        ReportFolder f({});
        const ModuleRun r = runModule("type x\ntype q\n");
        EXPECT_NE(r.out.find("@tone 73 2\n@tone 65 2\n"), std::string::npos) << r.out;
    }
    {
        ReportFolder f({"b.txt", "a.txt"});
        const ModuleRun r = runModule("type x\ntype 2\nkey ENTER\ntype Y\ntype 1\nkey ENTER\ntype N\n");
        const std::string b = "@run %SystemRoot%\\system32\\notepad.exe graphs\\b.txt\n";
        const std::string a = "@run %SystemRoot%\\system32\\notepad.exe graphs\\a.txt\n";
        EXPECT_LT(r.out.find(b), r.out.find(a)) << r.out;
        EXPECT_NE(r.out.find(a), std::string::npos) << r.out;
        EXPECT_EQ(r.exit, Exit::Restart);
    }
}

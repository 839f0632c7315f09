#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flows/program.hpp"
#include "support/rig.hpp"

using namespace lum;
using test::ModuleFolder;
using test::ProgramRig;

namespace {

// Counts a program's module entries and keeps the stack frames of the first and the last.
struct EntryFrames {
    explicit EntryFrames(Program& p) {
        p.entryObserver = [this](const void* frame) {
            if (entries++ == 0) first = frame;
            last = frame;
        };
    }
    EntryFrames(const EntryFrames&) = delete;
    EntryFrames& operator=(const EntryFrames&) = delete;
    long entries = 0;
    const void* first = nullptr;
    const void* last = nullptr;
};

}  // namespace

TEST(ModuleLoop, ModuleChangesDoNotGrowTheCallStack) {
    ModuleFolder folder;
    // Key 6 enters the setup module; Enter takes its default folder and any key goes back to the
    // launcher.
    std::string script;
    for (int i = 0; i < 300; ++i) script += "type 6\nkey ENTER\ntype x\n";
    script += "key ESC\n";
    ProgramRig r(script, LocalTime{});
    EntryFrames frames(r.p);
    r.be.takeOverCloseRequest();
    int code = -1;
    EXPECT_NO_THROW(code = r.p.run()) << r.out.str();
    EXPECT_EQ(code, 0);
    EXPECT_GT(frames.entries, 600);
    EXPECT_EQ(frames.first, frames.last);
    EXPECT_NE(r.out.str().find("@exit 0"), std::string::npos);
}

// "N" at the report-file print module's closing question restarts the program: the module loop
// resets the platform (the key typed ahead with the "N" is dropped) and enters start-up, which
// goes on to the launcher.
TEST(ModuleLoop, RestartResetsThePlatformAndRunsStartUpAgain) {
    ModuleFolder folder;
    std::filesystem::create_directory("graphs");
    test::writeFile("graphs/a.txt", "");
    // Key 1 enters the chart print module (its intro screen is missing: the box, then any key),
    // key 6 the report-file print module; any key passes its instructions, report 1 opens, any key
    // closes the viewer. "N" comes with a "4" typed ahead, the launcher's key to end the program.
    ProgramRig r(
        "type 1\nbox yes\nkey ENTER\ntype 6\ntype x\ntype 1\nkey ENTER\ntype q\nwindow\n"
        "burst n4\nwindow\nkey ESC\n",
        LocalTime{});
    EntryFrames frames(r.p);
    int code = -1;
    EXPECT_NO_THROW(code = r.p.run()) << r.out.str();
    EXPECT_EQ(code, 0);
    const std::string out = r.out.str();
    const size_t asked =
        out.find("--- window title \"Lumivar Report Files Print\" icon icons\\lumivar.bmp\n");
    ASSERT_NE(asked, std::string::npos) << out;
    // After the restart the launcher waits for a key (the typed-ahead "4" is gone) with its own
    // title and icon, and Esc ends the program.
    EXPECT_EQ(out.substr(asked),
              "--- window title \"Lumivar Report Files Print\" icon icons\\lumivar.bmp\n"
              "--- window title \"Lumivar\" icon icons\\lum.bmp\n"
              "@exit 0\n");
    // Start-up, launcher, chart print, report-file print; then start-up and the launcher again.
    EXPECT_EQ(frames.entries, 6);
    EXPECT_EQ(frames.first, frames.last);
    EXPECT_FALSE(std::filesystem::exists("graphs/filedata.dat"));
}

TEST(ModuleLoop, RestartPlatformResetsTheScreenKeysTrapsAndHandler) {
    ProgramRig r("key ESC\n", LocalTime{});
    auto& rt = r.rt;
    rt.screenSize(80, 43);
    rt.color(14, 1);
    rt.input().enableTrap(Trap::F1);
    rt.input().press(Key{'q', 0});
    rt.armHandler([] {});
    rt.restartPlatform();
    EXPECT_EQ(rt.screen().rows(), 25);
    EXPECT_EQ(rt.screen().foreground(), 7);
    EXPECT_EQ(rt.screen().background(), 0);
    EXPECT_EQ(rt.input().buffered(), 0u);
    EXPECT_FALSE(rt.input().trapEnabled(Trap::F1));
    EXPECT_FALSE(rt.handlerArmed());
}

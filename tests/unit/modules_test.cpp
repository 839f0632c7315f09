#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/program.hpp"
#include "platform/headless/headless_backend.hpp"

using namespace lum;

namespace {

struct ProgramRig {
    explicit ProgramRig(const std::string& text)
        : script(text), be(script, out, LocalTime{}), rt(be), p(rt) {}
    std::istringstream script;
    std::ostringstream out;
    HeadlessBackend be;
    Runtime rt;
    Program p;
};

// A working folder with the two window icons (1 x 1 pixel, 32-bit).
struct IconFolder {
    IconFolder() : old(std::filesystem::current_path()) {
        char tmpl[] = "/tmp/lum-mod-XXXXXX";
        path = mkdtemp(tmpl);
        std::filesystem::current_path(path);
        std::filesystem::create_directory("icons");
        std::filesystem::create_directory("error_reports");
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0, 0,  1, 0,
                                     0,   0,   1,  0, 0, 0, 1, 0, 32, 0, 0,  0, 0, 0, 4,  0, 0, 0,  0, 0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 1,  2, 3, 255};
        for (const char* name : {"icons/lum.bmp", "icons/lumivar.bmp"})
            std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    ~IconFolder() {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path old, path;
};

}  // namespace

TEST(ModuleLoop, ModuleChangesDoNotGrowTheCallStack) {
    IconFolder folder;
    // Key 6 enters the setup module; Enter takes its default folder and any key goes back to the
    // launcher.
    std::string script;
    for (int i = 0; i < 300; ++i) script += "type 6\nkey ENTER\ntype x\n";
    script += "key ESC\n";
    ProgramRig r(script);
    r.be.takeOverCloseRequest();
    int code = -1;
    EXPECT_NO_THROW(code = r.p.run()) << r.out.str();
    EXPECT_EQ(code, 0);
    EXPECT_GT(r.p.entries, 600);
    EXPECT_EQ(r.p.firstEntryFrame, r.p.lastEntryFrame);
    EXPECT_NE(r.out.str().find("@exit 0"), std::string::npos);
}

TEST(ModuleLoop, RestartResetsThePlatformAndRunsStartUpAgain) {
    ProgramRig r("key ESC\n");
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

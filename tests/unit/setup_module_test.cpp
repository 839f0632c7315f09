// The setup module driven on its own as an ordinary user: a data folder it may not create and a
// data file it may not write leave the path file and the data as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "flows/modules.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

using test::AsOrdinaryUser;
using test::ProgramRig;
using test::readFile;
using test::TempFolder;
using test::writeFile;

const std::string kOldPathFile = "\r\nkeep\\\r\n";

// Runs the setup module from its entry (its icon is missing: "box yes" goes on) and gives where
// it went.
Module runSetup(ProgramRig& r) {
    try {
        setupModule(r.p);
    } catch (const ModuleJump& j) {
        return static_cast<Module>(j.to);
    }
}

struct SetupFolder : TempFolder {
    SetupFolder() {
        ::chmod(path.c_str(), 0777);
        std::filesystem::create_directory("error_reports");
        ::chmod("error_reports", 0777);
        writeFile("lumpath.cfg", kOldPathFile);
    }
};

TEST(SetupModule, FolderUnderAReadOnlyParent) {
    SetupFolder folder;
    std::filesystem::create_directory("ro");
    ::chmod("ro", 0555);
    ProgramRig r("box yes\ntype ro/new\nkey ENTER\ntype x\n");
    AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << "cannot drop root rights";
    EXPECT_EQ(runSetup(r), Module::Launcher);
    EXPECT_EQ(r.row(8), "That folder cannot be created.  Press ANY KEY to continue...");
    EXPECT_FALSE(std::filesystem::exists("ro/new"));
    EXPECT_EQ(readFile("lumpath.cfg"), kOldPathFile);
    EXPECT_EQ(readFile("error_reports/setuplum.err"),
              " Program Error  70 in line: 0 Error Line 5043 on 12-13-2026 at 15:17:11\r\n");
}

TEST(SetupModule, ReadOnlyOlderDataFile) {
    SetupFolder folder;
    std::filesystem::create_directory("data");
    const std::string older = "NAME:" + std::string(55, ' ') + std::string(60, 'x');
    writeFile("data/LUM.DAT", older);
    ::chmod("data/LUM.DAT", 0444);
    ProgramRig r("box yes\ntype data\nkey ENTER\ntype x\n");
    AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << "cannot drop root rights";
    EXPECT_EQ(runSetup(r), Module::Launcher);
    EXPECT_EQ(r.row(9), "LUM.DAT cannot be opened there.  Press ANY KEY to continue...");
    EXPECT_EQ(readFile("data/LUM.DAT"), older);
    EXPECT_EQ(readFile("lumpath.cfg"), kOldPathFile);
    EXPECT_EQ(readFile("error_reports/setuplum.err"),
              " Program Error  70 in line: 0 Error Line 5049 on 12-13-2026 at 15:17:11\r\n");
}

}  // namespace
}  // namespace lum

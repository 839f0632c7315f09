/*
 * Tests parseCommand and writeDirListing. parseCommand sorts the shell lines the program issues
 * into a directory listing, a help page, a notepad launch or Other, and splits out their pattern
 * and target. writeDirListing carries out the listing itself: it matches a wildcard pattern inside
 * a folder and writes bare file names, one per CRLF line, into a target file. Each listing test
 * runs in its own TempFolder through the DirListingTest fixture, so relative paths start out
 * empty.
 */
#include "platform/commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/rig.hpp"

namespace lum {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

TEST(ParseCommand, RecognisesTheProgramsCommandLines) {
    using K = Command::Kind;
    struct Case {
        std::string line;
        K kind;
        std::string pattern, target;
    };
    // Both prefixes are matched in any case. After "CMD /C ", a line that is not the full dir form
    // counts as a help page with the rest as its target, so a bare "dir graphs" becomes a help
    // page. After the notepad path, exactly one blank is dropped, so a second blank stays in the
    // target. The exe name must end in a blank, and the /C switch needs its blanks.
    const std::vector<Case> cases = {
        {"CMD /C dir graphs\\*.txt /B /X > graphs\\filedata.dat", K::DirListing, "graphs\\*.txt",
         "graphs\\filedata.dat"},
        {"cmd /c DIR graphs\\*.txt /b /x > graphs\\filedata.dat", K::DirListing, "graphs\\*.txt",
         "graphs\\filedata.dat"},
        {"CMD /C help_files\\theory.html", K::HelpPage, "", "help_files\\theory.html"},
        {"cmd /C help_files\\Using It.html", K::HelpPage, "", "help_files\\Using It.html"},
        {"CMD /C dir graphs", K::HelpPage, "", "dir graphs"},
        {"%SystemRoot%\\system32\\notepad.exe graphs\\2024-03-07_SC Ann Moor.TXT", K::Notepad, "",
         "graphs\\2024-03-07_SC Ann Moor.TXT"},
        {"%SYSTEMROOT%\\System32\\NOTEPAD.EXE error_reports\\Lumivar.err", K::Notepad, "",
         "error_reports\\Lumivar.err"},
        {"%SystemRoot%\\system32\\notepad.exe  lead", K::Notepad, "", " lead"},
        {"%SystemRoot%\\system32\\notepad.exeX y", K::Other, "", ""},
        {"notepad.exe x.txt", K::Other, "", ""},
        {"CMD /C ", K::Other, "", ""},
        {"CMD/C dir", K::Other, "", ""},
        {"", K::Other, "", ""},
    };
    for (const Case& c : cases) {
        const Command got = parseCommand(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.pattern, c.pattern) << c.line;
        EXPECT_EQ(got.target, c.target) << c.line;
    }
}

// Each test runs in a fresh folder that is its current folder.
class DirListingTest : public ::testing::Test {
protected:
    test::TempFolder tmp_;
};

TEST_F(DirListingTest, NoReportsGiveAnEmptyList) {
    fs::create_directory("graphs");
    writeFile("graphs/old.bak", "");
    // A folder with no matching name still gets a list file, but an empty one.
    writeDirListing("graphs\\*.txt", "graphs\\filedata.dat");
    ASSERT_TRUE(fs::exists("graphs/filedata.dat"));
    EXPECT_EQ(readFile("graphs/filedata.dat"), "");
}

// Only regular files whose names end in .txt, in any case, are listed. A folder named folder.txt,
// "txt" and "notes.txt.bak" are left out. Names sort by their case-folded form, so "b.txt" comes
// before "B_x.txt" because '.' sorts below '_'.
TEST_F(DirListingTest, ListsBareNamesInAnyCaseSortedWithoutRegardToCase) {
    fs::create_directory("graphs");
    for (const char* name : {"b.txt", "a.TXT", "C.Txt", "2025-01-01_SC Ann Moor.TXT", "filedata.dat",
                             "notes.txt.bak", "txt", "B_x.txt"})
        writeFile(std::string("graphs/") + name, "");
    fs::create_directory("graphs/folder.txt");
    // The stale contents must be replaced, not appended to.
    writeFile("graphs/filedata.dat", "stale contents that must go\r\n");
    writeDirListing("graphs\\*.txt", "graphs\\filedata.dat");
    EXPECT_EQ(readFile("graphs/filedata.dat"),
              "2025-01-01_SC Ann Moor.TXT\r\na.TXT\r\nb.txt\r\nB_x.txt\r\nC.Txt\r\n");
}

// The folder and the list file are looked up case-insensitively among existing entries. The
// listing therefore overwrites FILEDATA.DAT rather than creating a second, lower-case file.
TEST_F(DirListingTest, FoldersAndTheListFileAreFoundInAnyCase) {
    fs::create_directory("Graphs");
    writeFile("Graphs/x.txt", "");
    writeFile("Graphs/FILEDATA.DAT", "old");
    writeDirListing("graphs\\*.txt", "graphs\\filedata.dat");
    EXPECT_EQ(readFile("Graphs/FILEDATA.DAT"), "x.txt\r\n");
    EXPECT_FALSE(fs::exists("Graphs/filedata.dat"));
}

TEST_F(DirListingTest, PatternsMatchLikeTheListingCommand) {
    fs::create_directory("g");
    for (const char* name : {"2025-01-01_A.TXT", "2024-12-31_B.txt", "x.txt", "noext"})
        writeFile(std::string("g/") + name, "");
    struct Case {
        std::string pattern, expected;
    };
    // '?' matches exactly one character, and "*.*" also takes a name without a dot. Results are
    // always sorted case-folded, whatever the match order.
    const std::vector<Case> cases = {
        {"2025-*.txt", "2025-01-01_A.TXT\r\n"},
        {"?.TXT", "x.txt\r\n"},
        {"*_?.txt", "2024-12-31_B.txt\r\n2025-01-01_A.TXT\r\n"},
        {"*.*", "2024-12-31_B.txt\r\n2025-01-01_A.TXT\r\nnoext\r\nx.txt\r\n"},
        {"*.doc", ""},
    };
    for (const Case& c : cases) {
        // The target sits in the current folder and is overwritten for each pattern.
        writeDirListing("g\\" + c.pattern, "out.lst");
        EXPECT_EQ(readFile("out.lst"), c.expected) << c.pattern;
    }
}

TEST_F(DirListingTest, AMissingFolderMakesNoListFile) {
    // A missing folder is not created and no list file is written, even when the target lies
    // outside it.
    EXPECT_NO_THROW(writeDirListing("graphs\\*.txt", "graphs\\filedata.dat"));
    EXPECT_FALSE(fs::exists("graphs"));
    EXPECT_NO_THROW(writeDirListing("graphs\\*.txt", "filedata.dat"));
    EXPECT_FALSE(fs::exists("filedata.dat"));
    fs::create_directory("graphs");
    EXPECT_NO_THROW(writeDirListing("graphs\\*.txt", "nowhere\\filedata.dat"));
    EXPECT_TRUE(fs::is_empty("graphs"));
    // A target name with an embedded NUL must not throw and must not create a file named by the
    // part before the NUL.
    EXPECT_NO_THROW(writeDirListing("graphs\\*.txt", std::string("bad\0name", 8)));
    EXPECT_FALSE(fs::exists("bad"));
}

}  // namespace
}  // namespace lum

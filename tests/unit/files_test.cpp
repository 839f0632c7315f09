/*
 * Tests the file layer that the program's file calls go through: paths with backslashes are mapped
 * to slash paths whose existing parts match in any case, names and file numbers are checked, and
 * files are opened by number for line input, text output with column tracking, or fixed-length
 * records read and written through fields. Each test gets a fresh temporary folder from the
 * FilesTest fixture and sees failures only as the RuntimeError code that codeOf returns. Tests of
 * refused access drop rights with AsOrdinaryUser, because a privileged user is not refused, and
 * skip when that fails.
 */
#include "platform/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

namespace fs = std::filesystem;
using test::AsOrdinaryUser;
using test::readFile;
using test::writeFile;

// Each test runs in a fresh folder that is its current folder.
class FilesTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so every number a test left open is closed
    // while the temporary folder still exists.
    void TearDown() override { files_.closeAll(); }

    // Lists only the top level of the current folder; tests compare it with an exact set to prove
    // that a refused call created nothing, or that reusing a name in another case made no second
    // entry.
    static std::set<std::string> entries() {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
        return names;
    }

    test::TempFolder tmp_;
    // A reference into tmp_, so it must stay declared after tmp_ to be bound to an object already
    // built.
    const fs::path& dir_ = tmp_.path;
    // Declared after tmp_, so the table is built after the folder and destroyed before it.
    FileTable files_;
};

// Gives the code of a RuntimeError thrown by f, or 0 when f returns normally; any other exception
// escapes and fails the test, so 0 means "no error" rather than a code.
int codeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.code;
    }
    return 0;
}

// Checks eof before each read, since lineInput at the end raises InputPastEnd instead of returning
// an empty line.
void readAllLines(FileTable& files, int n, std::vector<std::string>& lines) {
    while (!files.eof(n)) lines.push_back(files.lineInput(n));
}

// ------------------------------------------------------------------------------- paths

TEST_F(FilesTest, PathSeparatorsMapAndRepeatsCollapse) {
    struct Case {
        std::string given;
        fs::path expected;
    };
    // Repeated separators of either kind collapse to one and a trailing one is dropped, so
    // "a\\\\b//c\\/d\\" becomes "a/b/c/d"; a leading pair of backslashes gives one root slash.
    const std::vector<Case> cases = {
        {"graphs\\2025-01-01_SC Ann Moor.TXT", "graphs/2025-01-01_SC Ann Moor.TXT"},
        {"error_reports\\Lumivar.err", "error_reports/Lumivar.err"},
        {"lumpath.cfg", "lumpath.cfg"},
        {"a\\\\b//c\\/d\\", "a/b/c/d"},
        {"/no-such-root\\LUM.DAT", "/no-such-root/LUM.DAT"},
        {"\\\\no-such-root\\\\x", "/no-such-root/x"},
    };
    // None of these names exist in the folder, so each keeps its spelling and only the separators
    // change.
    for (const Case& c : cases) EXPECT_EQ(resolvePath(c.given), c.expected) << c.given;
}

TEST_F(FilesTest, OneAndTwoBackslashesNameTheSameFile) {
    writeFile("LUM.DAT", "x");
    const std::string base = dir_.string();
    // dir_ is absolute, so these show that one or two backslashes after an absolute folder, and a
    // lower-case file name, all resolve to the same existing LUM.DAT.
    EXPECT_EQ(resolvePath(base + "\\LUM.DAT"), dir_ / "LUM.DAT");
    EXPECT_EQ(resolvePath(base + "\\\\lum.dat"), dir_ / "LUM.DAT");
    EXPECT_TRUE(fileExists(base + "\\\\LUM.DAT"));
}

TEST_F(FilesTest, ExistingNamesMatchInAnyCaseNewNamesKeepTheirSpelling) {
    fs::create_directory("Graphs");
    writeFile("Graphs/Report.TXT", "");
    // The existing folder "Graphs" is matched in any case, while a name not yet present, file or
    // folder, keeps the case it was given.
    EXPECT_EQ(resolvePath("graphs\\report.txt"), fs::path("Graphs/Report.TXT"));
    EXPECT_EQ(resolvePath("GRAPHS\\New One.txt"), fs::path("Graphs/New One.txt"));
    EXPECT_EQ(resolvePath("missing\\Sub\\File.Dat"), fs::path("missing/Sub/File.Dat"));
}

TEST_F(FilesTest, AnExactMatchWinsOverOtherCases) {
    writeFile("a.txt", "lower");
    writeFile("A.TXT", "upper");
    // With both spellings present, a name matching one exactly resolves to that one and not to the
    // other.
    EXPECT_EQ(resolvePath("A.TXT"), fs::path("A.TXT"));
    EXPECT_EQ(resolvePath("a.txt"), fs::path("a.txt"));
}

TEST_F(FilesTest, DrivePrefixedPathsDoNotExist) {
    EXPECT_FALSE(fileExists("C:\\LUM.DAT"));
    EXPECT_FALSE(dirExists("C:\\"));
    // A drive prefix is not a folder here, so opening under it fails with PathNotFound, not
    // FileNotFound.
    EXPECT_EQ(codeOf([&] { files_.open("C:\\LUM.DAT", OpenMode::Input, 1); }), err::PathNotFound);
}

TEST_F(FilesTest, ExistenceTestsTellFilesFromFoldersAndNeverThrow) {
    writeFile("LUM.DAT", "");
    fs::create_directory("graphs");
    EXPECT_TRUE(fileExists("lum.dat"));
    EXPECT_FALSE(dirExists("lum.dat"));
    EXPECT_TRUE(dirExists("GRAPHS"));
    EXPECT_FALSE(fileExists("graphs"));
    // Empty, embedded NUL, reserved characters, control bytes and a lone pair of backslashes all
    // give false rather than raising.
    for (const std::string& odd : {std::string(), std::string("a\0b", 3), std::string("a?*<>|\"b"),
                                   std::string("\x01"), std::string("\\\\"), std::string("nope\\x")}) {
        EXPECT_NO_THROW(EXPECT_FALSE(fileExists(odd)));
        EXPECT_NO_THROW(EXPECT_FALSE(dirExists(odd)));
    }
}

TEST_F(FilesTest, CurrentDirHasNoTrailingSeparator) {
    // The fixture folder is given without a trailing slash; at the root the single separator is
    // dropped too, which leaves an empty string.
    EXPECT_EQ(currentDir(), dir_.string());
    fs::current_path("/");
    EXPECT_EQ(currentDir(), "");
    // Going back to the fixture folder keeps the later cleanup in the folder the test started in.
    fs::current_path(dir_);
}

// ------------------------------------------------------------------------------- names

TEST_F(FilesTest, NamesThatCannotBeHeldRaise64) {
    // Each of these is refused with BadFileName both when creating a file and when making a
    // folder, including the empty name and a lone backslash.
    for (const std::string& bad :
         {std::string("a\0b", 3), std::string("a\x01.txt"), std::string("tab\there"), std::string("line\n"),
          std::string("a<b"), std::string("a>b"), std::string("a:b"), std::string("a\"b"), std::string("a|b"),
          std::string("a?b"), std::string("a*b"), std::string(""), std::string("\\")}) {
        EXPECT_EQ(codeOf([&] { files_.open(bad, OpenMode::Output, 1); }), err::BadFileName) << bad;
        EXPECT_EQ(codeOf([&] { makeDir(bad); }), err::BadFileName) << bad;
    }
    // A control character is refused even for Input, where nothing would be created.
    EXPECT_EQ(codeOf([&] { files_.open(std::string("x\x1f"), OpenMode::Input, 1); }), err::BadFileName);
    EXPECT_EQ(codeOf([&] { killFile(std::string("x\0", 2)); }), err::BadFileName);
    // Proves that none of the refused calls above left a file or folder behind.
    EXPECT_EQ(entries(), std::set<std::string>{});
}

TEST(FileNames, ControlCharactersAreTheCodesBelow32) {
    // Only codes below 32 count: 0x1f does, while space, 0x7f and the high bytes 0x80 and 0xff do
    // not.
    EXPECT_TRUE(hasControlChar(std::string("a\0", 2)));
    EXPECT_TRUE(hasControlChar("x\x1f"));
    EXPECT_FALSE(hasControlChar(" ~\x7f\x80\xff"));
    EXPECT_FALSE(hasControlChar(""));
}

TEST_F(FilesTest, ReservedCharactersOnlyStopNewNames) {
    writeFile("odd?name.txt", "kept\r\n");
    // Reserved characters such as "?" are refused only for new names; an existing file holding one
    // opens for input, matched in any case.
    files_.open("ODD?NAME.TXT", OpenMode::Input, 1);
    EXPECT_EQ(files_.lineInput(1), "kept");
}

TEST_F(FilesTest, SlashInANameIsAFolderSeparator) {
    fs::create_directory("graphs");
    // The "/" splits the name into a folder "2025-01-01_SC A" and a file "B.TXT", so while that
    // folder is missing the open fails with PathNotFound.
    EXPECT_EQ(codeOf([&] { files_.open("graphs\\2025-01-01_SC A/B.TXT", OpenMode::Output, 1); }),
              err::PathNotFound);
    fs::create_directory("graphs/2025-01-01_SC A");
    files_.open("graphs\\2025-01-01_SC A/B.TXT", OpenMode::Output, 1);
    files_.close(1);
    EXPECT_TRUE(fs::exists("graphs/2025-01-01_SC A/B.TXT"));
}

// ------------------------------------------------------------------------------- numbers

TEST_F(FilesTest, FileNumbersMustBeInRangeAndFree) {
    // Valid numbers are 1 to 255, shown by 256 being refused and 255 accepted.
    for (int n : {0, -1, 256, 1000})
        EXPECT_EQ(codeOf([&] { files_.open("a.txt", OpenMode::Output, n); }), err::BadFileNameOrNumber) << n;
    files_.open("a.txt", OpenMode::Output, 255);
    // The number is checked before anything is created, so the refused open leaves no b.txt.
    EXPECT_EQ(codeOf([&] { files_.open("b.txt", OpenMode::Output, 255); }), err::FileAlreadyOpen);
    EXPECT_FALSE(fs::exists("b.txt"));
}

TEST_F(FilesTest, FreeFileGivesTheLowestUnusedNumber) {
    EXPECT_EQ(files_.freeFile(), 1);
    files_.open("a", OpenMode::Output, 1);
    files_.open("b", OpenMode::Output, 2);
    EXPECT_EQ(files_.freeFile(), 3);
    files_.close(1);
    EXPECT_FALSE(files_.isOpen(1));
    EXPECT_EQ(files_.freeFile(), 1);
    // Closing a number that is not open, or one out of range such as 400, does nothing and raises
    // nothing.
    files_.close(1);  // not open: nothing happens
    files_.close(400);
}

TEST_F(FilesTest, FreeFileRaises67WhenAllNumbersAreTaken) {
    for (int n = 1; n <= FileTable::kMaxNumber; ++n)
        files_.open("f" + std::to_string(n), OpenMode::Random, n, 8);
    EXPECT_EQ(codeOf([&] { files_.freeFile(); }), err::TooManyFiles);
    // Freeing number 77 in the middle makes it the lowest unused number again.
    files_.close(77);
    EXPECT_EQ(files_.freeFile(), 77);
}

// ------------------------------------------------------------------------------- open

TEST_F(FilesTest, OpenErrors) {
    fs::create_directory("graphs");
    // A missing file in an existing folder gives FileNotFound, while a missing folder gives
    // PathNotFound for every mode.
    EXPECT_EQ(codeOf([&] { files_.open("lum.dat", OpenMode::Input, 1); }), err::FileNotFound);
    EXPECT_EQ(codeOf([&] { files_.open("nodir\\lum.dat", OpenMode::Input, 1); }), err::PathNotFound);
    for (OpenMode m : {OpenMode::Output, OpenMode::Append, OpenMode::Random})
        EXPECT_EQ(codeOf([&] { files_.open("nodir\\x.txt", m, 1); }), err::PathNotFound);
    for (OpenMode m : {OpenMode::Input, OpenMode::Output, OpenMode::Append, OpenMode::Random})
        EXPECT_EQ(codeOf([&] { files_.open("GRAPHS", m, 1); }), err::PathFileAccess);
    for (int len : {0, -1, 32768})
        EXPECT_EQ(codeOf([&] { files_.open("r.dat", OpenMode::Random, 1, len); }), err::IllegalFunctionCall);
    EXPECT_FALSE(files_.isOpen(1));
    files_.open("r.dat", OpenMode::Random, 1, 1);
    files_.open("s.dat", OpenMode::Random, 2, 32767);
}

TEST_F(FilesTest, RefusedAccessRaises70) {
    writeFile("locked.txt", "x");
    fs::permissions("locked.txt", fs::perms::none);
    fs::create_directory("ro");
    fs::permissions("ro", fs::perms(0555));
    AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << "cannot drop rights";
    // Reading and rewriting a file with no permissions, creating in a read-only folder and making
    // a folder there all give PermissionDenied.
    EXPECT_EQ(codeOf([&] { files_.open("locked.txt", OpenMode::Input, 1); }), err::PermissionDenied);
    EXPECT_EQ(codeOf([&] { files_.open("locked.txt", OpenMode::Output, 1); }), err::PermissionDenied);
    EXPECT_EQ(codeOf([&] { files_.open("ro\\new.txt", OpenMode::Output, 1); }), err::PermissionDenied);
    EXPECT_EQ(codeOf([&] { makeDir("ro\\sub"); }), err::PermissionDenied);
}

TEST_F(FilesTest, OpenFindsAFileInAnyCase) {
    writeFile("FileList.Dat", "one\r\n");
    files_.open("filelist.dat", OpenMode::Input, 1);
    EXPECT_EQ(files_.lineInput(1), "one");
}

TEST_F(FilesTest, CreatingAnExistingNameInOtherCaseReusesTheFile) {
    writeFile("lum.dat", "old contents");
    // Output on a name that exists in another case truncates and reuses that file, as the single
    // entry "lum.dat" holding "new" shows.
    files_.open("LUM.DAT", OpenMode::Output, 1);
    files_.write(1, "new");
    files_.close(1);
    EXPECT_EQ(entries(), std::set<std::string>{"lum.dat"});
    EXPECT_EQ(readFile("lum.dat"), "new");
}

TEST_F(FilesTest, ANewFileKeepsItsSpelling) {
    fs::create_directory("graphs");
    // The folder part resolves to the existing "graphs" while the new file keeps its mixed-case
    // name.
    files_.open("GRAPHS\\2025-01-01_SC Ann Moor.TXT", OpenMode::Output, 1);
    files_.close(1);
    EXPECT_TRUE(fs::exists("graphs/2025-01-01_SC Ann Moor.TXT"));
}

// ------------------------------------------------------------------------------- modes

TEST_F(FilesTest, OperationsOnANumberNotOpenRaise52) {
    const std::vector<std::function<void(int)>> ops = {
        [&](int n) { files_.lineInput(n); }, [&](int n) { files_.eof(n); },
        [&](int n) { files_.lof(n); },       [&](int n) { files_.write(n, "x"); },
        [&](int n) { files_.newLine(n); },   [&](int n) { files_.tabTo(n, 5); },
        [&](int n) { files_.nextZone(n); },  [&](int n) { files_.field(n, {1}); },
        [&](int n) { files_.get(n, 1); },    [&](int n) { files_.put(n, 1); },
    };
    // 0 and 256 are out of range and 1 and 255 are simply closed; every operation treats both the
    // same way, with BadFileNameOrNumber.
    for (int n : {0, 1, 255, 256})
        for (const auto& op : ops) EXPECT_EQ(codeOf([&] { op(n); }), err::BadFileNameOrNumber) << n;
}

TEST_F(FilesTest, OperationsInTheWrongModeRaise54) {
    writeFile("in.txt", "line\r\n");
    files_.open("in.txt", OpenMode::Input, 1);
    files_.open("out.txt", OpenMode::Output, 2);
    files_.open("app.txt", OpenMode::Append, 3);
    files_.open("rec.dat", OpenMode::Random, 4, 10);
    // Text writes are refused on Input and Random numbers, record operations on the three text
    // modes, and lineInput on everything but Input.
    const auto writes = {std::function<void(int)>([&](int n) { files_.write(n, "x"); }),
                         std::function<void(int)>([&](int n) { files_.newLine(n); }),
                         std::function<void(int)>([&](int n) { files_.tabTo(n, 3); }),
                         std::function<void(int)>([&](int n) { files_.nextZone(n); })};
    const auto records = {std::function<void(int)>([&](int n) { files_.field(n, {2}); }),
                          std::function<void(int)>([&](int n) { files_.get(n, 1); }),
                          std::function<void(int)>([&](int n) { files_.put(n, 1); })};
    for (int n : {1, 4})
        for (const auto& op : writes) EXPECT_EQ(codeOf([&] { op(n); }), err::BadFileMode) << n;
    for (int n : {1, 2, 3})
        for (const auto& op : records) EXPECT_EQ(codeOf([&] { op(n); }), err::BadFileMode) << n;
    for (int n : {2, 3, 4}) EXPECT_EQ(codeOf([&] { files_.lineInput(n); }), err::BadFileMode) << n;
    // The refused calls on number 1 did not consume its line.
    EXPECT_EQ(files_.lineInput(1), "line");
    // Nothing reached the Output or Random files through the refused operations.
    EXPECT_EQ(readFile("out.txt"), "");
    EXPECT_EQ(readFile("rec.dat"), "");
}

// ------------------------------------------------------------------------------- reading

TEST_F(FilesTest, LinesEndAtCrLfCrOrLf) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF, a lone LF and a lone CR each end a line, so "a\n\r\n\rb" gives "a", two empty lines
    // and "b"; other bytes, NUL, tabs, commas and quotes included, are kept as read.
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nlast", {"a", "last"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\n\r\n\rb", {"a", "", "", "b"}},
        {"\n\r", {"", ""}},
        {"x\xff\x81\x01 \t;,\"y\r\n", {"x\xff\x81\x01 \t;,\"y"}},
        {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
    };
    for (const Case& c : cases) {
        writeFile("t.txt", c.bytes);
        files_.open("t.txt", OpenMode::Input, 1);
        // lof is the byte size of the file, here the length of the case's bytes.
        EXPECT_EQ(files_.lof(1), static_cast<long>(c.bytes.size()));
        std::vector<std::string> lines;
        readAllLines(files_, 1, lines);
        EXPECT_EQ(lines, c.lines) << c.bytes;
        EXPECT_TRUE(files_.eof(1));
        // Reading after the end raises InputPastEnd rather than returning an empty line.
        EXPECT_EQ(codeOf([&] { files_.lineInput(1); }), err::InputPastEnd);
        files_.close(1);
    }
}

TEST_F(FilesTest, CrLfSplitAcrossALargeReadIsOneLineEnd) {
    // At these lengths the CR LF falls right at, or just before, a multiple of 65536 bytes, where
    // a block reader could see CR and LF in different reads; they must still end one line, with no
    // extra empty line between.
    for (size_t len : {65535u, 65536u, 131071u}) {
        const std::string longLine(len, 'x');
        writeFile("big.txt", longLine + "\r\ny");
        files_.open("big.txt", OpenMode::Input, 1);
        EXPECT_EQ(files_.lineInput(1), longLine);
        EXPECT_EQ(files_.lineInput(1), "y");
        EXPECT_TRUE(files_.eof(1));
        files_.close(1);
    }
}

// ------------------------------------------------------------------------------- writing

TEST_F(FilesTest, WritingIsRawAndLinesEndWithCrLf) {
    files_.open("out.txt", OpenMode::Output, 1);
    files_.write(1, std::string("\x81\xff\0|", 4));
    files_.newLine(1);
    files_.write(1, "end");
    // Output is written as given and newLine adds CR LF, so lof on the open file counts 4 + 2 + 3
    // = 9 bytes.
    EXPECT_EQ(files_.lof(1), 9);
    files_.close(1);
    EXPECT_EQ(readFile("out.txt"), std::string("\x81\xff\0|\r\nend", 9));
}

TEST_F(FilesTest, OutputReplacesAndAppendExtends) {
    writeFile("log.err", "first\r\n");
    // Append finds the existing "log.err" in another case and adds after its contents.
    files_.open("LOG.ERR", OpenMode::Append, 1);
    files_.write(1, "second");
    files_.newLine(1);
    files_.close(1);
    EXPECT_EQ(readFile("log.err"), "first\r\nsecond\r\n");
    files_.open("new.err", OpenMode::Append, 1);
    files_.close(1);
    EXPECT_TRUE(fs::exists("new.err"));
    // Output on an existing file empties it even when nothing is written.
    files_.open("log.err", OpenMode::Output, 1);
    files_.close(1);
    EXPECT_EQ(readFile("log.err"), "");
}

TEST_F(FilesTest, LargeOutputIsWrittenWholeWithNoSpaceLeftReservedPastItsEnd) {
    files_.open("big.txt", OpenMode::Output, 1);
    std::string want;
    // Each line is "row N", 70 dots and CR LF, roughly 2.4 MB in all, large enough that the whole
    // write, not a single buffer, is checked.
    for (int i = 0; i < 30000; ++i) {
        const std::string line = "row " + std::to_string(i) + std::string(70, '.') + "\r\n";
        files_.write(1, line);
        want += line;
    }
    EXPECT_EQ(files_.lof(1), static_cast<long>(want.size()));
    files_.close(1);
    EXPECT_EQ(readFile("big.txt"), want);
    struct stat st;
    ASSERT_EQ(::stat("big.txt", &st), 0);
    // st_blocks counts 512-byte units, so allocated space may exceed the data by less than 64 KiB.
    EXPECT_LT(st.st_blocks * 512, static_cast<long>(want.size()) + 64 * 1024);
}

TEST_F(FilesTest, AFullDiskFailsTheWriteThatMeetsIt) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Writes to /dev/full always fail for lack of space, so each write must raise DiskFull.
    files_.open("/dev/full", OpenMode::Output, 1);
    EXPECT_EQ(codeOf([&] { files_.write(1, "x"); }), err::DiskFull);
    EXPECT_EQ(codeOf([&] { files_.write(1, "y"); }), err::DiskFull);
    // After the failed writes, closing raises nothing.
    EXPECT_EQ(codeOf([&] { files_.close(1); }), 0);
}

TEST_F(FilesTest, MoveToColumn) {
    struct Case {
        std::string before;
        int column;
        std::string after;
    };
    // Columns count from 1, so "ab" to column 5 adds two blanks; once past the column, as "abcdef"
    // to 3, a CR LF and n - 1 blanks follow; at the start of a line a column below 1 writes
    // nothing.
    const std::vector<Case> cases = {
        {"", 1, ""},
        {"", 4, "   "},
        {"ab", 5, "ab  "},
        {"abcd", 5, "abcd"},            // column 5 reached exactly
        {"abcdef", 3, "abcdef\r\n  "},  // passed: new line and n - 1 blanks
        {"abcde", 5, "abcde\r\n    "},
        {"abc\r\nx", 3, "abc\r\nx "},  // the column restarts after CR LF
        {"ab", 0, "ab\r\n"},
        {"", -5, ""},
    };
    for (const Case& c : cases) {
        files_.open("col.txt", OpenMode::Output, 1);
        files_.write(1, c.before);
        files_.tabTo(1, c.column);
        files_.close(1);
        EXPECT_EQ(readFile("col.txt"), c.after) << c.before << " to " << c.column;
    }
}

TEST_F(FilesTest, NextZoneGoesToTheNext14ColumnZone) {
    struct Case {
        size_t written;
        size_t blanks;
    };
    // A zone is 14 columns, so the blanks are 14 minus the written count modulo 14, a whole zone
    // at a boundary: 20 written gives 8, 80 gives 80 mod 14 = 10, so 4.
    for (const Case c : {Case{0, 14}, Case{2, 12}, Case{13, 1}, Case{14, 14}, Case{20, 8}, Case{80, 4}}) {
        files_.open("zone.txt", OpenMode::Output, 1);
        files_.write(1, std::string(c.written, 'x'));
        files_.nextZone(1);
        files_.close(1);
        EXPECT_EQ(readFile("zone.txt"), std::string(c.written, 'x') + std::string(c.blanks, ' '))
            << c.written;
    }
    files_.open("zone.txt", OpenMode::Output, 1);
    files_.write(1, "name");
    files_.newLine(1);
    files_.nextZone(1);
    files_.write(1, "x");
    files_.close(1);
    // newLine resets the column, so the next zone from a fresh line is a full 14 blanks.
    EXPECT_EQ(readFile("zone.txt"), "name\r\n" + std::string(14, ' ') + "x");
}

// ------------------------------------------------------------------------------- records

TEST_F(FilesTest, ARecordFileStartsEmptyWithAZeroBuffer) {
    // Random creates the missing file, which then has length 0 without being at its end.
    files_.open("LUM.DAT", OpenMode::Random, 1, 6);
    EXPECT_TRUE(fs::exists("LUM.DAT"));
    EXPECT_EQ(files_.lof(1), 0);
    EXPECT_FALSE(files_.eof(1));
    // Widths are mapped in order from offset 0 of a zero-filled record buffer.
    const auto f = files_.field(1, {2, 4});
    EXPECT_EQ(f[0].value(), std::string(2, '\0'));
    EXPECT_EQ(f[1].value(), std::string(4, '\0'));
}

TEST_F(FilesTest, OpeningAnExistingRecordFileKeepsIt) {
    writeFile("LUM.DAT", "ABCDEFGH");
    // The existing bytes are kept; the buffer stays zero until get, and record 2 of length 4 is
    // bytes 4 to 7, "EFGH".
    files_.open("lum.dat", OpenMode::Random, 1, 4);
    EXPECT_EQ(files_.lof(1), 8);
    auto f = files_.field(1, {4});
    EXPECT_EQ(f[0].value(), std::string(4, '\0'));
    files_.get(1, 2);
    EXPECT_EQ(f[0].value(), "EFGH");
}

TEST_F(FilesTest, FieldsAreLeftJustifiedPaddedOrCut) {
    files_.open("r.dat", OpenMode::Random, 1, 8);
    auto f = files_.field(1, {3, 5});
    // lset cuts a longer value at the width and pads a shorter one, the empty string included,
    // with spaces.
    f[0].lset("abcdef");
    f[1].lset("xy");
    EXPECT_EQ(f[0].value(), "abc");
    EXPECT_EQ(f[1].value(), "xy   ");
    f[0].lset("");
    EXPECT_EQ(f[0].value(), "   ");
    // Fields mapped again share the same buffer from offset 0.
    auto whole = files_.field(1, {8});
    EXPECT_EQ(whole[0].value(), "   xy   ");
    // Widths summing past the record length, 4 + 5 = 9 over 8, raise code 50; a negative width
    // raises IllegalFunctionCall.
    EXPECT_EQ(codeOf([&] { files_.field(1, {4, 5}); }), 50);
    EXPECT_EQ(codeOf([&] { files_.field(1, {-1}); }), err::IllegalFunctionCall);
    EXPECT_EQ(files_.field(1, {}).size(), 0u);
    // A default Field reads as empty and takes lset without raising.
    EXPECT_EQ(Field().value(), "");
    Field().lset("x");
}

TEST_F(FilesTest, PutPastTheEndLengthensTheFileWithZeros) {
    files_.open("r.dat", OpenMode::Random, 1, 4);
    auto f = files_.field(1, {4});
    f[0].lset("ab");
    // Record 3 of length 4 starts at byte 8, so the file grows to 12 and the gap before it is
    // filled with zeros.
    files_.put(1, 3);
    EXPECT_EQ(files_.lof(1), 12);
    EXPECT_EQ(readFile("r.dat"), std::string(8, '\0') + "ab  ");
    f[0].lset("WXYZ");
    files_.put(1, 1);
    files_.close(1);
    EXPECT_EQ(readFile("r.dat"), "WXYZ" + std::string(4, '\0') + "ab  ");
}

TEST_F(FilesTest, GetPastTheEndGivesZerosAndSetsEofUntilAWholeRecordIsRead) {
    writeFile("r.dat", "ABCDEF");  // one whole record of 4 and a partial one
    files_.open("r.dat", OpenMode::Random, 1, 4);
    auto f = files_.field(1, {4});
    // Record 2 holds only "EF", so the rest of the buffer is zeros and eof is set; a record wholly
    // past the end reads as all zeros.
    files_.get(1, 2);
    EXPECT_EQ(f[0].value(), std::string("EF\0\0", 4));
    EXPECT_TRUE(files_.eof(1));
    files_.get(1, 9);
    EXPECT_EQ(f[0].value(), std::string(4, '\0'));
    EXPECT_TRUE(files_.eof(1));
    files_.put(1, 3);  // writing leaves the condition as it is
    EXPECT_TRUE(files_.eof(1));
    // Reading whole record 1 clears eof.
    files_.get(1, 1);
    EXPECT_EQ(f[0].value(), "ABCD");
    EXPECT_FALSE(files_.eof(1));
    EXPECT_EQ(files_.lof(1), 12);
    // Putting record 3 wrote the zeros left by the last get, so the file is now 12 bytes and
    // record 2 is whole, which no longer sets eof.
    files_.get(1, 2);
    EXPECT_EQ(f[0].value(), std::string("EF\0\0", 4));
    EXPECT_FALSE(files_.eof(1));
}

TEST_F(FilesTest, RecordNumbersBelowOneRaise63) {
    files_.open("r.dat", OpenMode::Random, 1, 4);
    // Record numbers below 1, down to -2147483647, are refused by both get and put, and the file
    // stays empty.
    for (long r : {0L, -1L, -2147483647L}) {
        EXPECT_EQ(codeOf([&] { files_.get(1, r); }), err::BadRecordNumber) << r;
        EXPECT_EQ(codeOf([&] { files_.put(1, r); }), err::BadRecordNumber) << r;
    }
    EXPECT_EQ(files_.lof(1), 0);
}

TEST_F(FilesTest, FieldsOutliveTheirFile) {
    writeFile("r.dat", "Moor");
    files_.open("r.dat", OpenMode::Random, 1, 4);
    auto f = files_.field(1, {2, 2});
    files_.get(1, 1);
    files_.close(1);
    // Fields keep their values after the file is closed, and lset on them changes nothing in the
    // file.
    EXPECT_EQ(f[0].value(), "Mo");
    EXPECT_EQ(f[1].value(), "or");
    f[1].lset("x");
    EXPECT_EQ(f[1].value(), "x ");
    EXPECT_EQ(readFile("r.dat"), "Moor");
    // A new open makes a fresh zero buffer, leaving fields mapped before it on the old one.
    files_.open("r.dat", OpenMode::Random, 1, 4);  // a fresh buffer for the new open
    EXPECT_EQ(files_.field(1, {4})[0].value(), std::string(4, '\0'));
    EXPECT_EQ(f[0].value(), "Mo");
}

// ------------------------------------------------------------------------------- folders, deletion

TEST_F(FilesTest, MakeDirCreatesOneLevel) {
    makeDir("graphs");
    EXPECT_TRUE(dirExists("graphs"));
    // An existing name in any case, folder or file, raises PathFileAccess.
    EXPECT_EQ(codeOf([&] { makeDir("graphs"); }), err::PathFileAccess);
    EXPECT_EQ(codeOf([&] { makeDir("GRAPHS"); }), err::PathFileAccess);
    writeFile("plain", "");
    EXPECT_EQ(codeOf([&] { makeDir("Plain"); }), err::PathFileAccess);
    // A missing parent, or a parent that is a file, raises PathNotFound, and only one level is
    // made at a time.
    EXPECT_EQ(codeOf([&] { makeDir("a\\b"); }), err::PathNotFound);
    EXPECT_EQ(codeOf([&] { makeDir("plain\\b"); }), err::PathNotFound);
    // The parent "Graphs" matches the existing "graphs" while the new folder keeps "Sub".
    makeDir("Graphs\\Sub");
    EXPECT_TRUE(fs::is_directory("graphs/Sub"));
}

TEST_F(FilesTest, KillFileDeletesInAnyCase) {
    writeFile("lum.dat", "");
    killFile("LUM.DAT");
    EXPECT_EQ(entries(), std::set<std::string>{});
    // A missing file and a missing folder both give FileNotFound here, unlike open, which gives
    // PathNotFound for the folder.
    EXPECT_EQ(codeOf([&] { killFile("LUM.DAT"); }), err::FileNotFound);
    EXPECT_EQ(codeOf([&] { killFile("nodir\\LUM.DAT"); }), err::FileNotFound);
    fs::create_directory("graphs");
    // A folder is refused with PathFileAccess and left in place.
    EXPECT_EQ(codeOf([&] { killFile("graphs"); }), err::PathFileAccess);
    EXPECT_TRUE(fs::is_directory("graphs"));
}

TEST_F(FilesTest, KillFileInALockedFolderRaises70) {
    fs::create_directory("ro");
    writeFile("ro/keep.txt", "x");
    fs::permissions("ro", fs::perms(0555));
    {
        AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << "cannot drop rights";
        // Deleting needs write access to the folder, so a read-only folder refuses with
        // PermissionDenied though the name is matched in another case.
        EXPECT_EQ(codeOf([&] { killFile("RO\\KEEP.TXT"); }), err::PermissionDenied);
    }
    // The contents are checked after the block, outside the ordinary user's scope.
    EXPECT_EQ(readFile("ro/keep.txt"), "x");
}

}  // namespace
}  // namespace lum

/*
 * Exercises the chart flow's small routines through a ProgramRig driven by a key script. Covered
 * are DOBLP's digit-by-digit date entry and how it re-reads a bad month or day, PLACECURSOR and
 * CENTERLP, the report folder check, the notepad launch lines, the not-written message, and
 * LMANOTHER's Another? prompt. keys turns typed text into the script, and tests that create files
 * run inside a TempFolder so that "graphs" starts out absent.
 */
#include <gtest/gtest.h>

#include "flows/chartprint/report_files.hpp"
#include "flows/charts/date_entry.hpp"
#include "flows/reportprint/another_file.hpp"
#include "support/rig.hpp"

using namespace lum;
using lum::test::ProgramRig;
using lum::test::TempFolder;

namespace {

// One "type" line per key, so each key comes when the entry waits again.
std::string keys(const std::string& typed) {
    // Backspace, carriage return and character 27 become named key lines, and any other character
    // becomes its own type line.
    std::string script;
    for (char c : typed) {
        if (c == '\b')
            script += "key BACKSPACE\n";
        else if (c == '\r')
            script += "key ENTER\n";
        else if (c == 27)
            script += "key ESC\n";
        else
            script += std::string("type ") + c + "\n";
    }
    return script;
}

// The expected month, day and year are floats, matching the outputs DOBLP fills. shown is the echo
// expected after the prompt.
struct DateCase {
    std::string typed;
    float month, day, year;
    std::string shown;
};

}  // namespace

TEST(DateEntry, KeySequences) {
    const DateCase cases[] = {
        {"12311999", 12, 31, 1999, "12-31-1999"},
        {"1305311999", 5, 31, 1999, "05-31-1999"},   // 13 is read again
        {"1\b07311999", 7, 31, 1999, "07-31-1999"},  // Backspace in the month
        {"02\b\r\x1b"
         "31a2023",
         2, 31, 2023, "02-31-2023"},  // Backspace, Enter, Esc, letters ignored
        {"023229"
         "2024",
         2, 29, 2024, "02-29-2024"},  // day 32 is read again
        {"00"
         "0101"
         "0000",
         1, 1, 0, "01-01-0000"},  // month 00 is read again
    };
    for (const auto& c : cases) {
        ProgramRig r(keys(c.typed));
        r.rt.locate(5, 1);
        r.rt.print("birthday (MM-DD-YYYY): ");
        // The outputs start at -1, so a value DOBLP never sets fails the checks.
        float m = -1, d = -1, y = -1;
        DOBLP(r.p, m, d, y);
        EXPECT_EQ(m, c.month) << c.typed;
        EXPECT_EQ(d, c.day) << c.typed;
        EXPECT_EQ(y, c.year) << c.typed;
        EXPECT_EQ(r.row(5), "birthday (MM-DD-YYYY): " + c.shown) << c.typed;
        // The 23-character prompt ends at column 23, so entry starts at 24. Eight digits and two
        // dashes take columns 24 to 33, which leaves the cursor at 34.
        EXPECT_EQ(r.rt.pos(), 34) << c.typed;  // right after the fourth year digit
    }
}

TEST(DateEntry, WrongMonthBlanksItsFirstDigitAndPutsTheCursorThere) {
    ProgramRig r(keys("13"));
    r.rt.locate(2, 10);
    float m, d, y;
    EXPECT_THROW(DOBLP(r.p, m, d, y), ScriptEnded);
    // Entry began at column 10. After "13" is rejected, column 10 is blanked, the '3' and the dash
    // stay at 11 and 12, and the cursor returns to 10. The script then runs out, which surfaces as
    // ScriptEnded.
    EXPECT_EQ(r.row(2), "          3-");
    EXPECT_EQ(r.rt.pos(), 10);
    ProgramRig r2(keys("0232"));
    r2.rt.locate(2, 10);
    EXPECT_THROW(DOBLP(r2.p, m, d, y), ScriptEnded);
    // Month 02 fills columns 10 and 11 and its dash sits at 12. The rejected day 32 has its first
    // digit blanked at 13, keeps '2' and a dash at 14 and 15, and the cursor returns to 13.
    EXPECT_EQ(r2.row(2), "         02- 2-");
    EXPECT_EQ(r2.rt.pos(), 13);
}

TEST(ChartRoutines, PlaceCursorAndTitleColumn) {
    ProgramRig r;
    r.rt.locate(22, 1);
    r.rt.print("HOW MANY MONTHS (@30.5 DAYS PER MONTH)? 1");
    PLACECURSOR(r.p);
    // The printed line is 41 characters, so the cursor sits at 42. PLACECURSOR moves it one column
    // back onto the typed answer at 41, on the same row.
    EXPECT_EQ(r.rt.pos(), 41);
    EXPECT_EQ(r.rt.csrlin(), 22);
    r.rt.locate(3, 1);
    std::vector<int> errors;
    r.rt.armHandler([&] { errors.push_back(r.rt.errorCode()); });
    // The cursor is at column 1, so moving back asks for column 0. That raises error 5 through the
    // armed handler, and the position does not change.
    PLACECURSOR(r.p);  // column 0 is refused and the cursor stays
    EXPECT_EQ(errors, std::vector<int>{5});
    EXPECT_EQ(r.rt.pos(), 1);
    EXPECT_EQ(CENTERLP(), 22);
}

TEST(ChartRoutines, ReportFolderAndViewer) {
    TempFolder tmp;
    ProgramRig r;
    CHECKDIRLP(r.p);
    EXPECT_TRUE(std::filesystem::is_directory("graphs"));
    lum::test::writeFile("graphs/keep.TXT", "x");
    // A second CHECKDIRLP on an existing folder leaves its files untouched.
    CHECKDIRLP(r.p);
    EXPECT_EQ(lum::test::readFile("graphs/keep.TXT"), "x");
    r.p.g.FILENAME_s = "2024-03-07_SC Ann Moor.TXT";
    PFSLP(r.p);
    // FILENAME_s holds only the file name. PFSLP and PFCLP each emit the same notepad run line
    // with the "graphs\" prefix added.
    PFCLP(r.p);
    EXPECT_EQ(r.out.str(),
              "@run %SystemRoot%\\system32\\notepad.exe graphs\\2024-03-07_SC Ann Moor.TXT\n"
              "@run %SystemRoot%\\system32\\notepad.exe graphs\\2024-03-07_SC Ann Moor.TXT\n");
}

TEST(ChartRoutines, ReportFolderThatIsAFileShowsTheBox) {
    TempFolder tmp;
    lum::test::writeFile("graphs", "not a folder");
    // A file named graphs stands where the folder should be. The scripted "box yes" answers the
    // message box, and the rig records that box as one output line.
    ProgramRig r("box yes\n");
    CHECKDIRLP(r.p);
    EXPECT_EQ(r.out.str(), "@box 75 20051 Path/File access error\n");
}

// The line fills its width exactly; a name too long for it keeps its start and its end.
TEST(ChartRoutines, ReportNotWrittenLine) {
    EXPECT_EQ(reportNotWrittenText("2024-03-07_SC Ann.TXT", 60),
              "Your Report could NOT be written: \"2024-03-07_SC Ann.TXT\"   ");
    // The lead text takes 34 characters and the quoted name 23, giving 57, so three blanks pad the
    // line to 60.
    const std::string longName = "2024-03-07_SC " + std::string(300, 'x') + "End.TXT";
    const std::string line = reportNotWrittenText(longName, 79);
    EXPECT_EQ(line.size(), 79u);
    EXPECT_EQ(line.rfind("Your Report could NOT be written: \"2024-03-07_SC xx", 0), 0u) << line;
    // A name over 300 characters is cut in the middle with "...", keeping its head and its closing
    // quote so the line is exactly 79.
    EXPECT_NE(line.find("x...x"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 8), "End.TXT\"") << line;
}

TEST(AnotherFile, YesWipesTheRowsAndReturns) {
    TempFolder tmp;
    // x, Esc, Shift and Enter all come before the y, and the output must show a single beep and
    // nothing else.
    ProgramRig r("type x\nkey ESC\nkey SHIFT\nkey ENTER\ntype y\n");
    r.rt.screenSize(80, 43);
    r.rt.locate(39, 2);
    r.rt.print("Choose which file to print? 3");
    r.rt.locate(42, 1);
    r.rt.print("old answer");
    LMANOTHER(r.p);
    EXPECT_EQ(r.row(39), "");
    EXPECT_EQ(r.row(42), "");
    EXPECT_EQ(r.row(43), "");
    // The prompt on row 43 began at column 28. After the wipe that cell still has foreground 15.
    EXPECT_EQ(r.rt.screen().cell(43, 28).attr & 15, 15);
    EXPECT_EQ(r.out.str(), "@beep\n");
}

TEST(AnotherFile, NoDeletesTheListAndRestarts) {
    TempFolder tmp;
    std::filesystem::create_directory("graphs");
    ProgramRig r("type n\n");
    r.rt.screenSize(80, 43);
    // Without the list file "N" is ignored: the prompt stays (the script then ends).
    EXPECT_THROW(LMANOTHER(r.p), ScriptEnded);
    EXPECT_EQ(r.row(43), "                           Another? (Y/N)");
    // The second rig has a list file, with one CRLF line, and an open output file taken from
    // freefile.
    lum::test::writeFile("graphs/filedata.dat", "a.txt\r\n");
    ProgramRig r2("type n\n");
    r2.rt.screenSize(80, 43);
    int f = r2.rt.freefile();
    r2.rt.open("graphs\\a.txt", OpenMode::Output, f);
    try {
        // After N, LMANOTHER must throw RestartRequest. Returning normally, or any other
        // exception, is a failure, and the latter prints the rig output to help diagnosis.
        LMANOTHER(r2.p);
        ADD_FAILURE() << "no restart";
    } catch (const RestartRequest&) {
    } catch (...) {
        ADD_FAILURE() << r2.out.str();
    }
    EXPECT_FALSE(std::filesystem::exists("graphs/filedata.dat"));
    // The restart path deletes the list file and closes the file handle opened above.
    EXPECT_FALSE(r2.rt.files().isOpen(f));
}

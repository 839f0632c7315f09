/*
 * Drives singleChartReport through a ProgramRig and checks what it leaves behind: the CR LF report
 * file under graphs/, the report screen's rows and colours, the output commands the rig records,
 * and errors caught by an armed handler. Each test works in its own TempFolder with a fresh graphs
 * folder. It builds ChartVars with chartInput, runs the report and reads the file back through
 * lines. The cases cover the file layout, greeting lines around the year end and a 29 February
 * birthday, names with folder separators, start dates past a month end or past December, and the
 * byte bound from singleReportBytes.
 */
#include "flows/chartprint/single_report.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "flows/charts/single_input.hpp"
#include "model/texts.hpp"
#include "support/chart_input.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

using test::ChartDate;
using test::chartInput;
using test::ProgramRig;
using test::readFile;
using test::TempFolder;

// Splits text at each CR LF, so "a\r\nb\r\n" gives {"a", "b"} with at ending at 6, the text's
// size. A last line without CR LF, as in "a\r\nb", is dropped and leaves at at 3 against a size of
// 4, which fails the check below. Empty text gives no lines and passes.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(at, bytes.size()) << "the file ends with CR LF";
    return out;
}

std::string screenRow(ProgramRig& r, int row) {
    return r.row(row);
}

TEST(SingleReport, FileScreenAndViewer) {
    TempFolder tmp;
    // The report writes to graphs/ relative to the current directory, so the folder must exist
    // before the call.
    std::filesystem::create_directory("graphs");
    ProgramRig r;
    ChartVars v = chartInput(r, ChartModuleKind::Print, "Ann Moor", {1, 1, 2024}, {11, 18, 2024}, 2);
    // With THISDATE_s set, the file name starts with this prefix instead of the default one the
    // other tests expect.
    v.THISDATE_s = "2024-11-18_";
    singleChartReport(r.p, v);
    const auto file = lines(readFile("graphs/2024-11-18_SC Ann Moor.TXT"));
    // 44 fixed lines before the rows, one line per row (2 asked for), then a closing rule, the
    // symbol key and the repeated column heads.
    ASSERT_EQ(file.size(), 44u + 2 + 3);
    EXPECT_EQ(file[0], "");
    EXPECT_EQ(file[2], kBanner[0]);
    EXPECT_EQ(file[11], kVersionLine);
    EXPECT_EQ(file[22], "GRAPH SYMBOLS:  P = Physical Cycle (23 day)");
    EXPECT_EQ(file[36], "This chart specifically printed for Ann Moor.");
    EXPECT_EQ(file[37], "Compiled on 12-13-2026      -     (C) 2026 Lumivar Developers");
    EXPECT_EQ(file[38], "");
    EXPECT_EQ(file[39], "Ann, you were born on: ");
    EXPECT_EQ(file[40], "Mon,  Jan 1, 2024 -     322 days OR   0.9 years ago.");
    EXPECT_EQ(file[42], "    DATE    Day in Cycle  (-)         (0)          (+)   CAPABILITY PERCENT");
    EXPECT_EQ(file[43], " " + std::string(78, '_'));
    EXPECT_EQ(file[44], " 11/18/2024  15  26   1   I            P                  -0   -100      0  ** ");
    EXPECT_EQ(file[45], " 11/19/2024  16  27   2   I         E  |   P             -22    -97     27     ");
    EXPECT_EQ(file[46], " " + std::string(78, '_'));
    EXPECT_EQ(file[47], "             E    I    P                                  E      I      P   *");
    EXPECT_EQ(file[48], "    DATE    Day in Cycle  (-)         (0)          (+)   CAPABILITY PERCENT");
    // The report leaves the program's FILENAME_s empty once it is done.
    EXPECT_EQ(r.p.g.FILENAME_s, "");
    // The viewer call is recorded as an "@run" line in the rig's output, with backslashes in the
    // path.
    EXPECT_NE(r.out.str().find("@run %SystemRoot%\\system32\\notepad.exe graphs\\2024-11-18_SC Ann Moor.TXT"),
              std::string::npos);
    // The report screen.
    EXPECT_EQ(screenRow(r, 1), std::string(50, ' ') + "(C) 2026 Lumivar Developers");
    EXPECT_EQ(screenRow(r, 5), "GRAPH SYMBOLS:  P Physical Cycle (23 day)");
    EXPECT_EQ(screenRow(r, 8), std::string(16, ' ') + "* Critical day.  Most accidents MAY occur.");
    EXPECT_EQ(screenRow(r, 11), "Ann, you were born on Mon, Jan 1, 2024 -     322 days OR   0.9 years ago.");
    EXPECT_EQ(screenRow(r, 13), "Your Report has been sent to a FILE named: \"2024-11-18_SC Ann Moor.TXT\"");
    EXPECT_EQ(screenRow(r, 14), "(in the 'graph\\' directory and to the Printer.  If you wish to");
    EXPECT_EQ(screenRow(r, 18), "Please RE-NAME it before running another graph.");
    // The name takes 26 cells from column 45, so columns 44 and 71 are the cells just before and
    // just after it, each with its own attribute.
    EXPECT_EQ(r.rt.screen().cell(13, 45).attr, makeAttr(15, 1));
    EXPECT_EQ(r.rt.screen().cell(13, 44).attr, makeAttr(10, 1));
    EXPECT_EQ(r.rt.screen().cell(13, 71).attr, makeAttr(14, 1));
    EXPECT_EQ(r.rt.screen().cell(5, 16).attr, makeAttr(12, 1));
}

TEST(SingleReport, HolidayAndBirthdayLinesAcrossTheYearEnd) {
    TempFolder tmp;
    std::filesystem::create_directory("graphs");
    ProgramRig r;
    // Ten rows from 24 December 2024 for someone born on 1 January 2000, so Christmas, the 25th
    // birthday and New Year all fall inside.
    ChartVars v = chartInput(r, ChartModuleKind::Print, "Bo", {1, 1, 2000}, {12, 24, 2024}, 10);
    singleChartReport(r.p, v);
    const auto file = lines(readFile("graphs/2026-12-13_SC Bo.TXT"));
    std::vector<std::string> heads;
    // Stops three lines short of the end to leave out the trailer; only the first 11 characters
    // are kept, enough to tell date rows from greetings.
    for (size_t i = 44; i + 3 < file.size(); ++i) heads.push_back(file[i].substr(0, 11));
    EXPECT_EQ(heads, (std::vector<std::string>{" 12/24/2024", "**** MERRY ", " 12/25/2024", " 12/26/2024",
                                               " 12/27/2024", " 12/28/2024", " 12/29/2024", " 12/30/2024",
                                               " 12/31/2024", "*HAPPY 25 B", "*** HAPPY N", "  1/ 1/2025",
                                               "  1/ 2/2025"}));
    EXPECT_EQ(file[45], "**** MERRY CHRISTMAS ****");
    EXPECT_EQ(file[53], "*HAPPY 25 BIRTHDAY*");
    EXPECT_EQ(file[54], "*** HAPPY NEW YEAR ***");
    EXPECT_EQ(file[55].substr(0, 11), "  1/ 1/2025");
    // Ten date rows, three trailer lines and three greeting lines.
    EXPECT_EQ(file.size(), 44u + 10 + 3 + 3u);
}

TEST(SingleReport, ABirthdayOnThe29thOfFebruaryHasItsLineAfterThe28thEveryYear) {
    TempFolder tmp;
    std::filesystem::create_directory("graphs");
    struct Case {
        // float because ChartDate holds its parts as floats.
        float year;
        std::vector<std::string> heads;
    };
    const Case cases[] = {
        {2025, {"  2/27/2025", "  2/28/2025", "*HAPPY 25 B", "  3/ 1/2025", "  3/ 2/2025"}},
        {2024, {"  2/27/2024", "  2/28/2024", "*HAPPY 24 B", "  2/29/2024", "  3/ 1/2024"}},
    };
    for (const Case& c : cases) {
        ProgramRig r;
        // A 29 February birth with four rows from 27 February: in 2025 the birthday line follows
        // 28 February and comes before 1 March; in 2024 it still follows 28 February, ahead of the
        // 29th's own row.
        ChartVars v = chartInput(r, ChartModuleKind::Print, "Lea", {2, 29, 2000}, {2, 27, c.year}, 4);
        singleChartReport(r.p, v);
        const auto file = lines(readFile("graphs/2026-12-13_SC Lea.TXT"));
        std::vector<std::string> heads;
        for (size_t i = 44; i + 3 < file.size(); ++i) heads.push_back(file[i].substr(0, 11));
        EXPECT_EQ(heads, c.heads) << c.year;
        // The age is the chart year minus 2000, 25 and 24 here.
        EXPECT_EQ(file[46], "*HAPPY " + std::to_string(static_cast<int>(c.year) - 2000) + " BIRTHDAY*");
        const std::string out = r.out.str();
        size_t tunes = 0;
        // ++at steps past each match so the search moves on; the count must be exactly one in both
        // years.
        for (size_t at = 0; (at = out.find("@tone 659 5", at)) != std::string::npos; ++at) ++tunes;
        EXPECT_EQ(tunes, 1u) << c.year;
    }
}

// The opening fails once (64); then nothing is written and no viewer is called: the report screen
// says in one line that the report could not be written.
TEST(SingleReport, ANameWithAFolderSeparatorIsRefusedAndNothingIsWritten) {
    // Both separator characters are tried, each in a fresh folder and rig.
    for (const char* name : {"Al/Bo", "Al\\Bo"}) {
        TempFolder tmp;
        std::filesystem::create_directory("graphs");
        ProgramRig r;
        ChartVars v = chartInput(r, ChartModuleKind::Print, name, {1, 1, 2024}, {11, 18, 2024}, 3);
        std::vector<std::pair<int, int>> errors;
        // The handler records the error code and statement number of each error the runtime raises
        // during the report.
        r.rt.armHandler([&] { errors.push_back({r.rt.errorCode(), r.rt.errorStatement()}); });
        singleChartReport(r.p, v);
        // Exactly one error, so the failed opening is not retried.
        EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{64, 8504}})) << name;
        EXPECT_TRUE(std::filesystem::is_empty("graphs"));
        // The current folder holds only graphs, so no file was made beside it either.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
        EXPECT_EQ(r.out.str().find("@run "), std::string::npos) << r.out.str();
        // The name is shown exactly as typed, separator included.
        EXPECT_EQ(r.row(13),
                  "Your Report could NOT be written: \"2026-12-13_SC " + std::string(name) + ".TXT\"");
        EXPECT_EQ(r.p.g.FILENAME_s, "");
    }
}

TEST(SingleReport, StartDatesPastTheMonthEndOrPastDecember) {
    TempFolder tmp;
    std::filesystem::create_directory("graphs");
    {
        // 31 February 2025 is what the day numbers make of it, 3 March (V = 12845: days in cycle
        // 22, 9 and 12); the name keeps the typed date.
        ProgramRig r;
        ChartVars v = chartInput(r, ChartModuleKind::Print, "Cy", {1, 1, 1990}, {2, 31, 2025}, 2);
        v.THISDATE_s = "2025-02-31_";
        // V as chartInput set it, before the report runs.
        const float V = r.p.g.V;
        singleChartReport(r.p, v);
        const auto file = lines(readFile("graphs/2025-02-31_SC Cy.TXT"));
        EXPECT_EQ(file[44].substr(0, 23), "  3/ 3/2025  22   9  12");
        EXPECT_EQ(file[45].substr(0, 11), "  3/ 4/2025");
        // The report leaves V one higher than it found it.
        EXPECT_EQ(r.p.g.V, V + 1);
        EXPECT_EQ(V, static_cast<float>(dayNumber(3, 3, 2025, v.A).T - dayNumber(1, 1, 1990, v.A).T));
    }
    {
        // A start month that came in unchecked: its month length cannot be looked up (error 9,
        // reported once) and the rows start on 1 January of the next year.
        ProgramRig r;
        ChartVars v = chartInput(r, ChartModuleKind::Print, "Di", {6, 6, 1990}, {1, 5, 2024}, 2);
        // Set after chartInput, so the month reaches the report without being checked.
        v.M2 = 13;
        v.THISDATE_s = "2024-13-05_";
        std::vector<std::pair<int, int>> errors;
        r.rt.armHandler([&] { errors.push_back({r.rt.errorCode(), r.rt.errorStatement()}); });
        singleChartReport(r.p, v);
        EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{9, 14004}}));
        const auto file = lines(readFile("graphs/2024-13-05_SC Di.TXT"));
        // The first line is the New Year greeting, and the date rows begin on 1 January 2025.
        EXPECT_EQ(file[44], "*** HAPPY NEW YEAR ***");
        EXPECT_EQ(file[45].substr(0, 11), "  1/ 1/2025");
        EXPECT_EQ(file[46].substr(0, 11), "  1/ 2/2025");
    }
}

// The size bound the months answer is checked against holds for what is really written: never
// below the file's size and at most a little above it, for random birth and start dates, names and
// months answers up to the largest (many birthdays, Christmases and year ends).
TEST(SingleReport, SizeBoundHoldsForWhatIsWritten) {
    // A fixed seed, so every run draws the same cases.
    std::mt19937 random(20261214);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int run = 0; run < 16; ++run) {
        // The first three runs take the largest months answer and the two below it; the rest are
        // drawn at random.
        const int months = run < 3 ? kMostReportMonths - run : between(1, kMostReportMonths);
        // Days stop at 28, so every drawn date exists in its month.
        const ChartDate birth{float(between(1, 12)), float(between(1, 28)), float(between(1900, 2020))};
        const ChartDate start{float(between(1, 12)), float(between(1, 28)), birth.year + between(1, 60)};
        std::string name(static_cast<size_t>(between(1, 30)), 'a');
        for (char& c : name) c = static_cast<char>(between('a', 'z'));
        // A fixed first letter, and a blank in the middle of names longer than four characters.
        name[0] = 'Q';
        if (name.size() > 4) name[name.size() / 2] = ' ';

        TempFolder tmp;
        std::filesystem::create_directory("graphs");
        ProgramRig r;
        // The months answer goes in as text, the way a user would type it.
        const float rows = monthsToRows(std::to_string(months));
        ChartVars v = chartInput(r, ChartModuleKind::Print, name, birth, start, rows);
        singleChartReport(r.p, v);
        const auto written = static_cast<double>(
            std::filesystem::file_size(std::filesystem::path("graphs") / ("2026-12-13_SC " + name + ".TXT")));
        // The bound is computed from the row count and the name's length only.
        const double bound = singleReportBytes(rows, name.size());
        const std::string what = std::to_string(months) + " months from " + std::to_string(int(start.year)) +
                                 ", born " + std::to_string(int(birth.year)) + ", name of " +
                                 std::to_string(name.size());
        EXPECT_GE(bound, written) << what;
        EXPECT_LE(bound - written, 2048) << what;
    }
}

}  // namespace
}  // namespace lum

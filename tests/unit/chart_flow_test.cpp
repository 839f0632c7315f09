#include <gtest/gtest.h>

#include "flows/chartprint/flag_file.hpp"
#include "flows/chartprint/single_report.hpp"
#include "flows/charts/person_lookup.hpp"
#include "flows/charts/single_input.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

using test::ProgramRig;
using test::readFile;
using test::TempFolder;
using test::writeFile;

TEST(ChartPersons, GenderNormalisation) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "E"},      {"m", "M"},           {"male", "Male"},   {"MALE", "Male"},           {"Mx", "Male"},
        {"mx", "Mx"},   {"fEMALE", "Female"}, {"other", "Other"}, {"nonbinary", "Nonbinary"}, {"F", "Female"},
        {"1aB", "1ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(normaliseGender(c.in), c.out) << c.in;
}

TEST(ChartPersons, StoredNameEndsAtTwoBlanks) {
    EXPECT_EQ(storedName("John Smith                    "), "John Smith");
    EXPECT_EQ(storedName("Abcdefghijklmnopqrstuvwxyzabc "), "Abcdefghijklmnopqrstuvwxyzabc ");
    EXPECT_EQ(storedName("Abcdefghijklmnopqrstuvwxyzabcd"), "Abcdefghijklmnopqrstuvwxyzabcd");
    EXPECT_EQ(storedName("Ann  Ross                     "), "Ann");
}

TEST(ChartPersons, FilingSlot) {
    LetterBlockTable START{}, FINISH{};
    fillLetterBlockTable(START, FINISH);
    EXPECT_EQ(filingSlot(10, 917, 915, START, FINISH), 915);  // last inactive record passed
    EXPECT_EQ(filingSlot(10, 917, 0, START, FINISH), 917);    // the free record
    EXPECT_EQ(filingSlot(10, 911, 0, START, FINISH), 911);    // end of the file inside the block
    EXPECT_EQ(filingSlot(10, 1010, 0, START, FINISH), 0);     // block full: never the next block
    EXPECT_EQ(filingSlot(26, 2610, 0, START, FINISH), 0);     // past Z: no block at all
    EXPECT_EQ(filingSlot(10, 1010, 1005, START, FINISH), 1005);
    EXPECT_EQ(filingSlot(-16, 0, 0, START, FINISH), 0);  // "0..." has no letter block
    EXPECT_EQ(filingSlot(0, 0, 0, START, FINISH), 0);
}

std::string record(const std::string& name, const std::string& birth, char active) {
    std::string r = name;
    r.resize(30, ' ');
    r += birth + "01-01-2020Male  ";
    r += active;
    r += "%%%";
    return r;
}

// A data folder "d" named by the path file, with LUM.DAT made of `records` from record 1 on.
void dataFile(const std::vector<std::string>& records) {
    std::filesystem::create_directory("d");
    writeFile("lumpath.cfg", "\r\nd\\\r\n");
    std::string bytes;
    for (const auto& r : records) bytes += r;
    writeFile("d/LUM.DAT", bytes);
}

struct LookUpRig : ProgramRig {
    explicit LookUpRig(ChartModuleKind kind) {
        v.kind = kind;
        fillLetterBlockTable(v.START, v.FINISH);
    }
    ChartVars v;
};

TEST(ChartPersons, InactiveRecordsAndAFreeRecordGiveTheFilingSlot) {
    TempFolder folder;
    std::filesystem::create_directory("error_reports");
    std::vector<std::string> recs(917, record("Zed", "01-01-1990", 'A'));
    auto at = [&](int n) -> std::string& { return recs[static_cast<size_t>(n - 1)]; };
    for (int n = 910; n <= 916; ++n) at(n) = record("Joe " + std::to_string(n), "01-01-1990", 'A');
    at(912) = record("Jane Old", "01-01-1990", 'I');
    at(915) = record("Jane Older", "01-01-1990", 'I');
    at(916) = record("Joe 916", "02-03-1991", 'A');
    at(917) = std::string(60, '%');
    recs.push_back(record("Joe 918", "01-01-1990", 'A'));  // behind the free record: never reached
    dataFile(recs);

    LookUpRig r(ChartModuleKind::Print);
    r.v.NE_s = "Jane";
    personLookUp(r.p, r.v);
    EXPECT_EQ(r.v.DT1, 0);
    EXPECT_EQ(r.v.SE, 917);
    EXPECT_EQ(r.v.PIX, 915);
    EXPECT_EQ(r.v.GH, 10);

    r.v.AD1_s = "Jane";
    r.v.AD2_s = "05-09-1980";
    r.v.GENDER_s = "Female";
    fileRecord(r.p, r.v);
    EXPECT_EQ(r.v.PIX, 0);
    const std::string bytes = readFile("d/LUM.DAT");
    EXPECT_EQ(bytes.substr(914 * 60, 60), "Jane                          05-09-198012-13-2026FemaleA%%%");
    EXPECT_EQ(bytes.size(), 918u * 60);

    r.v.NE_s = "Joe 91";  // substring, first active match
    personLookUp(r.p, r.v);
    EXPECT_EQ(r.v.NE_s, "Joe 910");
    EXPECT_EQ(r.v.DT1, 1);
    EXPECT_EQ(r.v.DT3, 1990);
    r.v.NE_s = "Joe 918";
    personLookUp(r.p, r.v);
    EXPECT_EQ(r.v.DT1, 0);
    EXPECT_EQ(r.v.SE, 917);
    r.v.NE_s = "Joe 916";
    personLookUp(r.p, r.v);
    EXPECT_EQ(r.v.SE, 916);
    EXPECT_EQ(r.v.DT2, 3);
    EXPECT_FALSE(std::filesystem::exists("error_reports/LumPrint.err"));
}

TEST(ChartPersons, EmptyDataFileIsFiledAfterTheRecordReadAsZeros) {
    TempFolder folder;
    std::filesystem::create_directory("error_reports");
    dataFile({});
    LookUpRig r(ChartModuleKind::Screen);
    r.v.NE_s = "Jane";
    personLookUp(r.p, r.v);
    EXPECT_EQ(r.v.DT1, 0);
    EXPECT_EQ(r.v.SE, 911);
    EXPECT_EQ(r.v.PIX, 0);
    EXPECT_EQ(r.v.REC.NAME1.value(), std::string(30, '\0'));
    r.v.AD1_s = "Jane";
    r.v.AD2_s = "05-09-1980";
    r.v.GENDER_s = "E";
    fileRecord(r.p, r.v);
    const std::string bytes = readFile("d/LUM.DAT");
    ASSERT_EQ(bytes.size(), 911u * 60);
    EXPECT_EQ(bytes.substr(909 * 60, 60), std::string(60, '\0'));
    EXPECT_EQ(
        bytes.substr(910 * 60, 60),
        std::string("Jane                          05-09-198012-13-2026E     A") + std::string(3, '\0'));
}

TEST(ChartPersons, FullBlockAndNamesWithoutALetterAreNotFiled) {
    TempFolder folder;
    std::filesystem::create_directory("error_reports");
    std::vector<std::string> recs(1010, record("Jo", "01-01-1990", 'A'));
    recs[1009] = record("Kim", "01-01-1990", 'A');  // record 1010, first of block K
    dataFile(recs);
    const std::string before = readFile("d/LUM.DAT");
    for (const char* name : {"Jane", "7 Up", " ann"}) {
        LookUpRig r(ChartModuleKind::Print);
        r.v.NE_s = name;
        personLookUp(r.p, r.v);
        EXPECT_EQ(r.v.DT1, 0) << name;
        EXPECT_EQ(r.v.NE_s, name);
        r.v.AD1_s = name;
        r.v.AD2_s = "05-09-1980";
        r.rt.locate(24, 5);
        fileRecord(r.p, r.v);
        EXPECT_EQ(r.rt.csrlin(), 24);
        EXPECT_EQ(r.rt.pos(), 5);
        EXPECT_EQ(r.row(23).substr(0, 10), "Not filed:") << name;
    }
    EXPECT_EQ(readFile("d/LUM.DAT"), before);
}

}  // namespace
}  // namespace lum

namespace lum {
namespace {

TEST(ChartSingleInput, MonthsAnswersGiveRows) {
    const struct {
        const char* answer;
        float rows;
    } cases[] = {{"", 31},   {"0", 31},   {"1", 31},   {"2", 61},   {"3", 92},
                 {"6", 183}, {"12", 366}, {"1.9", 31}, {"-1", -30}, {"x", 31}};
    for (const auto& c : cases) EXPECT_EQ(monthsToRows(c.answer), c.rows) << c.answer;
}

// The answer is taken up to a century of rows, and only when the whole report fits on the disk.
TEST(ChartSingleInput, MonthsAnswerTakenWhenTheReportFits) {
    const struct {
        float rows;
        size_t nameLength;
        long long freeBytes;
        bool taken;
    } cases[] = {
        {36600, 3, -1, true},          // 1,200 months, free space unknown
        {36631, 3, -1, false},         // 1,201 months
        {1e9f, 3, -1, false},          // a huge answer
        {36600, 3, 4'000'000, true},   // 1,200 months on a disk with room
        {763, 3, 64 * 1024, true},     // 25 months on a 64 KiB disk
        {793, 3, 64 * 1024, false},    // 26 months: the rows alone (64,233 bytes) would fit
        {763, 520, 64 * 1024, false},  // a long name makes the heading too long
        {-30, 3, 0, false},            // no rows: the heading and the closing lines still need room
        {-30, 3, 4096, true},          // and they fit in one block
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportRowsTaken(c.rows, c.nameLength, c.freeBytes), c.taken)
            << c.rows << " rows, name of " << c.nameLength << ", " << c.freeBytes << " bytes free";
    // The bound covers the heading and the closing lines as well as the rows.
    EXPECT_GT(singleReportBytes(31, 3), 31 * 81 + 2500);
}

// The flow driven by a script as the chart print or chart screen module runs it.
struct FlowRig : ProgramRig {
    FlowRig(ChartModuleKind kind, const std::string& script) : ProgramRig(script) {
        v.kind = kind;
        v.ELINE = kind == ChartModuleKind::Screen ? 43 : 25;
        v.LGREEN = 10, v.LGRAY = 7, v.CYAN = 11, v.LRED = 12, v.MAGENTA = 13, v.YELLOW = 14, v.WHITE = 15;
        v.CDATE_s = "2026";
        fillLetterBlockTable(v.START, v.FINISH);
        readCalendarTables(p, v);
    }
    ChartVars v;
};

TEST(ChartSingleInput, TypedStartDateNamesTheReportAndTheFiledBirthDate) {
    TempFolder folder;
    std::filesystem::create_directory("error_reports");
    dataFile({});
    // New person "jane", filed with gender "fEMALE" and birth date 5, Enter, 9, Enter, 1980;
    // start date 3, Enter, 7, Enter, 2024; two months.
    FlowRig r(ChartModuleKind::Print,
              "type jane\nkey ENTER\ntype 3\nkey ENTER\ntype 7\nkey ENTER\ntype 2024\ntype 2\nkey ENTER\n"
              "type y\ntype fEMALE\nkey ENTER\ntype 5\nkey ENTER\ntype 9\nkey ENTER\ntype 1980\nkey ENTER\n");
    singleChartInput(r.p, r.v);
    EXPECT_EQ(r.v.NE_s, "Jane");
    EXPECT_EQ(r.v.THISDATE_s, "2024-03-07_");
    EXPECT_EQ(r.v.DTP, 61);
    EXPECT_EQ(r.v.M2, 3);
    EXPECT_EQ(r.v.D2, 7);
    EXPECT_EQ(r.v.Y3, 2024);
    EXPECT_EQ(r.v.M1, 5);
    EXPECT_EQ(r.v.D1, 9);
    EXPECT_EQ(r.v.Y2, 1980);
    EXPECT_EQ(r.p.g.V, 16008);  // 05-09-1980 to 03-07-2024
    EXPECT_EQ(r.v.J, 2);        // a Friday (0 = Wednesday)
    EXPECT_EQ(readFile("d/LUM.DAT").substr(910 * 60, 60),
              "Jane                          05-09-198012-13-2026FemaleA%%%");
    EXPECT_FALSE(std::filesystem::exists("error_reports/LumPrint.err"));
}

TEST(ChartSingleInput, DefaultStartDateAndBirthOnTheStartDay) {
    TempFolder folder;
    std::filesystem::create_directory("error_reports");
    dataFile({});
    // Not filed ("n"); the start date is today (Enter on the month) and so is the birth date.
    FlowRig r(ChartModuleKind::Print,
              "type Al\nkey ENTER\nkey ENTER\nkey ENTER\ntype n\ntype 12\ntype 13\ntype 2026\n"
              "key ENTER\n");
    r.v.THISDATE_s = "left over";
    singleChartInput(r.p, r.v);
    EXPECT_EQ(r.v.THISDATE_s, "");
    EXPECT_EQ(r.v.DTP, 31);
    EXPECT_EQ(r.p.g.V, 0);
    EXPECT_EQ(readFile("d/LUM.DAT"), "");  // nothing filed

    FlowRig s(ChartModuleKind::Screen,
              "type Al\nkey ENTER\nkey ENTER\ntype n\ntype 12\ntype 13\ntype 2026\nkey ENTER\n");
    singleChartInput(s.p, s.v);
    EXPECT_EQ(s.v.DTP, 43);
    EXPECT_EQ(s.p.g.V, 0);
    EXPECT_EQ(s.v.THISDATE_s, "");
}

TEST(ChartSingleInput, FlagFileIsOneLine) {
    TempFolder folder;
    ProgramRig r;
    ChartVars v;
    writeFlagFile(r.p, v);
    EXPECT_EQ(readFile("skipit.flg"), "skipit\r\n");
    EXPECT_EQ(v.XXX, 0);
}

}  // namespace
}  // namespace lum

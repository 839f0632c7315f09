/*
 * Checks the screen chart page. chartInput fills the rig's state and a ChartVars, chartPage draws
 * onto a 43-row screen, and the tests read the result back: characters through cells and
 * foreground colours through fg. They cover the legend and header rows, the birth line and how it
 * wraps, the banners that take over a row's opening columns, and the date column as it crosses
 * month and leap-year ends. They also cover the error raised for a start month above 12 and the
 * calendar helpers each row relies on. Where checked, a chartPage call leaves r.p.g.V 32 above its
 * starting value, because the 33 chart rows are one day apart.
 */
#include "flows/chartscreen/chart_page.hpp"

#include <gtest/gtest.h>

#include "model/chart_days.hpp"
#include "support/chart_input.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

using test::chartInput;
using test::ProgramRig;

// Joins count consecutive cells of one row, from col onwards, into a string, narrowing each cell's
// ch to a char, so a run of columns can be compared in one check.
std::string cells(ProgramRig& r, int row, int col, int count) {
    std::string s;
    for (int c = col; c < col + count; ++c) s += static_cast<char>(r.rt.screen().cell(row, c).ch);
    return s;
}

// Rebuilds a foreground number from a cell attribute. The low four bits give 0-15 and the top bit
// adds 16, which is how blinking colours show up in these tests. For example, attr 0x8C gives 12 |
// 16 = 28, the value expected for the blinking banners.
int fg(ProgramRig& r, int row, int col) {
    const uint8_t a = r.rt.screen().cell(row, col).attr;
    return (a & 15) | ((a & 0x80) ? 16 : 0);
}

TEST(ChartPage, LegendBirthLineAndHeader) {
    ProgramRig r;
    ChartVars v = chartInput(r, ChartModuleKind::Screen, "Ann Moor", {5, 15, 1980}, {5, 10, 2024});
    chartPage(r.p, v);
    // Drawing the chart switches the screen to 43 rows, so row 43 exists for the check on the last
    // cell below.
    EXPECT_EQ(r.rt.screen().rows(), 43);
    EXPECT_EQ(r.row(1), "GRAPH SYMBOLS:  \x03 Physical Cycle (23 day)" + std::string(9, ' ') +
                            "(C) 2026, Lumivar Developers.");
    EXPECT_EQ(r.row(2), std::string(16, ' ') + "\x01 Sensitivity (emotional) Cycle (28 day)");
    EXPECT_EQ(r.row(4), std::string(16, ' ') + "* Critical day.  Most accidents MAY occur.");
    // Days lived are shown with a thousands separator and years with one decimal. 16066 days gives
    // 44.0 years, and the same value reappears in the birthday banner.
    EXPECT_EQ(r.row(5), "Ann, you were born on Thu, May 15, 1980 -  16,066 days OR  44.0 years ago.");
    EXPECT_EQ(r.row(6), std::string(58, ' ') + "\x01      \xFB      \x03     *");
    EXPECT_EQ(r.row(7), "      DATE            (-)       (0)       (+)            CAPABILITY %-TILE");
    // The colour checks sample the label, the legend text and the right-hand text on row 1, a
    // legend line on row 3, the birth line, and two of the column symbols on row 6.
    EXPECT_EQ(fg(r, 1, 1), 11);
    EXPECT_EQ(fg(r, 1, 17), 12);
    EXPECT_EQ(fg(r, 1, 51), 14);
    EXPECT_EQ(fg(r, 3, 17), 11);
    EXPECT_EQ(fg(r, 5, 1), 10);
    EXPECT_EQ(fg(r, 6, 66), 11);
    EXPECT_EQ(fg(r, 6, 79), 12);
    // The bottom-right cell of the 43-row screen carries the blue background, so the fill reaches
    // past the chart rows to the screen's corner.
    EXPECT_EQ(r.rt.screen().cell(43, 80).attr, makeAttr(11, 1));  // every row blue
    // 33 rows; the birthday row 15 May is row 13 with its banner, the last row 11 June.
    EXPECT_EQ(r.row(8).substr(0, 11), "  5-10-2024");
    EXPECT_EQ(cells(r, 13, 1, 18), "*HAPPY 44 BIRTHDAY");
    // 26 is colour 10 with the blink bit, 10 | 16.
    EXPECT_EQ(fg(r, 13, 1), 26);
    EXPECT_EQ(r.row(40).substr(0, 11), "  6-11-2024");
    EXPECT_EQ(fg(r, 40, 2), 14);
    // The first row shows day 16066, and each later row is one day further on, so after 33 rows V
    // has reached 16066 + 32.
    EXPECT_EQ(r.p.g.V, 16066 + 32);
}

// The start equals the birth date, so the first row is day 0. From the cycles tests, all three
// marks sit on 13 there and all three percentiles are 0.
TEST(ChartPage, BirthDateRowHasAllMarksOnTheMedianBlanked) {
    ProgramRig r;
    ChartVars v = chartInput(r, ChartModuleKind::Screen, "Bo", {12, 25, 2000}, {12, 25, 2000});
    chartPage(r.p, v);
    // Christmas replaces the birthday banner; the tune played first.
    EXPECT_EQ(cells(r, 8, 1, 19), "* MERRY CHRISTMAS *");
    EXPECT_EQ(fg(r, 8, 1), 26);
    // Column 34 is where a mark of 13 lands (column 21 + mark). On day 0 it is left blank, while
    // row 9 shows its normal line character there.
    EXPECT_EQ(cells(r, 8, 34, 1), " ");
    EXPECT_EQ(cells(r, 8, 57, 18), "   0      0      0");
    // Day 0 gets the critical-day star at column 79. Row 9, where no mark is 13, leaves that
    // column blank.
    EXPECT_EQ(cells(r, 8, 79, 1), "*");
    EXPECT_EQ(fg(r, 8, 79), 28);
    EXPECT_NE(r.out.str().find("@tone 659 5"), std::string::npos);
    // The next row (V = 1): marks 16 (emotional), 16 (intellectual), 17 (physical).
    EXPECT_EQ(cells(r, 9, 34, 1), "\xB3");
    // Marks map to column 21 + mark. The two 16s share column 37, where the symbol drawn in colour
    // 11 (the same colour as the middle percentile symbol in the header) is the one left. Physical
    // 17 goes to column 38.
    EXPECT_EQ(cells(r, 9, 37, 1), "\xFB");
    EXPECT_EQ(fg(r, 9, 37), 11);
    EXPECT_EQ(cells(r, 9, 38, 1), "\x03");
    EXPECT_EQ(fg(r, 9, 38), 12);
    // These are the day-1 percents rounded: 22.25, 18.93 and 26.98 from the cycles tests become
    // 22, 19 and 27.
    EXPECT_EQ(cells(r, 9, 57, 18), "  22     19     27");
    EXPECT_EQ(cells(r, 9, 79, 1), " ");
    // New Year over 1 January 2001 (row 15) in blinking light red.
    EXPECT_EQ(cells(r, 15, 1, 18), "* HAPPY NEW YEAR *");
    // 28 is colour 12 with the blink bit.
    EXPECT_EQ(fg(r, 15, 1), 28);
}

// The cases cover a century that is not a leap year, a leap year crossing the 29th, and start days
// beyond the month's end. Such a start day carries over: day 31 of a 28-day month starts 3 days
// into the next month, and day 31 of a 30-day month starts on the next month's 1st.
TEST(ChartPage, RowsStepTheGregorianCalendar) {
    struct Case {
        float m, d, y;
        std::vector<std::string> dates;  // the first rows' date columns
    } cases[] = {
        {2, 27, 2100, {"  2-27-2100", "  2-28-2100", "  3- 1-2100"}},
        {2, 28, 2000, {"  2-28-2000", "  2-29-2000", "  3- 1-2000"}},
        {2, 31, 2025, {"  3- 3-2025", "  3- 4-2025"}},
        {4, 31, 2025, {"  5- 1-2025", "  5- 2-2025"}},
    };
    for (const auto& c : cases) {
        ProgramRig r;
        ChartVars v = chartInput(r, ChartModuleKind::Screen, "Cy", {1, 1, 1990}, {c.m, c.d, c.y});
        // V is read after chartInput, so it is the start's day count before any fix-up of the
        // start day. The page must still end exactly 32 above it.
        const float V = r.p.g.V;
        chartPage(r.p, v);
        // The year is streamed so that a failure names its case.
        for (size_t i = 0; i < c.dates.size(); ++i) EXPECT_EQ(cells(r, 8 + int(i), 1, 11), c.dates[i]) << c.y;
        EXPECT_EQ(r.p.g.V, V + 32);
    }
}

TEST(ChartPage, StartMonthPastDecemberIsReportedAndStartsTheNextYear) {
    ProgramRig r;
    ChartVars v = chartInput(r, ChartModuleKind::Screen, "Di", {1, 1, 1990}, {1, 5, 2024});
    // M2 is set after chartInput, so the value 13 reaches chartPage unchecked. The armed handler
    // records each runtime error with its statement, and drawing carries on.
    v.M2 = 13;
    std::vector<std::pair<int, int>> errors;
    r.rt.armHandler([&] { errors.push_back({r.rt.errorCode(), r.rt.errorStatement()}); });
    chartPage(r.p, v);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, 9);
    // Month 13 becomes the first month of the following year: row 8 gets the New Year banner and
    // row 9 shows the 2nd.
    EXPECT_EQ(cells(r, 8, 1, 18), "* HAPPY NEW YEAR *");
    EXPECT_EQ(cells(r, 9, 1, 11), "  1- 2-2025");
}

TEST(ChartPage, ALongFirstNameWrapsTheBirthLineOntoTheSymbolsRow) {
    ProgramRig r;
    // Only the first word of the name is used. Here the birth line would need 49 + 33 = 82 columns
    // against 74 for a three-letter name, so the part from the days onwards moves to the start of
    // row 6. Its 33 characters plus 25 blanks still put the first symbol at column 59.
    ChartVars v = chartInput(r, ChartModuleKind::Screen, "Maximiliana Moor", {5, 15, 1980}, {5, 10, 2024});
    chartPage(r.p, v);
    EXPECT_EQ(r.row(5), "Maximiliana, you were born on Thu, May 15, 1980 -");
    EXPECT_EQ(r.row(6),
              "  16,066 days OR  44.0 years ago." + std::string(25, ' ') + "\x01      \xFB      \x03     *");
    EXPECT_EQ(r.row(7), "      DATE            (-)       (0)       (+)            CAPABILITY %-TILE");
    EXPECT_EQ(r.row(8).substr(0, 11), "  5-10-2024");
}

TEST(ChartPage, RowCalendarHelpers) {
    // Years divisible by 4 are leap years, except centuries that are not divisible by 400.
    EXPECT_TRUE(gregorianLeapYear(2000));
    EXPECT_TRUE(gregorianLeapYear(2024));
    EXPECT_FALSE(gregorianLeapYear(1900));
    EXPECT_FALSE(gregorianLeapYear(2100));
    CalendarTable D{};
    // Entries 12 to 23 of kCalendarData go into slots 1 to 12, so the table is indexed by month
    // number and slot 0 stays zero.
    for (int m = 1; m <= 12; ++m) D[static_cast<size_t>(m)] = kCalendarData[static_cast<size_t>(11 + m)];
    EXPECT_EQ(chartMonthDays(D, 2, 2100), 28);
    EXPECT_EQ(chartMonthDays(D, 2, 2024), 29);
    EXPECT_EQ(chartMonthDays(D, 4, 2024), 30);
    // A month outside the table raises RuntimeError instead of reading past slot 12.
    EXPECT_THROW(chartMonthDays(D, 13, 2024), RuntimeError);
    // The day after a row, and the birthday whose line follows it (0: none).
    const struct {
        float M, DD, Y;       // the row
        RowDay next;          // the day after it
        float BM, BD, after;  // a birth day and the year of the birthday after the row
    } days[] = {
        {2, 28, 2023, {3, 1, 2023}, 2, 29, 2023},   // 29 February in a common year: after the 28th
        {2, 28, 2024, {2, 29, 2024}, 2, 29, 2024},  // in a leap year: after the 28th too
        {2, 27, 2023, {2, 28, 2023}, 2, 29, 0},    {2, 29, 2024, {3, 1, 2024}, 3, 1, 2024},
        {12, 31, 2024, {1, 1, 2025}, 1, 1, 2025},  // the next year's birthday
        {1, 30, 2100, {1, 31, 2100}, 2, 1, 0},
    };
    for (const auto& d : days) {
        const RowDay next = followingDay(D, d.M, d.DD, d.Y);
        EXPECT_EQ((std::array{next.M, next.DD, next.Y}), (std::array{d.next.M, d.next.DD, d.next.Y}))
            << d.M << "/" << d.DD << "/" << d.Y;
        EXPECT_EQ(birthdayAfterRow(D, d.M, d.DD, d.Y, d.BM, d.BD), d.after)
            << d.M << "/" << d.DD << "/" << d.Y;
    }
    // Years are padded with zeros to four digits.
    EXPECT_EQ(chartYearText(1999), "1999");
    EXPECT_EQ(chartYearText(5), "0005");
    // Days are right-aligned in 8 columns and years in 6 with one decimal, the same widths as the
    // "  16,066" and "  44.0" of the birth line.
    EXPECT_EQ(livedText(322), "     322 days OR   0.9 years ago.");
}

}  // namespace
}  // namespace lum

/*
 * Tests the chart modules' calendar routines on a fresh ProgramRig per test (and per case in the
 * banner test), so the data position, screen colour and backend output never carry over. The
 * routines covered are reading the A() and D() tables from the program's data, the day-number
 * routine with errors sent to an armed handler, the holiday banner's text and colour exchange, the
 * birthday line written to an open report, and the birthday tune.
 */
#include "flows/charts/calendar_routines.hpp"

#include <gtest/gtest.h>

#include "support/rig.hpp"

using namespace lum;
using lum::test::ProgramRig;

TEST(CalendarRoutines, TablesAreReadFromTheDataAndTheResetRewindsIt) {
    ProgramRig r;
    CalendarVars v;
    readCalendarTables(r.p, v);
    // A holds the days before each month of a common year, so A(3) = 31 + 28 = 59; D holds each
    // month's length.
    const CalendarTable wantA = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const CalendarTable wantD = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_EQ(v.A, wantA);
    EXPECT_EQ(v.D, wantD);
    CalendarVars w;
    std::vector<int> errors;
    r.rt.armHandler([&] { errors.push_back(r.rt.errorCode()); });
    // With the data used up, each of the 24 reads raises code 4, and the armed handler records it
    // instead of stopping the run.
    readCalendarTables(r.p, w);  // the data is used up until the next reset
    EXPECT_EQ(errors.size(), 24u);
    EXPECT_EQ(errors.front(), 4);
    // The reset rewinds the data, so a third read gives the same tables again.
    r.p.reset();
    readCalendarTables(r.p, w);
    EXPECT_EQ(w.A, v.A);
}

TEST(CalendarRoutines, DayNumberWithAMonthOutsideTheTableIsReportedAndGoesOn) {
    ProgramRig r;
    CalendarVars v;
    readCalendarTables(r.p, v);
    std::vector<std::pair<int, int>> errors;
    r.rt.armHandler([&] { errors.push_back({r.rt.errorCode(), r.rt.errorStatement()}); });
    // 17 May 2024 is day 81951 counted from 1 January 1800, and J 2 is a Friday with 0 as
    // Wednesday.
    v.M = 5, v.DD = 17, v.Y = 2024;
    dayNumberRoutine(r.p, v);
    EXPECT_EQ(v.T, 81951);
    EXPECT_EQ(v.J, 2);
    v.M = 13, v.DD = 1, v.Y = 2024;
    dayNumberRoutine(r.p, v);
    // Month 13 is reported once, with code 9 and statement number 10002, and the routine still
    // sets T.
    EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{9, 10002}}));
    // A(13) fails and counts as 0; month 13 is past February, so 1 January 2024 (81814) gets the
    // leap day back.
    EXPECT_EQ(v.T, 81815);
}

TEST(CalendarRoutines, HolidayBannerColoursAndExchange) {
    struct Case {
        float happy;
        std::string m, pending;
        int fg;
        std::string shown;
    } cases[] = {
        {1, "header", "* MERRY CHRISTMAS *", 26, "* MERRY CHRISTMAS *"},
        {1, "x", "* HAPPY NEW YEAR *", 28, "* HAPPY NEW YEAR *"},
        {0, "* HAPPY NEW YEAR *", "", 28, "* HAPPY NEW YEAR *"},
        {0, "plain", "", 14, "plain"},
        {0, "happy new year", "", 14, "happy new year"},  // the test is case-sensitive
    };
    // A pending banner (happy 1) replaces M$. Christmas and New Year show in 26 and 28, which are
    // LGREEN and LRED plus 16. Any other text keeps foreground 14, the current colour.
    for (const auto& c : cases) {
        ProgramRig r;
        r.rt.color(14, 1);
        CalendarVars v;
        v.LGREEN = 10;
        v.LRED = 12;
        v.I = 3;
        v.HAPPY = c.happy;
        v.M_s = c.m;
        v.HAPPY_s = c.pending;
        holidayBanner(r.p, v);
        EXPECT_EQ(r.row(10), c.shown);
        const Cell cell = r.rt.screen().cell(10, 1);
        // The background 1 set before the call is kept in the cell's attribute.
        EXPECT_EQ(cell.attr, makeAttr(c.fg, 1)) << c.shown;
        EXPECT_EQ(v.HAPPY, 0);
        // Every case clears HAPPY and leaves the foreground at 7.
        EXPECT_EQ(r.rt.screen().foreground(), 7);
    }
}

TEST(CalendarRoutines, BirthdayLineGoesToTheReport) {
    lum::test::TempFolder tmp;
    ProgramRig r;
    r.rt.open("report.txt", OpenMode::Output, 7);
    CalendarVars v;
    v.HAPPY = 1;
    v.HAPPY_s = "*HAPPY 44 BIRTHDAY*";
    birthdayLine(r.p, v);
    birthdayLine(r.p, v);  // a second call writes M$ without exchanging
    r.rt.close(7);
    // Each line is written to file 7 ending in CR LF.
    EXPECT_EQ(lum::test::readFile("report.txt"), "*HAPPY 44 BIRTHDAY*\r\n*HAPPY 44 BIRTHDAY*\r\n");
    EXPECT_EQ(r.rt.screen().foreground(), 7);
}

TEST(CalendarRoutines, BirthdayTunePlaysInOrderAndServesTraps) {
    ProgramRig r;
    int served = 0;
    r.rt.setTrapHandler([&](Trap) { ++served; });
    r.rt.enableTrap(Trap::F1);
    // The F1 press is queued before the tune starts, so its trap is served while the tune plays.
    r.rt.input().press(Key{0, scan::F1});
    birthdayTuneRoutine(r.p);
    EXPECT_EQ(served, 1);
    std::istringstream lines(r.out.str());
    std::vector<std::string> tones;
    for (std::string l; std::getline(lines, l);) tones.push_back(l);
    // The headless backend writes each tone to its output as "@tone FREQUENCY TICKS", one line per
    // tone.
    ASSERT_EQ(tones.size(), 25u);
    EXPECT_EQ(tones.front(), "@tone 659 5");
    EXPECT_EQ(tones[4], "@tone 880 5");
    EXPECT_EQ(tones.back(), "@tone 880 9");
    // The waits (8.7 s) plus the holds of the long tones.
    EXPECT_GT(r.be.now(), 8.7);
    EXPECT_LT(r.be.now(), 20);
}

/*
 * Tests the calendar model. Day numbers T count from 1 January 1800 and come with the weekday
 * index J (0 = Wednesday) and the leap-day count K. The tests also cover reading the calendar data
 * items by position, month-table lookups that either throw or record error 9, the month and
 * weekday abbreviations, and the birthday tune table. filledA builds A() as the chart modules read
 * it, and most tests pass that table to dayNumber.
 */
#include "model/calendar.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/errors.hpp"

namespace lum {
namespace {

// A() as the chart modules read it: the first twelve data items.
CalendarTable filledA() {
    // A(0) stays 0, so month 0 reads the same as January.
    CalendarTable A{};
    int position = 0;
    // Each read advances position by one, so the first twelve items land in A(1) to A(12).
    for (size_t m = 1; m <= 12; ++m) A[m] = readCalendarData(position);
    return A;
}

TEST(CalendarTest, ReadingPastTheDataIsOutOfData) {
    // Position 23 is the last of the 24 items. It reads 31 and moves to 24, and the next read
    // throws code 4 without moving.
    int position = 23;
    EXPECT_EQ(readCalendarData(position), 31.0f);
    EXPECT_EQ(position, 24);
    try {
        readCalendarData(position);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, 4);
    }
    EXPECT_EQ(position, 24);
}

TEST(CalendarTest, DayNumbersAndWeekdaysOfKnownDates) {
    struct Case {
        float m, d, y, t, j;
        const char* weekday;
    };
    // 1 January 1799 is -365 because 1799 has no leap day, and it falls on a Tuesday, J 6.
    const Case cases[] = {
        {1, 1, 1800, 0, 0, "Wed"},
        {2, 29, 2000, 73107, 6, "Tue"},
        {5, 17, 2024, 81951, 2, "Fri"},
        {1, 1, 1799, -365, 6, "Tue"},
    };
    const CalendarTable A = filledA();
    for (const Case& c : cases) {
        const DayNumber r = dayNumber(c.m, c.d, c.y, A);
        EXPECT_EQ(r.T, c.t) << c.m << "-" << c.d << "-" << c.y;
        EXPECT_EQ(r.J, c.j) << c.m << "-" << c.d << "-" << c.y;
        // weekdayAbbreviation counts from 1, so J is shifted by one.
        EXPECT_EQ(weekdayAbbreviation(r.J + 1.0f), c.weekday);
        EXPECT_EQ(r.error, 0);
    }
}

TEST(CalendarTest, CenturyYearsFollowTheGregorianCalendar) {
    const CalendarTable A = filledA();
    auto t = [&](float m, float d, float y) { return dayNumber(m, d, y, A).T; };
    // The gap from 28 February to 1 March is 2 only in leap years, because 29 February lies
    // between.
    EXPECT_EQ(t(3, 1, 1900) - t(2, 28, 1900), 1.0f);  // 1900 is not a leap year
    EXPECT_EQ(t(3, 1, 2000) - t(2, 28, 2000), 2.0f);  // 2000 is
    EXPECT_EQ(t(3, 1, 2100) - t(2, 28, 2100), 1.0f);  // 2100 is not
    EXPECT_EQ(t(3, 1, 2024) - t(2, 28, 2024), 2.0f);
    // K is 1 for a leap year such as 2000 and 0 for a century year such as 1900 that is not one.
    EXPECT_EQ(dayNumber(1, 1, 2000, A).K, 1.0f);
    EXPECT_EQ(dayNumber(1, 1, 1900, A).K, 0.0f);
}

TEST(CalendarTest, DaysPastTheMonthCountIntoTheNext) {
    const CalendarTable A = filledA();
    // Days are not checked against the month's length: 30 February 2023 is two days past the 28th,
    // which is 2 March.
    EXPECT_EQ(dayNumber(2, 30, 2023, A).T, dayNumber(3, 2, 2023, A).T);
    EXPECT_EQ(dayNumber(2, 30, 2024, A).T, dayNumber(3, 1, 2024, A).T);
    EXPECT_EQ(dayNumber(2, 30, 2000, A).T, dayNumber(3, 1, 2000, A).T);
}

TEST(CalendarTest, MonthOutsideTheTableRaisesSubscriptOutOfRangeAndGoesOn) {
    const CalendarTable A = filledA();
    // Month 13: A(0) for the days before the month, then the year's leap day K because M >= 3.
    const DayNumber r = dayNumber(13, 5, 2000, A);
    EXPECT_EQ(r.error, 9);
    EXPECT_EQ(r.T, dayNumber(1, 5, 2000, A).T + 1.0f);
    EXPECT_EQ(dayNumber(-1, 5, 2001, A).error, 9);
    // The month is rounded half to even before the table lookup, so 12.5 stays in range and 12.51
    // does not.
    EXPECT_EQ(dayNumber(12.5f, 1, 2001, A).error, 0);   // rounds to 12
    EXPECT_EQ(dayNumber(12.51f, 1, 2001, A).error, 9);  // rounds to 13
    // -0.5 rounds to 0, which is a valid index.
    EXPECT_EQ(dayNumber(-0.5f, 1, 2001, A).error, 0);   // rounds to 0
    // Month 0 reads A(0) without an error.
    const DayNumber zero = dayNumber(0, 1, 2001, A);
    EXPECT_EQ(zero.error, 0);
    EXPECT_EQ(zero.T, dayNumber(1, 1, 2001, A).T);
    try {
        // monthTableEntry throws on a bad month, where dayNumber records the error in its result
        // and goes on.
        monthTableEntry(A, 13);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, 9);
    }
    EXPECT_EQ(monthTableEntry(A, 2.5f), 31.0f);  // half to even: A(2)
    EXPECT_EQ(monthTableEntry(A, 3.5f), 90.0f);  // A(4)
    // A fractional month reads A() at the month rounded half to even; the leap-day steps compare
    // the month itself.
    EXPECT_EQ(dayNumber(2.5f, 1, 2001, A).T, dayNumber(2, 1, 2001, A).T);  // A(2)
    EXPECT_EQ(dayNumber(3.5f, 1, 2001, A).T, dayNumber(4, 1, 2001, A).T);  // A(4)
    // Month 2.5 of a leap year is past neither step: no day taken off as for January/February.
    EXPECT_EQ(dayNumber(2.5f, 1, 2004, A).T, dayNumber(2, 1, 2004, A).T + 1.0f);
}

// Every date from 1600 to 2400 against a plain day-by-day count and the library's weekday.
TEST(CalendarTest, MatchesAGregorianDayCountFrom1600To2400) {
    using namespace std::chrono;
    const CalendarTable A = filledA();
    // Gregorian rule: every fourth year, except century years not divisible by 400.
    auto leap = [](int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); };
    const int monthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long count = 0;
    // The count starts at minus the days from 1600 to 1799, so it is 0 on 1 January 1800.
    for (int y = 1600; y < 1800; ++y) count -= leap(y) ? 366 : 365;
    int failures = 0;
    for (int y = 1600; y <= 2400; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int days = monthDays[m] + (m == 2 && leap(y) ? 1 : 0);
            // count moves with d, so it holds each date's expected T.
            for (int d = 1; d <= days; ++d, ++count) {
                const DayNumber r =
                    dayNumber(static_cast<float>(m), static_cast<float>(d), static_cast<float>(y), A);
                const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                                          day{static_cast<unsigned>(d)}};
                const weekday wd{sys_days{date}};
                // c_encoding is 0 for Sunday, so adding 4 modulo 7 maps Wednesday (3) to 0 and
                // Friday (5) to 2.
                const float wantJ = static_cast<float>((wd.c_encoding() + 4) % 7);  // Wednesday = 0
                // Only the first ten mismatches are printed, but every one is counted.
                if ((r.T != static_cast<float>(count) || r.J != wantJ) && ++failures <= 10) {
                    ADD_FAILURE() << m << "-" << d << "-" << y << ": T " << r.T << " (want " << count
                                  << "), J " << r.J << " (want " << wantJ << ")";
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(CalendarTest, Abbreviations) {
    struct Case {
        float n;
        const char* month;
        const char* weekday;
    };
    // Month names exist only for 1 to 12 and weekday names only for 1 to 7. Fractional numbers
    // such as 12.5 and 2/3 give pieces of names rather than a rounded whole entry.
    const Case cases[] = {
        {1, "Jan", "Wed"},
        {2, "Feb", "Thu"},
        {7, "Jul", "Tue"},
        {8, "Aug", ""},
        {12, "Dec", ""},
        {0, "", ""},
        {13, "", ""},
        {-5, "", ""},
        {1e9f, "", ""},
        {12.5f, "c", ""},
        {2.0f / 3.0f, "Ja", "We"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monthAbbreviation(c.n), c.month) << c.n;
        EXPECT_EQ(weekdayAbbreviation(c.n), c.weekday) << c.n;
    }
}

TEST(CalendarTest, BirthdayTune) {
    const auto& tune = birthdayTune();
    int tones = 0, waits = 0;
    // Each step counts as either a tone or a wait, so the table has 45 steps.
    for (const TuneStep& s : tune) (s.kind == TuneStep::Kind::Tone ? tones : waits)++;
    EXPECT_EQ(tones, 25);
    EXPECT_EQ(waits, 20);
    // Spot checks along the table: first, turns and the closing waits.
    auto isTone = [&](int n, double f, double ticks) {
        const TuneStep& s = tune[static_cast<size_t>(n - 1)];
        // Exact comparisons hold because the table stores these values directly.
        return s.kind == TuneStep::Kind::Tone && s.frequency == f && s.ticks == ticks;
    };
    auto isWait = [&](int n, double seconds) {
        const TuneStep& s = tune[static_cast<size_t>(n - 1)];
        return s.kind == TuneStep::Kind::Wait && s.seconds == seconds;
    };
    EXPECT_TRUE(isTone(1, 659, 5));
    EXPECT_TRUE(isWait(2, 0.3));
    EXPECT_TRUE(isTone(9, 831, 5));
    EXPECT_TRUE(isTone(24, 1318, 3));
    EXPECT_TRUE(isWait(29, 0.1));
    EXPECT_TRUE(isTone(37, 1109, 9));
    EXPECT_TRUE(isTone(43, 880, 9));
    // The last two steps, 44 and 45, are the closing waits of 0.7 s and 1 s.
    EXPECT_TRUE(isWait(44, 0.7));
    EXPECT_TRUE(isWait(45, 1.0));
}

}  // namespace
}  // namespace lum

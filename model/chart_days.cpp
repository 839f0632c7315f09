/*
 * Steps chart rows through the calendar. chartMonthDays adds the Gregorian leap day to D(M), and
 * followingDay uses it to roll the day, month and year. birthdayAfterRow checks both the plain
 * next day and the rolled one against the birth date. The last two functions format a row's year
 * and the birth line's lived part.
 */
#include "model/chart_days.hpp"

#include <cmath>

#include "platform/numbers.hpp"
#include "platform/picture.hpp"

namespace lum {

bool gregorianLeapYear(float Y) {
    const double y = Y;
    return std::fmod(y, 4.0) == 0 && (std::fmod(y, 100.0) != 0 || std::fmod(y, 400.0) == 0);
}

float chartMonthDays(const CalendarTable& D, float M, float Y) {
    return monthTableEntry(D, M) + ((M == 2 && gregorianLeapYear(Y)) ? 1.0f : 0.0f);
}

RowDay followingDay(const CalendarTable& D, float M, float DD, float Y) {
    RowDay next{M, DD + 1, Y};
    if (next.DD > chartMonthDays(D, M, Y)) {
        next.DD = 1;
        next.M = M + 1;
        if (next.M > 12) next.M = 1, next.Y = Y + 1;
    }
    return next;
}

float birthdayAfterRow(const CalendarTable& D, float M, float DD, float Y, float BM, float BD) {
    // This test runs before rolling, so a birth day the month lacks still matches: in a common
    // February the row for 28 gives DD + 1 = 29 = BD and returns Y.
    if (M == BM && DD + 1 == BD) return Y;
    const RowDay next = followingDay(D, M, DD, Y);
    return next.M == BM && next.DD == BD ? next.Y : 0;
}

std::string chartYearText(float Y) {
    const std::string t = numberText(Y);
    const std::string last4 = right(t, 4);
    if (valueOf(last4) < 10) return "000" + right(t, 1);
    return last4;
}

std::string livedText(float V) {
    // The years are V / 365.25; 10000 days gives 27.378..., shown as 27.4 by "###.#".
    return formatUsing(" ######, days OR ###.# years ago.",
                       {static_cast<double>(V), static_cast<double>(V) / 365.25});
}

}  // namespace lum

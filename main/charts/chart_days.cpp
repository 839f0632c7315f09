/*
 * Calendar arithmetic for the chart rows: a Gregorian leap-year test, month lengths from the
 * shared calendar data, a row's year text, the days-lived text, and settleRowDate, which carries
 * an overflowing row day into the following months.
 */
#include "main/charts/chart_days.hpp"

#include <cmath>

namespace lum {

bool gregorianLeapYear(float Y) {
    const double y = Y;
    return std::fmod(y, 4.0) == 0 && (std::fmod(y, 100.0) != 0 || std::fmod(y, 400.0) == 0);
}

float chartMonthDays(float M, float Y) {
    if (M < 1 || M > 12 || M != std::floor(M)) return 0;
    const int m = static_cast<int>(M);
    // Month m is read at position 11 + m of the calendar data, and February gains a day in a leap
    // year.
    return kCalendarData[static_cast<size_t>(11 + m)] + ((m == 2 && gregorianLeapYear(Y)) ? 1.0f : 0.0f);
}

std::string chartYearText(float Y) {
    const std::string t = numberText(Y);
    const std::string last4 = right(t, 4);
    if (valueOf(last4) < 10) return "000" + right(t, 1);
    return last4;
}

std::string livedText(float V) {
    return formatUsing(" ######, days OR ###.# years ago.",
                       {static_cast<double>(V), static_cast<double>(V) / 365.25});
}

void settleRowDate(Program& p, ChartVars& v, bool newYearBanner) {
    Runtime& rt = p.rt;
    float ML = 0;
monthEnd:
    S(14001, v.K = 0);
    IF(14002, v.M2 == 2 && gregorianLeapYear(v.Y3)) S(14003, v.K = 1);
    S(14004, ML = 0; ML = monthTableEntry(v.D, v.M2) + v.K);
    IF(14005, v.D2 > ML) {
        // A day past the month's end (a start day such as 02-31) runs on into the next month.
        S(14006, v.D2 = ML > 0 ? v.D2 - ML : 1; v.M2 = v.M2 + 1);
        IF(14007, v.M2 > 12) {
            if (newYearBanner) S(14008, v.HAPPY_s = "* HAPPY NEW YEAR *"; v.HAPPY = 1);
            S(14009, v.M2 = 1; v.Y3 = v.Y3 + 1);
        }
        goto monthEnd;
    }
}

}  // namespace lum

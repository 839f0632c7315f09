// The calendar that the chart rows step through, shared by the chart page and the single-chart
// report: February has 29 days in the Gregorian leap years, as the day numbers count them; and
// the texts a row and the birth line show.
#pragma once

#include <string>

#include "model/calendar.hpp"

namespace lum {

bool gregorianLeapYear(float Y);
// The days of month M of year Y: D(M) of the days-per-month table, one more for February of a
// Gregorian leap year. A month outside the table raises 9, as the table's look-up does.
float chartMonthDays(const CalendarTable& D, float M, float Y);

struct RowDay {
    float M = 0, DD = 0, Y = 0;
};
// The day after M/DD/Y on the rows' calendar.
RowDay followingDay(const CalendarTable& D, float M, float DD, float Y);

// The birthday (birth month BM, day BD) whose line follows the row of M/DD/Y: the year of that
// birthday, or 0 when the next day is none. A birth day that the row's month lacks this year
// (29 February in a common year) counts as the day after the month's last row.
float birthdayAfterRow(const CalendarTable& D, float M, float DD, float Y, float BM, float BD);

// The year text of a chart row: the last four characters of the year's number text, or "000" and
// its last character when those four make a number below 10 (1999 gives "1999", 5 gives "0005").
std::string chartYearText(float Y);

// The birth line's days-and-years part: the days lived and the same in years.
std::string livedText(float V);

}  // namespace lum

// The chart page on screen: 33 rows of a single chart, the chart screen module's continuation of the
// single-chart input.
#pragma once

#include <string>

#include "main/charts/chart_vars.hpp"

namespace lum {

void chartPage(Program& p, ChartVars& v);

// The calendar that the chart rows step through (the chart page and the single-chart report):
// February has 29 days in the Gregorian leap years, as the day numbers count them.
bool gregorianLeapYear(float Y);
// The days of month M (1..12) of year Y; 0 for a month outside 1..12.
float chartMonthDays(float M, float Y);

// The year text of a chart row: the last four characters of the year's number text, or "000" and
// its last character when those four make a number below 10 (1999 gives "1999", 5 gives "0005").
std::string chartYearText(float Y);

// The birth line's days-and-years part: the days lived and the same in years.
std::string livedText(float V);

}  // namespace lum

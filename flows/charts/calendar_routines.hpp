// The calendar subroutines of the chart modules as statements: the day-number routine, the
// calendar tables read from the constant data, the month and weekday abbreviations, the holiday
// banner (screen), the birthday line (report) and the birthday tune. Both chart modules call
// these; they work on the calendar variables that each module's state holds.
#pragma once

#include <string>

#include "flows/program.hpp"
#include "model/calendar.hpp"

namespace lum {

// The chart modules' variables that the calendar subroutines read and set.
struct CalendarVars {
    float M = 0, DD = 0, Y = 0;  // date in
    float T = 0, J = 0;          // day number and weekday index out
    float Y1 = 0, Q1 = 0, Q2 = 0, Q3 = 0, K = 0;
    CalendarTable A{}, D{};
    float A9 = 0, B9 = 0;
    std::string MONTH_s, DDAY_s, MT_s, AY_s;
    float HAPPY = 0;
    std::string HAPPY_s, M_s;
    float I = 0;  // chart row counter: the banner goes on screen row I + 7
    float LGREEN = 0, LRED = 0;
};

void dayNumberRoutine(Program& p, CalendarVars& v);
// Reads the calendar data into A(1..12) and D(1..12) from the current read position.
void readCalendarTables(Program& p, CalendarVars& v);
void monthAbbreviationRoutine(Program& p, CalendarVars& v);
void weekdayAbbreviationRoutine(Program& p, CalendarVars& v);
// The holiday banner over the date of chart row I; `secondEntry` starts at the cursor placement
// (the New Year test enters there).
void holidayBanner(Program& p, CalendarVars& v, bool secondEntry = false);
// The birthday line of the single-chart report (file number 7); false when it could not be written.
bool birthdayLine(Program& p, CalendarVars& v);
void birthdayTuneRoutine(Program& p);

}  // namespace lum

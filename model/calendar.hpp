// The calendar routines shared by both chart modules, in their pure form: the day number of a
// date, the calendar data and tables, the month and weekday abbreviations and the birthday tune
// as data. The statements that print, write and play these live
// in the chart modules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.hpp"

namespace lum {

// ---------------------------------------------------------------- calendar tables and data

// A() and D(): indexes 0 to 12, element 0 holds 0.
using CalendarTable = std::array<float, 13>;

// The constant calendar data: twelve "days before month m" numbers, then twelve month lengths.
inline constexpr std::array<float, 24> kCalendarData = {
    0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31,
};

// Reads the data item at `position` (0 = the first) and moves the position on by one. A read past
// the 24th item raises error 4 and leaves the position where it was.
float readCalendarData(int& position);

// ---------------------------------------------------------------- day number

// The index of A() for a month M: M rounded half to even; nullopt when that lies outside 0..12.
std::optional<int> monthIndex(float M);
// A table's entry for a month M, as a flow reads A(M) or D(M): a month outside 0..12 raises
// error 9 (subscript out of range).
float monthTableEntry(const CalendarTable& table, float M);

// Everything the day-number routine leaves behind: T and J for the callers, the scratch values,
// and the error of the month's look-up in A() (9 for a month outside 0..12, else 0). When the
// look-up fails, the routine adds A(0) instead and goes on to the end; the flow raises `error`
// once it has stored the rest.
struct DayNumber {
    float T = 0;  // days since 1 January 1800
    float J = 0;  // weekday index 0..6, 0 = Wednesday
    float Y1 = 0, Q1 = 0, Q2 = 0, Q3 = 0, K = 0;
    int error = 0;
};
// The day number of month M, day DD, year Y, every step in single precision.
DayNumber dayNumber(float M, float DD, float Y, const CalendarTable& A);

// ---------------------------------------------------------------- abbreviations

inline constexpr std::string_view kMonthTexts = "JanFebMarAprMayJunJulAugSepOctNovDec";  // MONTH$
inline constexpr std::string_view kWeekdayTexts = "WedThuFriSatSunMonTue";               // DDAY$

// The three characters of `texts` from position n * 3 - 2 (from 1, rounded half to even); the
// characters outside the text are dropped, so a number outside the table gives "" (never fails).
std::string abbreviation(std::string_view texts, float n);
// MT$ for month A9 (1 = "Jan"); AY$ for B9 = weekday index + 1 (1 = "Wed", 7 = "Tue").
std::string monthAbbreviation(float A9);
std::string weekdayAbbreviation(float B9);

// ---------------------------------------------------------------- birthday tune

struct TuneStep {
    enum class Kind { Tone, Wait };
    Kind kind;
    double frequency;  // Hz, for a tone
    double ticks;      // clock ticks of 1/18.2 second, for a tone
    double seconds;    // for a wait
};
inline constexpr int kTuneLength = 45;
// The tune's 25 tones and 20 waits in playing order.
const std::array<TuneStep, kTuneLength>& birthdayTune();

}  // namespace lum

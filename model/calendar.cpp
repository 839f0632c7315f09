#include "model/calendar.hpp"

#include <cmath>

#include "platform/errors.hpp"

namespace lum {

float readCalendarData(int& position) {
    if (position < 0 || position >= static_cast<int>(kCalendarData.size())) raise(err::OutOfData);
    return kCalendarData[static_cast<size_t>(position++)];
}

std::optional<int> monthIndex(float M) {
    const double rounded = std::nearbyint(static_cast<double>(M));  // half to even
    if (!(rounded >= 0.0 && rounded <= 12.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

float monthTableEntry(const CalendarTable& table, float M) {
    const std::optional<int> index = monthIndex(M);
    if (!index) raise(err::SubscriptOutOfRange);
    return table[static_cast<size_t>(*index)];
}

DayNumber dayNumber(float M, float DD, float Y, const CalendarTable& A) {
    DayNumber r;
    // Years since 1800 and the counts of leap years (every 4th, less every 100th, plus every 400th).
    r.Y1 = Y - 1800.0f;
    const float y1Quarter = r.Y1 / 4.0f;
    r.Q1 = std::floor(y1Quarter);
    const float q1By25 = r.Q1 / 25.0f;
    r.Q2 = std::floor(q1By25);
    const float shifted = r.Y1 + 200.0f;
    const float shiftedBy400 = shifted / 400.0f;
    r.Q3 = std::floor(shiftedBy400);

    // K = 1 for a year divisible by 400.
    const float q1Times4 = r.Q1 * 4.0f;
    const float q2Times100 = r.Q2 * 100.0f;
    const float q3Times400 = r.Q3 * 400.0f;
    const float q3Back = q3Times400 - 200.0f;
    r.K = (q1Times4 == r.Y1 && q2Times100 == r.Y1 && q3Back == r.Y1) ? 1.0f : 0.0f;

    // The days of the whole years since 1800: T = Y1 * 365 + Q1 - Q2 + Q3 - K, left to right.
    float t = r.Y1 * 365.0f;
    t = t + r.Q1;
    t = t - r.Q2;
    t = t + r.Q3;
    t = t - r.K;

    // The days of the year before the date: T = T + A(M) + DD - 1; a month outside the table counts
    // as A(0) and leaves error 9.
    float days = 0.0f;
    if (const std::optional<int> index = monthIndex(M)) {
        days = A[static_cast<size_t>(*index)];
    } else {
        days = A[0];
        r.error = err::SubscriptOutOfRange;
    }
    t = t + days;
    t = t + DD;
    t = t - 1.0f;

    // The leap day of the date's own year: K from March on, and one day less in January and
    // February of a year divisible by 4 but not by 100.
    if (M >= 3.0f) t = t + r.K;
    if (M <= 2.0f && q1Times4 == r.Y1 && q2Times100 != r.Y1) t = t - 1.0f;
    r.T = t;

    // The weekday: J = T - 7 * floor(T / 7).
    const float weeks = std::floor(t / 7.0f);
    const float weekDays = 7.0f * weeks;
    r.J = t - weekDays;
    return r;
}

std::string abbreviation(std::string_view texts, float n) {
    const float tripled = n * 3.0f;
    const float start = tripled - 2.0f;
    const double first = std::nearbyint(static_cast<double>(start));  // half to even
    const double length = static_cast<double>(texts.size());
    if (!(first >= -2.0 && first <= length)) return "";
    std::string piece;
    for (int p = static_cast<int>(first); p < static_cast<int>(first) + 3; ++p) {
        if (p >= 1 && p <= static_cast<int>(texts.size())) piece += texts[static_cast<size_t>(p - 1)];
    }
    return piece;
}

std::string monthAbbreviation(float A9) {
    return abbreviation(kMonthTexts, A9);
}

std::string weekdayAbbreviation(float B9) {
    return abbreviation(kWeekdayTexts, B9);
}

namespace {

constexpr TuneStep tone(double frequency, double ticks) {
    return {TuneStep::Kind::Tone, frequency, ticks, 0.0};
}
constexpr TuneStep wait(double seconds) {
    return {TuneStep::Kind::Wait, 0.0, 0.0, seconds};
}

constexpr std::array<TuneStep, kTuneLength> kBirthdayTune = {
    tone(659, 5),  wait(0.3),     tone(659, 3), tone(740, 3),  wait(0.3),     // 1-5
    tone(659, 3),  tone(880, 5),  wait(0.3),    tone(831, 5),  wait(0.6),     // 6-10
    tone(659, 7),  wait(0.3),     tone(659, 3), tone(740, 3),  wait(0.3),     // 11-15
    tone(659, 3),  tone(988, 3),  wait(0.6),    tone(880, 7),  wait(0.6),     // 16-20
    tone(659, 7),  wait(0.3),     tone(659, 3), tone(1318, 3), wait(0.4),     // 21-25
    tone(1109, 3), wait(0.2),     tone(880, 3), wait(0.1),     tone(831, 7),  // 26-30
    wait(0.2),     tone(740, 7),  wait(0.4),    tone(1175, 7), wait(0.3),     // 31-35
    tone(1175, 3), tone(1109, 9), wait(0.6),    tone(880, 9),  wait(0.7),     // 36-40
    tone(988, 9),  wait(0.7),     tone(880, 9), wait(0.7),     wait(1.0),     // 41-45
};

}  // namespace

const std::array<TuneStep, kTuneLength>& birthdayTune() {
    return kBirthdayTune;
}

}  // namespace lum

// The compatibility analysis of two persons, shared by both chart modules, with its result screen.
#pragma once

#include <string_view>

#include "flows/charts/chart_vars.hpp"

namespace lum {

// The compatibility title and explanation, on the input screen and at the top of the report.
inline constexpr std::string_view kCompatTitle =
    "                 C O M P A T A B I L I T Y    A N A L Y S I S";
inline constexpr std::string_view kCompatExplanation1 =
    "          Two individuals will have an average compatability of 100%";
inline constexpr std::string_view kCompatExplanation2 =
    "       ONLY if they were born on the same day, or if they were born";
inline constexpr std::string_view kCompatExplanation3 = "       21,252 days (58.1848 Years) apart.  ";
inline constexpr std::string_view kCompatExplanationEnd = "Please do not be upset if";
inline constexpr std::string_view kCompatExplanation4 =
    "       your compatability average is less than 100%!";

// Asks for the two persons (looked up in the data file, or typed and filed on request), shows the
// compatibility result screen and leaves the values the compatibility report needs in `v`. The
// chart screen module then continues with its closing prompt on row 25 (LASTLINE is set for it),
// the chart print module with the compatibility report.
void compatibilityAnalysis(Program& p, ChartVars& v);

// The compatibility percent of one cycle of `length` days for two births `offset` days apart
// within that cycle: |100 - 2 * offset * (100 / length)|, formed with a 64-bit mantissa and
// stored as a single. 100 at offset 0, falling by 200/length a day up to half the cycle.
float compatibilityPercent(float offset, float length);

// The three cycle offsets and percents and their average for a day distance.
struct Compatibility {
    float P3 = 0, S3 = 0, C3 = 0;  // the distance modulo 23, 28 and 33
    float P5 = 0, S5 = 0, C5 = 0;  // physical, emotional and intellectual percents
    float A5 = 0;                  // ((P5 + S5) + C5) / 3 in single precision
};
Compatibility compatibilityOf(float days);

// The average of the three percents, ((P5 + S5) + C5) / 3, every step in single precision.
float compatibilityAverage(float P5, float S5, float C5);

}  // namespace lum

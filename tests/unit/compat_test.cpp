// The compatibility arithmetic and the report's full day and month names.
#include <gtest/gtest.h>

#include "flows/chartprint/compat_report.hpp"
#include "flows/charts/compatibility.hpp"
#include "platform/picture.hpp"

using namespace lum;

namespace {

std::string shown(float v) {
    // Formats with the "###.##%" picture, so values are compared as shown on screen: right-aligned
    // in three integer places with two decimals.
    return formatUsing("###.##%", {double(v)});
}

}  // namespace

// Day distances and the four values the result screen and the report show for them.
TEST(Compatibility, PercentsOfADayDistance) {
    // P3, S3 and C3 are the distance reduced by 23, 28 and 33 days. 5544 is 23 × 241 + 1 and a
    // multiple of both 28 and 33, and 21252 = 23 × 28 × 33 brings all three back to 0.
    struct Case {
        float days;
        float P3, S3, C3;
        const char* physical;
        const char* emotional;
        const char* intellectual;
        const char* average;
    } cases[] = {
        {0, 0, 0, 0, "100.00%", "100.00%", "100.00%", "100.00%"},
        {1, 1, 1, 1, " 91.30%", " 92.86%", " 93.94%", " 92.70%"},
        {7, 7, 7, 7, " 39.13%", " 50.00%", " 57.58%", " 48.90%"},
        {14, 14, 14, 14, " 21.74%", "  0.00%", " 15.15%", " 12.30%"},
        {5544, 1, 0, 0, " 91.30%", "100.00%", "100.00%", " 97.10%"},
        {21252, 0, 0, 0, "100.00%", "100.00%", "100.00%", "100.00%"},
        {11, 11, 11, 11, "  4.35%", " 21.43%", " 33.33%", " 19.70%"},
        {12, 12, 12, 12, "  4.35%", " 14.29%", " 27.27%", " 15.30%"},
        {16, 16, 16, 16, " 39.13%", " 14.29%", "  3.03%", " 18.82%"},
        {17, 17, 17, 17, " 47.83%", " 21.43%", "  3.03%", " 24.09%"},
    };
    for (const Case& c : cases) {
        const Compatibility r = compatibilityOf(c.days);
        EXPECT_EQ(r.P3, c.P3) << c.days;
        EXPECT_EQ(r.S3, c.S3) << c.days;
        EXPECT_EQ(r.C3, c.C3) << c.days;
        EXPECT_EQ(shown(r.P5), c.physical) << c.days;
        EXPECT_EQ(shown(r.S5), c.emotional) << c.days;
        EXPECT_EQ(shown(r.C5), c.intellectual) << c.days;
        EXPECT_EQ(shown(r.A5), c.average) << c.days;
        // Exact equality ties the stored A5 to compatibilityAverage.
        EXPECT_EQ(r.A5, compatibilityAverage(r.P5, r.S5, r.C5));
    }
}

// Names are matched exactly. "wed" and "" come back unchanged, and "May" maps to itself.
TEST(Compatibility, FullDayAndMonthNames) {
    EXPECT_EQ(fullDateName("Wed"), "Wednesday");
    EXPECT_EQ(fullDateName("Sun"), "Sunday");
    EXPECT_EQ(fullDateName("Sep"), "September");
    EXPECT_EQ(fullDateName("May"), "May");
    EXPECT_EQ(fullDateName(""), "");
    EXPECT_EQ(fullDateName("wed"), "wed");
}

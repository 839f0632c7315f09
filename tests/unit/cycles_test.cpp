/*
 * Tests the chart's three day cycles of 23, 28 and 33 days, each computed from the day count V.
 * markPosition places a day's mark on a scale with 13 as the median; it tops out at 26 for
 * physical and intellectual and at 27 for emotional. capabilityPercent gives the signed percent
 * and dayInCycle the 1-based day within the cycle. The tests pin exact values over whole cycles
 * and at the emotional peak and trough, then check residue rules over V from 0 to 200000. They
 * also show that the percent is computed from the whole quotient V / length.
 */
#include "model/cycles.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lum {
namespace {

// Widens to double and prints six decimals, so single-precision results are compared as fixed
// text.
std::string sixPlaces(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v));
    return text;
}

TEST(CyclesTest, ConstantIsTheDoubleNearestTheDecimal) {
    // Pins the constant to the last bit, because the exact marks and percents below depend on it.
    EXPECT_EQ(std::bit_cast<uint64_t>(kCycleP), 0x401921FB54442D33ull);
}

TEST(CyclesTest, BirthDateItself) {
    for (float z : {kPhysicalDays, kEmotionalDays, kIntellectualDays}) {
        // At V = 0 every cycle starts with its mark on the median 13, a percent of 0 and day 1.
        EXPECT_EQ(markPosition(0.0f, kCycleP, z), 13.0f);
        EXPECT_EQ(capabilityPercent(0.0f, kCycleP, z), 0.0f);
        EXPECT_EQ(dayInCycle(0.0f, z), 1.0f);
    }
}

TEST(CyclesTest, MarkPositionsThroughOneWholeCycle) {
    struct Case {
        float z;
        std::vector<float> marks;
    };
    const std::vector<Case> cases = {
        {kPhysicalDays,
         {13, 17, 20, 23, 25, 26, 26, 26, 24, 22, 18, 15, 11, 8, 4, 2, 0, 0, 0, 1, 3, 6, 9, 13}},
        {kEmotionalDays, {13, 16, 19, 21, 24, 25, 26, 27, 26, 25, 24, 21, 19, 16, 13,
                          10, 7,  5,  2,  1,  0,  0,  0,  1,  2,  5,  7,  10, 13}},
        {kIntellectualDays, {13, 16, 18, 20, 22, 24, 25, 26, 26, 26, 26, 25, 23, 21, 19, 17, 14,
                             12, 9,  7,  5,  3,  1,  0,  0,  0,  0,  1,  2,  4,  6,  8,  10, 13}},
    };
    for (const Case& c : cases) {
        // Each table runs from V = 0 to V = length inclusive, so both ends read 13 and a missing
        // entry fails here.
        ASSERT_EQ(c.marks.size(), static_cast<size_t>(c.z) + 1);
        for (size_t v = 0; v < c.marks.size(); ++v) {
            const float V = static_cast<float>(v);
            EXPECT_EQ(markPosition(V, kCycleP, c.z), c.marks[v]) << "Z=" << c.z << " V=" << v;
        }
    }
}

TEST(CyclesTest, CapabilityPercentsOfTheFirstDay) {
    // The day-1 values are 100·sin of one step of each cycle, printed to six places so that float
    // rounding changes show up.
    EXPECT_EQ(sixPlaces(capabilityPercent(1.0f, kCycleP, kPhysicalDays)), "26.979677");
    EXPECT_EQ(sixPlaces(capabilityPercent(1.0f, kCycleP, kEmotionalDays)), "22.252094");
    EXPECT_EQ(sixPlaces(capabilityPercent(1.0f, kCycleP, kIntellectualDays)), "18.925125");
}

TEST(CyclesTest, EmotionalPeakAndTroughAreExact) {
    // 7/28 is exactly a quarter turn and 21/28 three quarters, giving exactly ±100. Only the
    // emotional mark reaches 27.
    EXPECT_EQ(capabilityPercent(7.0f, kCycleP, kEmotionalDays), 100.0f);
    EXPECT_EQ(capabilityPercent(21.0f, kCycleP, kEmotionalDays), -100.0f);
    EXPECT_EQ(markPosition(7.0f, kCycleP, kEmotionalDays), 27.0f);
    EXPECT_EQ(markPosition(21.0f, kCycleP, kEmotionalDays), 0.0f);
}

TEST(CyclesTest, DaysInCycleAtTheTurn) {
    for (float L : {kPhysicalDays, kEmotionalDays, kIntellectualDays}) {
        // The last day of a cycle is day L, and V = L starts again at day 1.
        EXPECT_EQ(dayInCycle(L - 1.0f, L), L) << "L=" << L;
        EXPECT_EQ(dayInCycle(L, L), 1.0f) << "L=" << L;
    }
}

// The residue rules hold for every whole day count a chart can reach.
TEST(CyclesTest, ResidueRulesForTwoHundredThousandDays) {
    int failures = 0;
    auto check = [&](bool ok, const char* rule, long v) {
        // Only the first ten failures are reported, but the final count covers all of them.
        if (!ok && ++failures <= 10) ADD_FAILURE() << rule << " fails at V=" << v;
    };
    for (long v = 0; v <= 200000; ++v) {
        const float V = static_cast<float>(v);
        const float phys = markPosition(V, kCycleP, kPhysicalDays);
        const float emo = markPosition(V, kCycleP, kEmotionalDays);
        const float intel = markPosition(V, kCycleP, kIntellectualDays);
        check((phys == 13.0f) == (v % 23 == 0), "physical median", v);
        // 28 is even, so the emotional mark also crosses 13 at the half cycle, 14 days in.
        check((emo == 13.0f) == (v % 28 == 0 || v % 28 == 14), "emotional median", v);
        check((intel == 13.0f) == (v % 33 == 0), "intellectual median", v);
        check((emo == 27.0f) == (v % 28 == 7), "emotional 27", v);
        check(phys >= 0.0f && phys <= 26.0f, "physical range", v);
        check(intel >= 0.0f && intel <= 26.0f, "intellectual range", v);
        check(emo >= 0.0f && emo <= 27.0f, "emotional range", v);
        if (v % 28 == 7) check(capabilityPercent(V, kCycleP, kEmotionalDays) == 100.0f, "emotional 100", v);
        if (v % 28 == 21) {
            check(capabilityPercent(V, kCycleP, kEmotionalDays) == -100.0f, "emotional -100", v);
            check(emo == 0.0f, "emotional trough", v);
        }
        check(dayInCycle(V, kEmotionalDays) == static_cast<float>(v % 28 + 1), "emotional day", v);
        check(dayInCycle(V, kPhysicalDays) == static_cast<float>(v % 23 + 1), "physical day", v);
        check(dayInCycle(V, kIntellectualDays) == static_cast<float>(v % 33 + 1), "intellectual day", v);
    }
    EXPECT_EQ(failures, 0);
}

// The percent comes from the whole quotient: for a large V its last bits differ from a percent
// computed from the fractional part, while the mark (from the fraction) is unaffected.
TEST(CyclesTest, PercentUsesTheWholeQuotient) {
    int differing = 0;
    // Around V = 36500 the quotient V/28 is about 1304. That uses 11 of a float's 24 significant
    // bits, leaving 13 for the fraction, so rounding differences can appear.
    for (long v = 36500; v < 36600; ++v) {
        const float V = static_cast<float>(v);
        const float q = V / kEmotionalDays;
        const float f = q - std::floor(q);
        const float fromFraction = static_cast<float>(100.0 * std::sin(kCycleP * static_cast<double>(f)));
        if (capabilityPercent(V, kCycleP, kEmotionalDays) != fromFraction) ++differing;
        EXPECT_NEAR(capabilityPercent(V, kCycleP, kEmotionalDays), fromFraction, 0.01f);
    }
    // At least one of the 100 days must differ, yet all must stay within 0.01.
    EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace lum

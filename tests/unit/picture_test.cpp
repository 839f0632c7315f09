/*
 * Checks formatUsing, which fills a picture string with a list of values and returns the text. A
 * run of "#" (with "." and "," inside it) takes a number, "!" takes the first character of a text,
 * and a backslash pair takes as many characters as the pair spans. "_" makes the next character
 * literal, and everything else is copied as it stands. Values pair with fields in order: the
 * picture restarts from its beginning while values remain, and output stops at the first field
 * left without a value. Mismatches raise IllegalFunctionCall. The last test rebuilds the
 * compatibility screen's percentages and prints them through "###.##%".
 */
#include "platform/picture.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/errors.hpp"

namespace lum {
namespace {

using V = std::vector<PictureValue>;

// One picture, the values given to it, and the exact text it must produce.
struct Case {
    std::string picture;
    V values;
    std::string expected;
};

// The picture goes into the failure message, since several cases use the same values.
void expectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(formatUsing(c.picture, c.values), c.expected) << '"' << c.picture << '"';
}

// The sign takes one of the digit places, so -100 fills "####" exactly and -0.3 still shows as
// "-0". A number too wide for its field gets a leading "%" and widens the field: 9.96 rounds to
// 10.0 in "#.#", which gives "%10.0".
TEST(PictureTest, NumberFields) {
    expectAll({
        {"####", {-100.0}, "-100"},
        {"####", {-0.3}, "  -0"},
        {"####", {0.4}, "   0"},
        {"####", {double(26.979677f)}, "  27"},
        {"##", {5.0}, " 5"},
        {" ##.  ", {7.0}, "  7.  "},
        {"<##> ", {12.0}, "<12> "},
        {"RECORD ####", {25.0}, "RECORD   25"},
        {"###.##%", {double(4.3478f)}, "  4.35%"},
        {"###.##%", {0.0}, "  0.00%"},
        {"###.##%", {100.0}, "100.00%"},
        {"###.##%", {double(39.130435f)}, " 39.13%"},
        {"###.##%", {double(91.304348f)}, " 91.30%"},
        {".##", {0.5}, ".50"},
        {"#.##", {-0.5}, "-.50"},  // no room for the "0"
        {"##.##", {-0.5}, "-0.50"},
        {"##", {123.0}, "%123"},
        {"#", {-0.3}, "%-0"},
        {"#.#", {9.96}, "%10.0"},
    });
}

// Rounding goes half away from zero on the binary value actually stored. 0.125 is exact, so it
// gives .13. The single 0.005f is slightly below 0.005 and gives 0.00, while the double 0.005 is
// slightly above and gives 0.01. -0.05 gives "-.1".
TEST(PictureTest, RoundsHalfAwayFromZeroOnTheStoredValue) {
    expectAll({
        {".##", {0.125}, ".13"},
        {"#", {2.5}, "3"},
        {"##", {-2.5}, "-3"},
        {"#", {-2.5}, "%-3"},
        {"#.##", {double(0.005f)}, "0.00"},  // the single is a little below 0.005
        {"#.##", {0.005}, "0.01"},           // the double a little above
        {"#.##", {double(0.025f)}, "0.03"},  // a little above
        {"#.##", {double(2.675f)}, "2.67"},  // a little below
        {"##", {0.49999999999999994}, " 0"},
        {"#.#", {-0.05}, "-.1"},
        {"#.#", {-0.04}, "-.0"},
    });
}

// A comma inside or at the end of a "#" run groups the digits by three, and the comma takes up a
// field place of its own. An overflowing value keeps its grouping after the "%" ("%1,234,567").
TEST(PictureTest, Commas) {
    expectAll({
        {"###,###", {156000.0}, "156,000"},
        {"###,###", {600.0}, "    600"},
        {"###,###", {0.0}, "      0"},
        {"###,###", {-1234.0}, " -1,234"},
        {"#,###.##", {1234.5}, "1,234.50"},
        {" ######, days OR ###.# years ago.",
         {12345.0, double(33.799f)},
         "  12,345 days OR  33.8 years ago."},
        {" ######, days OR ###.# years ago.", {1234567.0, 3380.0}, " %1,234,567 days OR %3380.0 years ago."},
        {",##", {5.0}, ", 5"},  // a comma before the "#" run is plain
    });
}

TEST(PictureTest, TextFieldsAndPlainCharacters) {
    expectAll({
        {"Repairing: #### !", {12.0, std::string("Smith")}, "Repairing:   12 S"},
        {"!", {std::string()}, " "},
        {" ##_-##_-\\  \\", {3.0, 7.0, std::string("2024")}, "  3- 7-2024"},
        {" ####    \\                             \\",
         {2.0, std::string("Ann")},
         "    2    Ann" + std::string(28, ' ')},
        {"\\\\|", {std::string("Lumivar")}, "Lu|"},
        {"_#_!_\\_\\ ##_", {4.0}, "#!\\\\  4_"},
        {"a\\b ##", {1.0}, "a\\b  1"},  // an unclosed backslash is plain
        {"PHYSICAL COMPATIBILITY (23-DAY CYCLE) IS   ###.##%",
         {double(4.3478f)},
         "PHYSICAL COMPATIBILITY (23-DAY CYCLE) IS     4.35%"},
        {" ##/##/\\  \\  ##  ##  ##                                 ####   ####   ####     ",
         {11.0, 18.0, std::string("2024"), 15.0, 26.0, 1.0, double(-0.0001f), -100.0, 0.0},
         " 11/18/2024  15  26   1                                   -0   -100      0     "},
    });
}

// Three values reuse "[##]" three times. With one value for two fields, the output stops just
// before the second field.
TEST(PictureTest, ValuesAndFieldsPairUp) {
    expectAll({
        {"[##]", {1.0, 2.0, 3.0}, "[ 1][ 2][ 3]"},  // reused from its start
        {"a## b## c", {1.0}, "a 1 b"},              // stops at the first unfilled field
        {"a## b## c", {1.0, 2.0}, "a 1 b 2 c"},
        {"x ! y", {}, "x "},
        {"no fields_", {}, "no fields_"},
        {"", {}, ""},
    });
    // Each picture here must be refused: values with no field, text given to a "#" field, and a
    // number given to "!", whether as the first value or the second.
    const struct {
        std::string picture;
        V values;
    } errors[] = {
        {"no fields", {1.0}}, {"", {std::string("a")}}, {"##", {std::string("a")}},
        {"!", {1.0}},         {"## !", {1.0, 2.0}},
    };
    for (const auto& e : errors) {
        try {
            formatUsing(e.picture, e.values);
            ADD_FAILURE() << "no error for \"" << e.picture << '"';
        } catch (const RuntimeError& r) {
            EXPECT_EQ(r.code, err::IllegalFunctionCall) << e.picture;
        }
    }
}

}  // namespace
}  // namespace lum

// The compatibility screen's values: each percent |100 - 2 d (100 / L)| formed in extended
// precision and stored as a single, the average in single precision, printed by "###.##%".
TEST(PictureTest, CompatibilityPercents) {
    // Computes the percent in long double and stores it as a single. d is days modulo the cycle
    // length L. For 7 days and L = 23: |100 - 14 * 100 / 23| = 39.1304, shown as " 39.13%".
    auto percent = [](int d, int L) {
        return static_cast<float>(std::fabs(100.0L - 2.0L * d * (100.0L / L)));
    };
    auto shown = [](float v) { return lum::formatUsing("###.##%", {double(v)}); };
    struct Case {
        int days;
        const char* physical;
        const char* emotional;
        const char* intellectual;
        const char* average;
    } cases[] = {
        {7, " 39.13%", " 50.00%", " 57.58%", " 48.90%"},
        {1, " 91.30%", " 92.86%", " 93.94%", " 92.70%"},
        {0, "100.00%", "100.00%", "100.00%", "100.00%"},
        {21252, "100.00%", "100.00%", "100.00%", "100.00%"},
        {5544, " 91.30%", "100.00%", "100.00%", " 97.10%"},
        {14, " 21.74%", "  0.00%", " 15.15%", " 12.30%"},
    };
    // 21252 is 23 * 28 * 33, so every remainder is 0 and every percent is 100. 5544 is a multiple
    // of 28 and 33 and leaves 1 modulo 23.
    for (const auto& c : cases) {
        const float P5 = percent(c.days % 23, 23);
        const float S5 = percent(c.days % 28, 28);
        const float C5 = percent(c.days % 33, 33);
        EXPECT_EQ(shown(P5), c.physical) << c.days;
        EXPECT_EQ(shown(S5), c.emotional) << c.days;
        EXPECT_EQ(shown(C5), c.intellectual) << c.days;
        // The average is summed in single precision as (P + S) + C and then divided by 3, matching
        // the screen's order of operations.
        EXPECT_EQ(shown(((P5 + S5) + C5) / 3), c.average) << c.days;
    }
    // d and L - d fall on either side of 100: 11 and 12 give |100 - 95.65| and |100 - 104.35|,
    // both 4.35.
    EXPECT_EQ(shown(percent(11, 23)), shown(percent(12, 23)));  // both 4.35%
    // 16 and 17 of 33 give |100 - 96.97| and |100 - 103.03|, both 3.03.
    EXPECT_EQ(shown(percent(16, 33)), "  3.03%");
    EXPECT_EQ(shown(percent(17, 33)), "  3.03%");
}

/*
 * Checks the platform's number and text helpers against fixed results: printing singles and
 * doubles as text, reading the leading number of a text, rounding to integers, ASCII-only casing,
 * the substring helpers and instr. Helpers report bad arguments by throwing RuntimeError, and
 * errorOf turns that into its code so a case can compare codes directly. The last test sits
 * outside the namespace and checks the std::string ordering that a date entry field's key test
 * depends on.
 */
#include "platform/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/errors.hpp"

namespace lum {
namespace {

// Runs f and returns the code of the RuntimeError it throws, or 0 when it returns normally; any
// other exception passes through to the test. For example, errorOf on toInt16(32767.5) gives
// err::Overflow.
int errorOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.code;
    }
    return 0;
}

TEST(NumbersTest, NumberTextOfSingles) {
    const struct {
        float v;
        const char* text;
    } cases[] = {
        {5, " 5"},
        {1955, " 1955"},
        {44, " 44"},
        {-3, "-3"},
        {0, " 0"},
        {-0.0f, " 0"},
        {26.979677f, " 26.97968"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {1234567, " 1234567"},
        {12345678, " 1.234568E+07"},
        {1e7f, " 1E+07"},
        {1234567.5f, " 1234568"},
        {0.0001f, " .0001"},
        {1e-7f, " .0000001"},
        {1.5e-9f, " 1.5E-09"},
        {1.234568e-5f, " 1.234568E-05"},
        {-2.5e20f, "-2.5E+20"},
        {0.1f, " .1"},
        {100.25f, " 100.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.v;
}

// Doubles keep up to sixteen digits (1/3 shows sixteen 3s). Past that they use a "D" exponent
// where singles use "E", as in " 1D+16".
TEST(NumbersTest, NumberTextOfDoubles) {
    EXPECT_EQ(numberTextDouble(0.1), " .1");
    EXPECT_EQ(numberTextDouble(-1955), "-1955");
    EXPECT_EQ(numberTextDouble(1.0 / 3), " .3333333333333333");
    EXPECT_EQ(numberTextDouble(1e16), " 1D+16");
    EXPECT_EQ(numberTextDouble(1234567890123456), " 1234567890123456");
    EXPECT_EQ(numberTextDouble(1e-300), " 1D-300");
}

// The argument's type picks the form. 16777217.0f is stored as 16777216, and a single shows seven
// digits, so it prints " 1.677722E+07"; the double and the int32 print all eight digits.
TEST(NumbersTest, PrintedNumberTextFollowsTheType) {
    EXPECT_EQ(printedNumberText(16777217.0f), " 1.677722E+07");
    EXPECT_EQ(printedNumberText(16777217.0), " 16777217");
    EXPECT_EQ(printedNumberText(int32_t{16777217}), " 16777217");
    EXPECT_EQ(printedNumberText(int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(printedNumberText(int16_t{0}), " 0");
    EXPECT_EQ(printedNumberText(0.1), " .1");
    EXPECT_EQ(printedNumberText(0.1f), " .1");
}

// valueOf reads the longest leading number and stops at the first character that cannot extend it.
// "12-31-1999" gives 12; "1e" and "1e+" give 1 because an exponent without digits is ignored; "D"
// is taken as an exponent letter ("2D-2" gives 0.02). Text with no digits gives 0, and overflow
// gives HUGE_VAL.
TEST(NumbersTest, ValueOfReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double v;
    } cases[] = {
        {"12-31-1999", 12},  {" 05", 5},    {"1.9", 1.9},  {"-1", -1},       {"abc", 0}, {"", 0},
        {"+3", 3},           {".5", 0.5},   {"1E3", 1000}, {"1e", 1},        {"1e+", 1}, {"2D-2", 0.02},
        {"0985", 985},       {"-", 0},      {".", 0},      {"-.25x", -0.25}, {"1 2", 1}, {"1.5.5", 1.5},
        {"1e400", HUGE_VAL}, {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOf(c.text), c.v) << c.text;
    // The view ends before the digits that follow it in memory.
    EXPECT_EQ(valueOf(std::string_view("123", 2)), 12);
}

// Ties go to the even integer: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0. 0.49999999999999994 is the
// largest double below 0.5 and must give 0; adding 0.5 and flooring would give 1, because that sum
// rounds to 1.0.
TEST(NumbersTest, IntegerConversionRoundsHalfToEven) {
    const struct {
        double v;
        int expected;
    } cases[] = {{2.5, 2},         {3.5, 4},           {-2.5, -2},
                 {-3.5, -4},       {2.4999, 2},        {-0.5, 0},
                 {32767.4, 32767}, {-32768.5, -32768}, {0.49999999999999994, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(toInt16(c.v), c.expected) << c.v;
        EXPECT_EQ(roundHalfEven(c.v), c.expected) << c.v;
    }
    // roundHalfEven returns a double, so it also works beyond the int16 and int32 ranges; 1e300
    // comes back unchanged.
    EXPECT_EQ(roundHalfEven(2147483647.4), 2147483647.0);
    EXPECT_EQ(roundHalfEven(1e300), 1e300);
    // floorOf rounds toward minus infinity, so -0.5 gives -1 rather than 0.
    EXPECT_EQ(floorOf(-0.5), -1);
}

// The range is checked after rounding. 32767.5 rounds to the even 32768, which is outside int16,
// so it is err::Overflow. NaN and infinity raise the same error.
TEST(NumbersTest, IntegerConversionOutOfRangeIsOverflow) {
    for (double v : {32767.5, -32769.0, 2147483647.5, -2147483649.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(errorOf([&] { toInt16(v); }), err::Overflow) << v;
}

TEST(NumbersTest, CasingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(upper("abz AZ 09 \x84\xe9{"), "ABZ AZ 09 \x84\xe9{");
    EXPECT_EQ(lower("ABZ az @[\x8e"), "abz az @[\x8e");
    // Runs through all 256 byte values, negative chars included, so bytes above 127 and the
    // neighbours of the letter ranges ("@", "[", "{") are checked to stay unchanged.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(upperChar(ch), c >= 'a' && c <= 'z' ? c - 32 : ch) << c;
        EXPECT_EQ(lowerChar(ch), c >= 'A' && c <= 'Z' ? c + 32 : ch) << c;
        EXPECT_EQ(isDigit(ch), c >= '0' && c <= '9') << c;
    }
}

// Counts are 1-based and clip at the text's end: mid("Lumivar", 6, 9) gives "ar", and a start past
// the end gives "". rtrim removes trailing blanks only.
TEST(NumbersTest, TextPieces) {
    EXPECT_EQ(repeat(3, '*'), "***");
    EXPECT_EQ(repeat(0, '*'), "");
    EXPECT_EQ(left("Lumivar", 3), "Lum");
    EXPECT_EQ(left("Lum", 9), "Lum");
    EXPECT_EQ(right("Lumivar", 3), "var");
    EXPECT_EQ(right("Lum", 9), "Lum");
    EXPECT_EQ(right("Lum", 0), "");
    EXPECT_EQ(mid("Lumivar", 3), "mivar");
    EXPECT_EQ(mid("Lumivar", 3, 2), "mi");
    EXPECT_EQ(mid("Lumivar", 6, 9), "ar");
    EXPECT_EQ(mid("Lumivar", 8), "");
    EXPECT_EQ(rtrim("  a b  "), "  a b");
    EXPECT_EQ(rtrim("   "), "");
    // The unary + turns each capture-less lambda into a plain function pointer, so the braced list
    // has a single element type. Negative counts and a start of 0 must raise IllegalFunctionCall.
    for (auto f : {+[] { repeat(-1, ' '); }, +[] { left("a", -1); }, +[] { right("a", -1); },
                   +[] { mid("a", 0); }, +[] { instr("a", "a", 0); }})
        EXPECT_EQ(errorOf(f), err::IllegalFunctionCall);
}

// instr returns the 1-based position of the first match at or after start, or 0 when there is
// none. An empty needle matches at start only while start is within the text: ("abc", "", 2) gives
// 2, but start 4 and an empty haystack give 0.
TEST(NumbersTest, InstrFindsFromStart) {
    const struct {
        const char* s;
        const char* what;
        int start;
        int expected;
    } cases[] = {
        {"12-31-1999", "-", 1, 3}, {"12-31-1999", "-", 4, 6}, {"abc", "x", 1, 0}, {"abc", "abcd", 1, 0},
        {"abc", "", 2, 2},         {"abc", "", 4, 0},         {"", "", 1, 0},     {"abc", "c", 9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(instr(c.s, c.what, c.start), c.expected) << c.s << " / " << c.what << " @" << c.start;
}

}  // namespace
}  // namespace lum

// Texts compare byte by byte on unsigned codes, a prefix being the smaller; the date entry field's
// test relies on it ("." "/" and digits pass "-/0" <= key <= "9").
TEST(NumbersTest, TextComparisonIsUnsignedBytewise) {
    // std::string compares through char_traits<char>, which orders bytes as unsigned char, so 0x80
    // sorts above "a".
    EXPECT_LT(std::string("a"), std::string("\x80"));
    EXPECT_LT(std::string("ab"), std::string("abc"));
    EXPECT_LT(std::string(1, '\0'), std::string("1"));
    const std::string low = "-/0";
    // "." (0x2E) and "/" (0x2F) are both above "-" (0x2D), so each is >= "-/0", and each is <=
    // "9".
    for (std::string key : {".", "/", "0", "9"}) EXPECT_TRUE(key >= low && key <= "9") << key;
    // "-" alone and "" are prefixes of "-/0" and so sort below it, "a" sorts above "9", and "\0H"
    // sorts below everything tried.
    const std::string refused[] = {"-", "", "a", "\r", std::string("\0H", 2)};
    for (const std::string& key : refused) EXPECT_FALSE(key >= low && key <= "9");
}

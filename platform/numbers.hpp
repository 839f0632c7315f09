// The program's number rules: number text, the value of a text, rounding to integers, casing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace lum {

// Number text of a single-precision number: a leading blank when not negative, "-" otherwise; at
// most 7 significant digits, no trailing zeros, no "0" before the point (".5"), E notation when
// the fixed form would need more than 7 digits ("1E+07", "1.234568E-05").
std::string numberText(float v);
// Number text of a double-precision number: as above with at most 16 significant digits and "D"
// in place of "E".
std::string numberTextDouble(double v);
// The number text of a printed value, chosen by its type: a float gets the single-precision text,
// a double the double-precision text, an integer its exact digits.
template <class T>
std::string printedNumberText(T v) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char>,
                  "print a number of the program's own types, not a truth value or a character");
    static_assert(sizeof(T) <= 8 && !std::is_same_v<T, long double>, "no wider number type prints");
    if constexpr (std::is_same_v<T, float>)
        return numberText(v);
    else if constexpr (std::is_floating_point_v<T>)
        return numberTextDouble(v);
    else
        return (v < 0 ? "" : " ") + std::to_string(v);
}

// The value of a text: leading blanks skipped, the number it begins with (sign, digits, point,
// exponent with E or D); 0 when it begins with no number.
double valueOf(std::string_view text);

// Real to 16-bit integer, rounding half to even. Out of range raises Overflow (6).
int16_t toInt16(double v);
double roundHalfEven(double v);
// The integer part rounded down (INT).
inline double floorOf(double v);

// Upper and lower casing of the letters a-z and A-Z only.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
char upperChar(char c);
char lowerChar(char c);
// A digit 0-9.
bool isDigit(char c);

// A text of n copies of one character (n < 0 raises error 5).
std::string repeat(int n, char c);
// First, last and middle pieces of a text, clamped the way the program's text functions clamp
// them (a negative count raises error 5; start below 1 raises error 5).
std::string left(std::string_view s, int n);
std::string right(std::string_view s, int n);
std::string mid(std::string_view s, int start, int n = -1);
// Position (from 1) of `what` in `s` at or after `start`, 0 when absent.
int instr(std::string_view s, std::string_view what, int start = 1);
// Removes trailing blanks.
std::string rtrim(std::string_view s);

}  // namespace lum

#include <cmath>
inline double lum::floorOf(double v) {
    return std::floor(v);
}

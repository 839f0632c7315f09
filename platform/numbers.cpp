/*
 * Implements the number rules: number text, the value of a text, half-even rounding to 16-bit
 * integers, and 1-based text slicing. Both number texts go through numberTextOf. It expands the
 * value exactly, rounds to the significant places, then picks fixed or E/D notation from the
 * decimal exponent. valueOf rebuilds the leading number in from_chars syntax and settles
 * out-of-range results itself. The slicing functions raise IllegalFunctionCall on a negative count
 * or a start below 1 and clamp everything else to the text.
 */
#include "platform/numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/errors.hpp"

namespace lum {

namespace {

// A positive finite number as decimal digits: value = d1.d2d3... x 10^exp.
struct Decimal {
    std::string digits;
    int exp = 0;
};

// The exact decimal expansion of |v| (v finite and not zero). Every double has at most 767
// significant decimal digits, so printing 800 after the point leaves nothing to round.
Decimal exactDecimal(double v) {
    char buf[880];
    // After fabs there is no sign: one digit, a point, 800 digits and a short exponent fit in 880
    // bytes.
    std::snprintf(buf, sizeof buf, "%.800e", std::fabs(v));
    Decimal d;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    d.exp = std::atoi(p + 1);
    return d;
}

// Rounds to `places` significant digits, half away from zero, and drops trailing zeros.
void roundSignificant(Decimal& d, int places) {
    const auto n = static_cast<size_t>(places);
    if (d.digits.size() > n) {
        // Only the digit just past the cut decides, and since the digits are exact, this is a
        // single rounding.
        const bool up = d.digits[n] >= '5';
        d.digits.resize(n);
        if (up) {
            int i = places - 1;
            while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                // Every kept place was 9. For example "99999996" at 7 places becomes "0000000",
                // then "1000000" with exp raised by one, trimmed to "1".
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                ++d.exp;
            }
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string exponentText(int exp, char letter) {
    char buf[16];
    // The exponent has at least two digits: exp 5 with 'E' gives "E+05", and exp -300 with 'D'
    // gives "D-300".
    std::snprintf(buf, sizeof buf, "%c%c%02d", letter, exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return buf;
}

// Shared by the single and double forms: `places` significant digits, `letter` for the exponent.
std::string numberTextOf(double v, int places, char letter) {
    // The sign column is a blank for zero and positives and "-" for negatives; negative zero fails
    // v != 0 and prints " 0".
    std::string out = std::signbit(v) && v != 0 ? "-" : " ";
    if (std::isnan(v)) return " NaN";
    if (std::isinf(v)) return out + "Inf";
    if (v == 0) return " 0";
    Decimal d = exactDecimal(v);
    roundSignificant(d, places);
    const int n = static_cast<int>(d.digits.size());
    const int fractionPlaces = n - d.exp - 1;
    // Digits "1", exp 7 at 7 places take the E form as "1E+07". Digits "1234568", exp -5 give
    // fractionPlaces 11 and so "1.234568E-05".
    if (d.exp >= places || fractionPlaces > places) {
        out += d.digits[0];
        if (n > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        return out + exponentText(d.exp, letter);
    }
    if (d.exp < 0) {
        out += '.';
        // Below one: a point, exp - 1 zeros, then the digits, so digits "5" with exp -2 give "
        // .05".
        out.append(static_cast<size_t>(-d.exp - 1), '0');
        return out + d.digits;
    }
    const auto whole = static_cast<size_t>(d.exp + 1);
    if (d.digits.size() <= whole) {
        out += d.digits;
        // Digits "12" with exp 3 have four whole places and give " 1200".
        out.append(whole - d.digits.size(), '0');
        return out;
    }
    out.append(d.digits, 0, whole);
    out += '.';
    out.append(d.digits, whole);
    return out;
}

double roundedInRange(double v, double lo, double hi) {
    if (std::isnan(v)) raise(err::Overflow);
    const double r = roundHalfEven(v);
    // The negated test rejects any r outside [lo, hi], including infinities, which roundHalfEven
    // returns unchanged.
    if (!(r >= lo && r <= hi)) raise(err::Overflow);
    return r;
}

}  // namespace

std::string numberText(float v) {
    return numberTextOf(v, 7, 'E');
}

std::string numberTextDouble(double v) {
    return numberTextOf(v, 16, 'D');
}

double valueOf(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // Only one sign is read, so "--5" has no digits and yields 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The number is rebuilt in the plain form from_chars reads: digits, point, "e", exponent.
    std::string clean;
    size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        clean += text[i++];
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            clean += text[i++];
            ++mantissaDigits;
        }
    }
    // Text with no digit before or after the point, such as "." or "abc", gives 0.0.
    if (mantissaDigits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            if (text[j] == '-') exponent += '-';
            ++j;
        }
        size_t expDigits = 0;
        while (j < text.size() && isDigit(text[j])) {
            exponent += text[j++];
            ++expDigits;
        }
        // An exponent letter with no digits after it, as in "12E", is ignored, and the value stays
        // 12.
        if (expDigits > 0) clean += exponent;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: decide between overflow and underflow ourselves.
        const size_t e = clean.find('e');
        // A negative exponent such as 1e-400 underflowed to 0, and anything else overflowed to
        // infinity. clean[e + 1] exists because the "e" is only kept with digits after it.
        const bool tiny = e != std::string::npos && clean[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double below = std::floor(v);
    const double fraction = v - below;  // exact for every double
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (below is -3)
    // gives -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int16_t toInt16(double v) {
    // 32767.5 rounds to 32768 and raises Overflow, while -32768.5 rounds to -32768 and passes.
    return static_cast<int16_t>(roundedInRange(v, -32768.0, 32767.0));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char lowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperChar(c);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerChar(c);
    return out;
}

std::string repeat(int n, char c) {
    if (n < 0) raise(err::IllegalFunctionCall);
    return std::string(static_cast<size_t>(n), c);
}

std::string left(std::string_view s, int n) {
    if (n < 0) raise(err::IllegalFunctionCall);
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string right(std::string_view s, int n) {
    if (n < 0) raise(err::IllegalFunctionCall);
    const size_t count = std::min(s.size(), static_cast<size_t>(n));
    // The count is clamped to the text size, so right("abc", 5) gives "abc".
    return std::string(s.substr(s.size() - count));
}

std::string mid(std::string_view s, int start, int n) {
    if (start < 1) raise(err::IllegalFunctionCall);
    const auto from = static_cast<size_t>(start - 1);
    // A start past the end, such as mid("abc", 4), gives an empty text rather than raising.
    if (from >= s.size()) return {};
    // A negative n, the default, takes the rest of the text, and substr clamps a larger n to the
    // end.
    return std::string(n < 0 ? s.substr(from) : s.substr(from, static_cast<size_t>(n)));
}

int instr(std::string_view s, std::string_view what, int start) {
    if (start < 1) raise(err::IllegalFunctionCall);
    const auto from = static_cast<size_t>(start - 1);
    // A start beyond the text returns 0, even when `what` is empty.
    if (from >= s.size()) return 0;
    const size_t at = s.find(what, from);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string rtrim(std::string_view s) {
    const size_t last = s.find_last_not_of(' ');
    // An empty or all-blank text has no non-blank character and yields an empty text.
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

}  // namespace lum

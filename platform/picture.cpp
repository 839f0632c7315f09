#include "platform/picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/errors.hpp"

namespace lum {

namespace {

struct Field {
    enum class Kind { None, Number, Text } kind = Kind::None;
    size_t width = 0;        // characters of the picture the field takes, which is also its output width
    bool intPlaces = false;  // at least one "#" before the point
    bool point = false;
    bool commas = false;
    size_t decimals = 0;
};

// The field starting at `pos` of the picture, or Kind::None for a plain character.
Field fieldAt(std::string_view pic, size_t pos) {
    Field f;
    const size_t n = pic.size();
    const char c = pic[pos];
    if (c == '#' || (c == '.' && pos + 1 < n && pic[pos + 1] == '#')) {
        f.kind = Field::Kind::Number;
        size_t i = pos;
        if (c == '#') {
            f.intPlaces = true;
            while (i < n && (pic[i] == '#' || pic[i] == ',')) {
                f.commas = f.commas || pic[i] == ',';
                ++i;
            }
        }
        if (i < n && pic[i] == '.') {
            f.point = true;
            ++i;
            while (i < n && pic[i] == '#') {
                ++f.decimals;
                ++i;
            }
        }
        f.width = i - pos;
    } else if (c == '!') {
        f.kind = Field::Kind::Text;
        f.width = 1;
    } else if (c == '\\') {
        size_t i = pos + 1;
        while (i < n && pic[i] == ' ') ++i;
        if (i < n && pic[i] == '\\') {
            f.kind = Field::Kind::Text;
            f.width = i - pos + 1;
        }
    }
    return f;
}

// Adds one to a string of decimal digits, growing it on a carry out of the first digit.
void incrementDigits(std::string& digits) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
}

std::string withCommas(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string formatNumber(double v, const Field& f) {
    const bool negative = v < 0;
    std::string text;
    if (!std::isfinite(v)) {
        text = std::isnan(v) ? "NaN" : "Inf";
    } else if (!f.point && std::fabs(v) < 0x1p53) {
        // A whole-number field: the integer part and the fraction of |v| are both exact here, so
        // the fraction decides the rounding without the long expansion below.
        const double a = std::fabs(v);
        const double whole = std::floor(a);
        const auto n = static_cast<long long>(whole) + (a - whole >= 0.5 ? 1 : 0);
        text = n == 0 ? "0" : std::to_string(n);
        if (f.commas) text = withCommas(text);
    } else {
        // The exact expansion: no double has more than 1074 digits after the point, so nothing
        // is rounded by the printing; the rounding below is ours, half away from zero.
        // At most 309 digits before the point, the point and 1080 after it.
        char buf[1400];
        std::snprintf(buf, sizeof buf, "%.1080f", std::fabs(v));
        const std::string exact(buf);
        const size_t dot = exact.find('.');
        std::string digits = exact.substr(0, dot);
        std::string fraction = exact.substr(dot + 1);
        fraction.resize(std::max(fraction.size(), f.decimals + 1), '0');
        digits.append(fraction, 0, f.decimals);
        if (fraction[f.decimals] >= '5') incrementDigits(digits);
        std::string whole = digits.substr(0, digits.size() - f.decimals);
        const std::string decimals = digits.substr(digits.size() - f.decimals);
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
        if (f.commas) whole = withCommas(whole);
        text = whole;
        if (f.point) text += "." + decimals;
        // A zero integer part shows as "0" where the field has places before the point and there
        // is room for it; without a point the "0" is the whole number and always shown.
        if (whole.empty() && f.intPlaces && (!f.point || text.size() + negative < f.width))
            text.insert(text.begin(), '0');
    }
    if (negative) text.insert(text.begin(), '-');
    if (text.size() > f.width) return "%" + text;
    return std::string(f.width - text.size(), ' ') + text;
}

std::string formatText(const std::string& s, const Field& f) {
    std::string out = s.substr(0, f.width);
    out.resize(f.width, ' ');
    return out;
}

// Copies the plain character at `pos` ("_" makes the one after it plain) and moves past it.
void copyPlain(std::string_view pic, size_t& pos, std::string& out) {
    if (pic[pos] == '_' && pos + 1 < pic.size()) ++pos;
    out += pic[pos++];
}

bool hasField(std::string_view pic) {
    std::string ignored;
    for (size_t pos = 0; pos < pic.size();) {
        if (fieldAt(pic, pos).kind != Field::Kind::None) return true;
        copyPlain(pic, pos, ignored);
    }
    return false;
}

}  // namespace

std::string formatUsing(std::string_view picture, const std::vector<PictureValue>& values) {
    if (!values.empty() && !hasField(picture)) raise(err::IllegalFunctionCall);
    std::string out;
    out.reserve(picture.size() + 16);
    size_t next = 0;
    size_t pos = 0;
    while (true) {
        if (pos >= picture.size()) {
            if (next >= values.size()) break;
            pos = 0;  // values remain: the picture again from its start
        }
        const Field f = fieldAt(picture, pos);
        if (f.kind == Field::Kind::None) {
            copyPlain(picture, pos, out);
            continue;
        }
        if (next >= values.size()) break;
        const PictureValue& value = values[next++];
        if (f.kind == Field::Kind::Number) {
            const double* number = std::get_if<double>(&value);
            if (number == nullptr) raise(err::IllegalFunctionCall);
            out += formatNumber(*number, f);
        } else {
            const std::string* text = std::get_if<std::string>(&value);
            if (text == nullptr) raise(err::IllegalFunctionCall);
            out += formatText(*text, f);
        }
        pos += f.width;
    }
    return out;
}

}  // namespace lum

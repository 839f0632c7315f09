// Formatted output by picture strings.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lum {

// One value for a picture string: a number (the exact stored value, a single widened exactly to
// double) or a text.
using PictureValue = std::variant<double, std::string>;

// Formats `values` by `picture`:
//  - "#" digit places, "." decimal point, "," (within or at the end of a run of "#" before the
//    point) thousands separators plus one place; rounded half away from zero on the exact stored
//    value; right-aligned with blanks; "-" directly before the first digit and taking one place;
//    a negative value that rounds to zero shows "-0"; a value too wide is written whole after "%".
//  - "\" n blanks "\" a text field of n + 2 characters (cut or padded); "!" a one-character field.
//  - "_" makes the next character literal; every other character is written as it stands.
// The picture is reused from its start when values remain after its last field; output stops at
// the first field for which no value remains. A number given to a text field, or a text to a
// number field, raises error 5, and so do values given to a picture without any field.
std::string formatUsing(std::string_view picture, const std::vector<PictureValue>& values);

}  // namespace lum

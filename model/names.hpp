// The name capitalisation that the data editor and the chart modules apply to typed names before
// they look them up or store them.
#pragma once

#include <string>
#include <string_view>

namespace lum {

// Raises a small letter at the start and after a single blank, lowers every other capital; the
// character after a blank is skipped by the walk, so after two blanks in a row the next letter is
// lowered like any later one. Only a-z and A-Z change; the length stays.
std::string capitaliseName(std::string_view name);

}  // namespace lum

// Code page 437 characters as Unicode, for the headless screen and the resource tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lum {

// The Unicode code point the character shows (0 for code 0).
char32_t cp437ToUnicode(uint8_t code);
// The character's UTF-8 text; codes 1-31 and 127 are their graphic characters, 0 is a blank.
const std::string& cp437ToUtf8(uint8_t code);
// The code page 437 code of a Unicode character, when it has one (never 0).
std::optional<uint8_t> unicodeToCp437(char32_t c);

}  // namespace lum

/*
 * Builds two lookups, once and on first use, from the 256-entry table of UTF-8 texts in code
 * order: from a code to its text, and from a code point back to its code. eachChar splits each row
 * into characters with their code points, and Tables fills both lookups in a single pass. tables()
 * holds one shared instance as a function-local static, so the work is done a single time.
 */
#include "platform/cp437.hpp"

#include <array>
#include <unordered_map>

namespace lum {

namespace {

// The 256 characters in code order, 16 a row; code 0 is shown as a blank.
constexpr const char* kRows[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "►◄↕‼¶§▬↨↑↓→←∟↔▲▼", " !\"#$%&'()*+,-./", "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno", "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ", "áíóúñÑªº¿⌐¬½¼¡«»", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "αßΓπΣσµτΦΘΩδ∞φε∩", "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",
};

// Splits a UTF-8 text into its characters.
template <class F>
void eachChar(const std::string& s, F f) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // otherwise four; continuation bytes are not checked.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        f(s.substr(i, n), cp);
        i += n;
    }
}

struct Tables {
    std::array<std::string, 256> text;
    std::unordered_map<char32_t, uint8_t> codes;
    Tables() {
        int code = 0;
        for (const char* row : kRows) {
            eachChar(row, [&](const std::string& ch, char32_t cp) {
                text[code] = ch;
                // Code 0 is left out, so no character converts to 0, and emplace keeps the first
                // code a repeated character gets.
                if (code != 0) codes.emplace(cp, static_cast<uint8_t>(code));
                ++code;
            });
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

const std::string& cp437ToUtf8(uint8_t code) { return tables().text[code]; }

std::optional<uint8_t> unicodeToCp437(char32_t c) {
    auto it = tables().codes.find(c);
    if (it == tables().codes.end()) return std::nullopt;
    return it->second;
}

}  // namespace lum

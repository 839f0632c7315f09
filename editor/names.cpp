#include "editor/names.hpp"

namespace lum {

namespace {
char raised(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char lowered(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
}  // namespace

std::string capitaliseName(std::string_view name) {
    std::string s(name);
    const size_t n = s.size();
    if (n == 0) return s;
    s[0] = raised(s[0]);
    for (size_t i = 1; i < n; ++i) {
        if (s[i] == ' ') {
            if (i + 1 < n) s[i + 1] = raised(s[i + 1]);
            ++i;  // the character after the blank is not looked at again
        } else {
            s[i] = lowered(s[i]);
        }
    }
    return s;
}

}  // namespace lum

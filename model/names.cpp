#include "model/names.hpp"

#include "platform/numbers.hpp"

namespace lum {

std::string capitaliseName(std::string_view name) {
    std::string s(name);
    const size_t n = s.size();
    if (n == 0) return s;
    s[0] = upperChar(s[0]);
    for (size_t i = 1; i < n; ++i) {
        if (s[i] == ' ') {
            if (i + 1 < n) s[i + 1] = upperChar(s[i + 1]);
            ++i;  // the character after the blank is not looked at again
        } else {
            s[i] = lowerChar(s[i]);
        }
    }
    return s;
}

}  // namespace lum

#include "model/names.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(NameCapitalisation, Examples) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"jOHN smith", "John Smith"},
        {"mary-ANN o'neil", "Mary-ann O'neil"},
        {"ANN  ROSS", "Ann  ross"},  // after two blanks the letter is lowered
        {" Ann", " ann"},            // a blank first raises nothing
        {"a[b", "A[b"},
        {"x{Y", "X{y"},
        {"mc Donald", "Mc Donald"},  // a capital after a single blank stays
        {"McDONALD", "Mcdonald"},
        {"abc ", "Abc "},  // a blank in the last place ends the walk
        {"", ""},
        {"\x82\x41\xE9Z", "\x82\x61\xE9z"},  // bytes above 127 stay
        {"1st place", "1st Place"},
    };
    for (const auto& c : cases) EXPECT_EQ(capitaliseName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace lum

#include "model/texts.hpp"

#include <gtest/gtest.h>

using namespace lum;

TEST(Texts, BannerSpellsTheNameInItsOwnLetters) {
    // Column ranges of the seven letters, three blanks apart.
    const struct {
        char letter;
        size_t from, width;
    } letters[] = {{'L', 0, 8},   {'U', 11, 8},  {'M', 22, 10}, {'I', 35, 6},
                   {'V', 44, 10}, {'A', 57, 10}, {'R', 70, 9}};
    for (std::string_view line : kBanner) {
        ASSERT_EQ(line.size(), 79u) << line;
        std::string outside(line);
        for (const auto& l : letters) {
            for (char c : line.substr(l.from, l.width)) EXPECT_TRUE(c == ' ' || c == l.letter) << line;
            // Blanking each checked range leaves only cells outside all the letters, which must be
            // blanks too.
            outside.replace(l.from, l.width, l.width, ' ');
        }
        EXPECT_EQ(outside.find_first_not_of(' '), std::string::npos) << line;
    }
    // The ranges alone would allow an empty column block, so each letter must actually show on
    // every line.
    for (const auto& l : letters) {  // every letter shows on every line
        for (std::string_view line : kBanner)
            EXPECT_NE(line.substr(l.from, l.width).find(l.letter), std::string_view::npos) << l.letter;
    }
}

TEST(Texts, NoticesCarryTheYearsAndTheMaker) {
    for (std::string_view notice : {kCopyrightNotice, kChartPageNotice, kVersionLine}) {
        EXPECT_NE(notice.find("(C)"), std::string_view::npos);
        EXPECT_NE(notice.find(kCopyrightYears), std::string_view::npos);
        EXPECT_NE(notice.find(kMakerName), std::string_view::npos);
    }
}

/*
 * Tests the PSF console font reader on fonts built in memory, on damaged input and, when they are
 * installed, on the system console fonts. parsePsf gives an empty result on failure. Otherwise it
 * gives a font whose pixel(glyph, x, y) returns false for any position outside the glyph or the
 * font.
 */
#include "platform/real/psf_font.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace lum {
namespace {

// The header's third byte is 1 for 512 glyphs, and its fourth byte is the height. Each glyph row
// is one byte, and only row 2 of 'A' is set, to 0x81: its leftmost and rightmost pixels.
std::vector<uint8_t> psf1(int height, int glyphs) {
    std::vector<uint8_t> b = {0x36, 0x04, static_cast<uint8_t>(glyphs == 512 ? 1 : 0),
                              static_cast<uint8_t>(height)};
    for (int g = 0; g < glyphs; ++g)
        for (int y = 0; y < height; ++y) b.push_back(static_cast<uint8_t>(g == 'A' && y == 2 ? 0x81 : 0));
    return b;
}

TEST(RealPsfFont, ReadsPsf1) {
    auto font = parsePsf(psf1(16, 256));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->width, 8);
    EXPECT_EQ(font->height, 16);
    EXPECT_EQ(font->glyphCount, 256);
    EXPECT_TRUE(font->pixel('A', 0, 2));
    EXPECT_TRUE(font->pixel('A', 7, 2));
    EXPECT_FALSE(font->pixel('A', 1, 2));
    EXPECT_FALSE(font->pixel('B', 0, 2));
    EXPECT_FALSE(font->pixel('A', 8, 2));  // outside the glyph
    EXPECT_FALSE(font->pixel(300, 0, 2));
    EXPECT_EQ(parsePsf(psf1(9, 512))->glyphCount, 512);
}

TEST(RealPsfFont, ReadsPsf2) {
    std::vector<uint8_t> b(32, 0);
    // Writes v little-endian, with the low byte first.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 0x864ab572u);
    put32(8, 32);       // header size
    put32(16, 256);     // glyphs
    put32(20, 2 * 10);  // bytes per glyph: 10 rows of 2 bytes
    put32(24, 10);      // height
    put32(28, 10);      // width
    b.resize(32 + 256 * 20, 0);
    // Glyph 'x' starts at 32 + 'x' * 20. The second byte of row 3 holds pixels 8 to 15, and 0x40,
    // its second bit from the top, is pixel 9.
    b[32 + 'x' * 20 + 3 * 2 + 1] = 0x40;  // row 3, pixel 9
    auto font = parsePsf(b);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->width, 10);
    EXPECT_EQ(font->bytesPerRow, 2);
    EXPECT_TRUE(font->pixel('x', 9, 3));
    EXPECT_FALSE(font->pixel('x', 8, 3));
}

TEST(RealPsfFont, RefusesDamagedFiles) {
    EXPECT_FALSE(parsePsf({}));
    // The refused inputs are a header too short, glyph data one byte short, a zero height and a
    // file that cannot be opened.
    EXPECT_FALSE(parsePsf({0x36, 0x04, 0}));
    auto cut = psf1(16, 256);
    cut.pop_back();
    EXPECT_FALSE(parsePsf(cut));
    std::vector<uint8_t> zeroHeight = {0x36, 0x04, 0, 0};
    EXPECT_FALSE(parsePsf(zeroHeight));
    EXPECT_FALSE(loadPsfFile("/nonexistent/font.psf.gz"));
}

TEST(RealPsfFont, InstalledConsoleFontsAreCodePage437) {
    if (!std::filesystem::exists(kFont16Path)) GTEST_SKIP() << "console-data is not installed";
    auto font = loadPsfFile(kFont16Path);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height, 16);
    // Character 0xDB is the full block, 0x20 the blank.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_TRUE(font->pixel(0xDB, x, y));
            EXPECT_FALSE(font->pixel(0x20, x, y));
        }
    auto font9 = loadPsfFile(kFont9Path);
    ASSERT_TRUE(font9);
    EXPECT_EQ(font9->height, 9);
}

}  // namespace
}  // namespace lum

#include "platform/image.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP with the given header size, size, depth and compression; pixel rows are appended by the
// caller at the returned data offset.
std::vector<uint8_t> bmpHeader(int headerSize, int width, int height, int bpp, int compression,
                               std::vector<uint32_t> masks = {}) {
    std::vector<uint8_t> b(14 + headerSize + (headerSize == 40 ? masks.size() * 4 : 0), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, static_cast<uint32_t>(b.size()));
    put32(b, 14, static_cast<uint32_t>(headerSize));
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<uint32_t>(bpp));
    put32(b, 30, static_cast<uint32_t>(compression));
    for (size_t i = 0; i < masks.size(); ++i) put32(b, 14 + 40 + 4 * i, masks[i]);
    return b;
}

std::vector<uint8_t> px(const IconImage& img, int x, int y) {
    auto at = img.rgba.begin() + (static_cast<long>(y) * img.width + x) * 4;
    return {at, at + 4};
}

TEST(Image, Bmp24BottomUpWithRowPadding) {
    auto b = bmpHeader(40, 2, 2, 24, 0);
    // Bottom row first: blue, green; then the top row: red, white. Each row padded to 8 bytes.
    for (uint8_t v : {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0}) b.push_back(v);
    auto img = decodeImage(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(img->height, 2);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(px(*img, 1, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(px(*img, 0, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(px(*img, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST(Image, Bmp32PlainIsOpaqueUnlessItCarriesAlpha) {
    auto b = bmpHeader(40, 1, -2, 32, 0);  // top-down
    for (uint8_t v : {10, 20, 30, 0, 40, 50, 60, 0}) b.push_back(v);
    auto img = decodeBmp(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{30, 20, 10, 255}));
    EXPECT_EQ(px(*img, 0, 1), (std::vector<uint8_t>{60, 50, 40, 255}));
    b[b.size() - 1] = 128;  // one pixel with alpha: the fourth bytes are alpha
    img = decodeBmp(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0)[3], 0);
    EXPECT_EQ(px(*img, 0, 1)[3], 128);
}

TEST(Image, Bmp32BitFieldsInALargeHeader) {
    auto b = bmpHeader(124, 1, 1, 32, 3);
    put32(b, 54, 0x000000FF);  // red in the lowest byte
    put32(b, 58, 0x0000FF00);
    put32(b, 62, 0x00FF0000);
    put32(b, 66, 0xFF000000);
    for (uint8_t v : {1, 2, 3, 4}) b.push_back(v);
    auto img = decodeBmp(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(Image, RefusesWhatItCannotRead) {
    auto good = bmpHeader(40, 2, 2, 24, 0);
    good.resize(good.size() + 16, 0);
    ASSERT_TRUE(decodeBmp(good));
    auto cut = good;
    cut.pop_back();
    EXPECT_FALSE(decodeBmp(cut));
    auto wide = good;
    put32(wide, 18, 100000);
    EXPECT_FALSE(decodeBmp(wide));
    auto zero = good;
    put32(zero, 22, 0);
    EXPECT_FALSE(decodeBmp(zero));
    auto rle = good;
    put32(rle, 30, 1);
    EXPECT_FALSE(decodeBmp(rle));
    auto farData = good;
    put32(farData, 10, 0xFFFFFFF0u);
    EXPECT_FALSE(decodeBmp(farData));
    auto hugeHeader = good;
    put32(hugeHeader, 14, 0xFFFFFFF0u);
    EXPECT_FALSE(decodeBmp(hugeHeader));
    EXPECT_FALSE(decodeImage({}));
    EXPECT_FALSE(decodeImage({'B', 'M'}));
    EXPECT_FALSE(decodeImage(std::vector<uint8_t>(100, 0xAB)));
}

TEST(Image, OtherFormatsThroughStbImage) {
    // An 8-bit palette BMP is not the own reader's, a PPM not a BMP at all.
    auto b = bmpHeader(40, 1, 1, 8, 0);
    put32(b, 46, 2);                                              // two palette entries
    for (uint8_t v : {0, 0, 0, 0, 0, 0, 255, 0}) b.push_back(v);  // black, red
    put32(b, 10, static_cast<uint32_t>(b.size()));
    for (uint8_t v : {1, 0, 0, 0}) b.push_back(v);
    EXPECT_FALSE(decodeBmp(b));
    auto img = decodeImage(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));

    std::string ppm = "P6\n2 1\n255\n";
    ppm += std::string("\x01\x02\x03\x04\x05\x06", 6);
    img = decodeImage(std::vector<uint8_t>(ppm.begin(), ppm.end()));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(px(*img, 1, 0), (std::vector<uint8_t>{4, 5, 6, 255}));
}

// An icon larger than a window needs is refused before it is decoded, whatever reads it: a damaged
// header that claims 6168 x 6168 pixels costs no time and no memory.
TEST(Image, RefusesAnIconLargerThanAWindowNeeds) {
    auto bmp = [](int side) {
        auto b = bmpHeader(40, side, side, 24, 0);
        b.resize(b.size() + static_cast<size_t>(side) * ((side * 3 + 3) / 4 * 4), 0);
        return b;
    };
    EXPECT_TRUE(decodeImage(bmp(kMaxIconSide)));
    EXPECT_FALSE(decodeImage(bmp(kMaxIconSide + 1)));
    auto ppm = [](int width, int height, size_t pixels) {
        std::string text = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        text += std::string(pixels * 3, '\x40');
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    EXPECT_TRUE(decodeImage(ppm(kMaxIconSide, 1, kMaxIconSide)));
    EXPECT_FALSE(decodeImage(ppm(kMaxIconSide + 1, 1, kMaxIconSide + 1)));
    // 84 bytes in all: a palette BMP header and a PPM header that claim a huge picture.
    auto claimsHuge = bmpHeader(40, 6168, 6168, 8, 0);
    put32(claimsHuge, 46, 2);
    claimsHuge.resize(84, 0);
    put32(claimsHuge, 10, 62);
    EXPECT_FALSE(decodeImage(claimsHuge));
    EXPECT_FALSE(decodeImage(ppm(6168, 6168, 20)));
}

}  // namespace
}  // namespace lum

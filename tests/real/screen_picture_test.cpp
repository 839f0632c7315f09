/*
 * Tests the real window's picture helpers. These fit a 640 by 400 picture between bars, pick whole
 * scale factors, enlarge regions and map them to window areas. They also find changed and blinking
 * cells and paint cells with a bitmap font. Pictures hold one 32-bit value per pixel, row after
 * row, and unpainted overlay cells stay 0.
 */
#include "platform/real/screen_picture.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(RealScreenPicture, FitsTheShapeBetweenBars) {
    struct Case {
        int w, h;
        PixelRect want;
    };
    // The rectangle keeps the 640:400 shape and is centred. 1000 by 700 gets height 625 and a top
    // bar of 37 (half of 75, rounded down), and 2000 by 400 gets width 640 with 680 on the left.
    const Case cases[] = {
        {640, 400, {0, 0, 640, 400}},
        {1000, 700, {0, 37, 1000, 625}},
        {800, 600, {0, 50, 800, 500}},
        {1279, 1023, {0, 112, 1279, 799}},
        {1024, 768, {0, 64, 1024, 640}},
        {2000, 400, {680, 0, 640, 400}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(fitAspect(c.w, c.h, 640, 400), c.want) << c.w << "x" << c.h;
}

TEST(RealScreenPicture, SharpScaleUsesWholeFactorsFirst) {
    struct Case {
        int w, h, fw, fh, maxSide;
        int kx, ky;
        bool exact;
    };
    // Factors are the whole multiples that fit each axis, never less than 1, and exact only when
    // they fill the frame. With a side limit of 2047, 640 fits only three times (1920) while 400
    // fits five times (2000).
    const Case cases[] = {
        {640, 400, 640, 400, 4096, 1, 1, true},     // as it is
        {640, 400, 1280, 800, 4096, 2, 2, true},    // a whole multiple
        {320, 400, 640, 400, 4096, 2, 1, true},     // 40 columns: twice as wide
        {640, 400, 1000, 625, 4096, 1, 1, false},   // then linear
        {640, 400, 1920, 1200, 4096, 3, 3, true},   //
        {640, 400, 2000, 1250, 4096, 3, 3, false},  //
        {640, 387, 640, 400, 4096, 1, 1, false},    // 43 rows of 9 pixels stretched
        {640, 400, 300, 187, 4096, 1, 1, false},    // smaller than the picture
        {640, 400, 3200, 2000, 2047, 3, 5, false},  // the texture size limits the factor
    };
    for (const Case& c : cases) {
        SharpScale s = sharpScale(c.w, c.h, c.fw, c.fh, c.maxSide);
        EXPECT_EQ(s.kx, c.kx) << c.fw << "x" << c.fh;
        EXPECT_EQ(s.ky, c.ky) << c.fw << "x" << c.fh;
        EXPECT_EQ(s.exact, c.exact) << c.fw << "x" << c.fh;
    }
}

TEST(RealScreenPicture, EnlargeRepeatsPixelsAndTheEdges) {
    // The picture is 1 2 3 over 4 5 6. A region that touches the picture's right or bottom edge
    // gains one more column or row that repeats the edge pixels.
    const Picture p{3, 2, {1, 2, 3, 4, 5, 6}};
    Picture inner = enlargeRegion(p, PixelRect{0, 0, 2, 1}, 2, 2);
    EXPECT_EQ(inner.width, 4);
    EXPECT_EQ(inner.height, 2) << "the row below the region is not the picture's edge: nothing is added";
    EXPECT_EQ(inner.pixels, (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
    Picture whole = enlargeRegion(p, PixelRect{1, 0, 2, 2}, 1, 1);
    EXPECT_EQ(whole.width, 3);
    EXPECT_EQ(whole.height, 3);
    EXPECT_EQ(whole.pixels, (std::vector<uint32_t>{2, 3, 3, 5, 6, 6, 5, 6, 6}));
}

TEST(RealScreenPicture, WindowAreaOfARegion) {
    const PixelRect frame{0, 37, 1000, 625};
    EXPECT_EQ(windowArea(PixelRect{8, 16, 8, 16}, 640, 400, PixelRect{0, 0, 1280, 800}, false),
              (PixelRect{16, 32, 16, 32}));
    // The frame scale is 1000 / 640 = 1.5625, so the region covers x 12.5 to 25 and y 62 to 87
    // below the bar. The expected area reaches two pixels further on each side, yet the whole
    // picture gives exactly the frame.
    EXPECT_EQ(windowArea(PixelRect{8, 16, 8, 16}, 640, 400, frame, true), (PixelRect{10, 60, 17, 29}));
    EXPECT_EQ(windowArea(PixelRect{0, 0, 640, 400}, 640, 400, frame, true), frame);
    EXPECT_TRUE(windowArea(PixelRect{}, 640, 400, frame, true).empty());
}

TEST(RealScreenPicture, ChangedAndBlinkingCells) {
    std::vector<Cell> a(4 * 3), b(4 * 3);
    EXPECT_TRUE(changedCells(a, b, 4, 3).empty());
    b[1 * 4 + 2].ch = 'x';
    b[2 * 4 + 1].attr = 0x1F;
    EXPECT_EQ(changedCells(a, b, 4, 3), (PixelRect{1, 1, 2, 2}));
    EXPECT_EQ(changedCells(a, std::vector<Cell>(8), 4, 2), (PixelRect{0, 0, 4, 2})) << "another size: all";
    EXPECT_TRUE(blinkingCells(b, 4, 3).empty());
    b[0] = Cell{'*', 0x8E};               // a blinking star
    b[11] = Cell{' ', 0x8E};              // a blinking blank looks the same in both phases
    b[5] = Cell{'*', 0x8 | 0x80 | 0x00};  // dark grey on black still blinks visibly
    // Only cells 0 and 5 count, so the rectangle covers columns 0 to 1 of rows 0 to 1. The changed
    // cells and the blinking blank are left out.
    EXPECT_EQ(blinkingCells(b, 4, 3), (PixelRect{0, 0, 2, 2}));
}

BitmapFont tinyFont() {
    // 2 x 2 glyphs: glyph 'A' has its top left and bottom right pixels set.
    BitmapFont f;
    f.width = 2;
    f.height = 2;
    f.glyphCount = 256;
    f.bytesPerRow = 1;
    f.bits.assign(256 * 2, 0);
    f.bits['A' * 2] = 0x80;
    f.bits['A' * 2 + 1] = 0x40;
    return f;
}

TEST(RealScreenPicture, PaintsCellsAtFontSize) {
    const BitmapFont font = tinyFont();
    const Cell cells[2] = {{'A', 0x1E}, {'A', 0x9E}};  // yellow on blue, the second blinking
    const uint8_t opaque[2] = {1, 1};
    CellGrid grid;
    grid.cols = 2;
    grid.rows = 1;
    grid.cells = cells;
    const uint32_t fg = packRgb(kVgaPalette[14]), bg = packRgb(kVgaPalette[1]);
    Picture on = paintCells(grid, font, true);
    ASSERT_EQ(on.width, 4);
    ASSERT_EQ(on.height, 2);
    // Each 2 by 2 cell shows the top-left and bottom-right pixels of 'A' in the foreground colour.
    // In the off phase the blinking second cell shows only its background.
    EXPECT_EQ(on.pixels, (std::vector<uint32_t>{fg, bg, fg, bg, bg, fg, bg, fg}));
    Picture off = paintCells(grid, font, false);
    EXPECT_EQ(off.pixels, (std::vector<uint32_t>{fg, bg, bg, bg, bg, fg, bg, bg}));
    // Cells left out of an overlay stay transparent.
    const uint8_t second[2] = {0, 1};
    grid.opaque = second;
    Picture part = paintCells(grid, font, true);
    EXPECT_EQ(part.at(0, 0), 0u);
    EXPECT_EQ(part.at(2, 0), fg);
    grid.opaque = opaque;
    // Every pixel of a 3 by 2 rectangle lies on its border, so columns 1 to 3 become 7 and column
    // 0 stays transparent.
    outline(part, PixelRect{1, 0, 3, 2}, 7);
    EXPECT_EQ(part.pixels, (std::vector<uint32_t>{0, 7, 7, 7, 0, 7, 7, 7}));
}

TEST(RealScreenPicture, CursorBarSitsAboveTheLastScanLine) {
    BitmapFont font;
    font.width = 8;
    font.height = 16;
    CellGrid grid;
    grid.cols = 80;
    grid.rows = 25;
    grid.cursorRow = 10;
    grid.cursorCol = 20;
    EXPECT_EQ(cursorBar(grid, font), (PixelRect{152, 157, 8, 2}));
}

}  // namespace
}  // namespace lum

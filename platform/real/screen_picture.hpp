// The text screen as one picture: the cells painted at the screen's own pixel size (a font pixel
// is a picture pixel), kept in a texture until the screen changes, and shown as one quad that keeps
// the screen's 16:10 shape, scaled sharply: by whole multiples where they fit the window exactly,
// otherwise by the largest whole multiple (nearest pixel) and then linearly to the window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/real/cell_renderer.hpp"
#include "platform/real/psf_font.hpp"

namespace lum {

// A picture of 0xAARRGGBB pixels, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t packRgb(Rgb c, uint8_t alpha = 255) {
    return static_cast<uint32_t>(c.b) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(alpha) << 24;
}

// A rectangle of pixels or cells, top left origin.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
};
// The smallest rectangle holding both (an empty one adds nothing).
PixelRect unite(PixelRect a, PixelRect b);

// Paints the grid at one picture pixel per font pixel (cells of font.width x font.height). Cells
// left out by the grid's `opaque` flags stay transparent (0). Blinking glyphs show only while
// `blinkOn`; the cursor is not painted (it blinks on its own, see cursorBar).
Picture paintCells(const CellGrid& grid, const BitmapFont& font, bool blinkOn);
// Paints again only the cells of `cells` (columns and rows, 0-based) into a picture of the grid.
void repaintCells(Picture& picture, const CellGrid& grid, const BitmapFont& font, bool blinkOn,
                  PixelRect cells);
// The cells that differ between two screens of the same size (empty when none).
PixelRect changedCells(const std::vector<Cell>& a, const std::vector<Cell>& b, int cols, int rows);
// The cells whose glyphs blink visibly (empty when none).
PixelRect blinkingCells(const std::vector<Cell>& cells, int cols, int rows);

// The largest rectangle of the shape aspectW:aspectH inside a window of winW x winH, centred (the
// rest of the window shows bars).
PixelRect fitAspect(int winW, int winH, int aspectW, int aspectH);

// How a picture of w x h reaches a frame of frameW x frameH: each axis enlarged by a whole factor
// (at least 1, nearest pixel), then linearly to the frame unless the factors fill it exactly.
struct SharpScale {
    int kx = 1, ky = 1;
    bool exact = false;
};
SharpScale sharpScale(int w, int h, int frameW, int frameH, int maxSide = 1 << 30);

// The pixels of `region` repeated kx times across and ky times down; where the region reaches the
// picture's right or bottom edge, one more column or row repeats the edge.
Picture enlargeRegion(const Picture& in, PixelRect region, int kx, int ky);

// The window pixels that show `region` of a picture of picW x picH drawn over `frame` (one picture
// pixel more on each side where it is scaled linearly, clipped to the frame).
PixelRect windowArea(PixelRect region, int picW, int picH, PixelRect frame, bool linear);

// The underline cursor of a cell as a rectangle in picture pixels: the two scan lines above the
// cell's last one.
PixelRect cursorBar(const CellGrid& grid, const BitmapFont& font);

// A one-pixel line just inside the rectangle (picture pixels, clipped to the picture).
void outline(Picture& picture, PixelRect rect, uint32_t colour);

// A picture in an OpenGL texture (a power-of-two texture holding it at its top left, its last row
// and column repeated once beyond it so linear sampling never reads outside), drawn as one quad.
// Needs the window's context current for every call.
class PictureTexture {
public:
    PictureTexture() = default;
    ~PictureTexture();
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    // Prepares the picture for a frame of `frame`: enlarged by the sharp scale and uploaded.
    void set(const Picture& picture, PixelRect frame);
    // Uploads a changed region (picture pixels) of the picture given to set().
    void update(const Picture& picture, PixelRect region);
    bool valid() const { return width_ > 0; }
    void invalidate() { width_ = 0; }
    // The frame it was prepared for, and the window pixels that show a region of the picture.
    PixelRect frame() const { return frame_; }
    PixelRect area(PixelRect region) const { return windowArea(region, picW_, picH_, frame_, !exact_); }
    // One quad over the frame; `blend` mixes transparent pixels with what is drawn already.
    void draw(bool blend) const;

private:
    unsigned int texture_ = 0;
    int texWidth_ = 0, texHeight_ = 0;  // allocated size
    int width_ = 0, height_ = 0;        // the enlarged picture inside it
    int picW_ = 0, picH_ = 0, kx_ = 1, ky_ = 1;
    bool exact_ = false;
    PixelRect frame_;
};

// The maximum texture side of the current context.
int maxTextureSide();

}  // namespace lum

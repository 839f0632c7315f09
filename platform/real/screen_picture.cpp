/*
 * Renders the text screen into a Picture (paintCells, then repaintCells for changed or blinking
 * cell rectangles found by changedCells and blinkingCells), fits a 16:10 frame into the window,
 * and hands the picture to PictureTexture. set must come first: it picks whole enlargement factors
 * with sharpScale and allocates the texture. update re-uploads only an enlarged region, and draw
 * maps the texture onto the frame. area tells the caller which window pixels a region covers, so
 * only those need to be redrawn.
 */
#include "platform/real/screen_picture.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace lum {

// Example: {0,0,2,1} and {5,3,1,1} give {0,0,6,4}, from the smaller corner to the farther far
// edge.
PixelRect unite(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// The cell rectangle is clipped to the grid. Nothing is painted when the picture does not match
// grid size times font size, such as a picture made for another font.
void repaintCells(Picture& pic, const CellGrid& grid, const BitmapFont& font, bool blinkOn, PixelRect cells) {
    const int c0 = std::max(cells.x, 0), r0 = std::max(cells.y, 0);
    const int c1 = std::min(cells.x + cells.w, grid.cols), r1 = std::min(cells.y + cells.h, grid.rows);
    if (pic.width != grid.cols * font.width || pic.height != grid.rows * font.height) return;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            const int i = r * grid.cols + c;
            const Cell& cell = grid.cells[i];
            // A null `opaque` array shows every cell; a hidden cell's foreground and background
            // are both 0, so its pixels are fully transparent.
            const bool shown = !grid.opaque || grid.opaque[i];
            const uint32_t fg = shown ? packRgb(foregroundOf(cell.attr)) : 0;
            const uint32_t bg = shown ? packRgb(backgroundOf(cell.attr)) : 0;
            // With bit 7 of the attribute set, the glyph shows only in the on phase; the
            // background is painted in both phases.
            const bool glyph = blinkOn || !(cell.attr & 0x80);
            for (int y = 0; y < font.height; ++y) {
                uint32_t* row =
                    &pic.pixels[static_cast<size_t>(r * font.height + y) * pic.width + c * font.width];
                // Fast path for one-byte rows. A glyph index outside the font falls to pixel(),
                // which returns false, so the cell shows only its background.
                if (font.width == 8 && font.bytesPerRow == 1 && cell.ch < font.glyphCount) {
                    // The usual 8-pixel font: one byte a glyph row.
                    const unsigned bits =
                        glyph ? font.bits[static_cast<size_t>(cell.ch) * font.height + y] : 0;
                    for (int x = 0; x < 8; ++x) row[x] = (bits >> (7 - x)) & 1 ? fg : bg;
                } else {
                    for (int x = 0; x < font.width; ++x)
                        row[x] = glyph && font.pixel(cell.ch, x, y) ? fg : bg;
                }
            }
        }
}

Picture paintCells(const CellGrid& grid, const BitmapFont& font, bool blinkOn) {
    Picture pic;
    // An unusable grid or font yields an empty picture, which PictureTexture::set ignores.
    if (grid.cols <= 0 || grid.rows <= 0 || !grid.cells || font.width <= 0 || font.height <= 0) return pic;
    pic.width = grid.cols * font.width;
    pic.height = grid.rows * font.height;
    pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, 0);
    repaintCells(pic, grid, font, blinkOn, PixelRect{0, 0, grid.cols, grid.rows});
    return pic;
}

namespace {
// The bounding rectangle of the cells for which `pick` holds.
template <typename Pick>
PixelRect cellsWhere(int cols, int rows, Pick pick) {
    // Starts empty and unites one 1x1 rectangle per matching cell, so no match leaves it empty.
    PixelRect out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (pick(r * cols + c)) out = unite(out, PixelRect{c, r, 1, 1});
    return out;
}
}  // namespace

PixelRect changedCells(const std::vector<Cell>& a, const std::vector<Cell>& b, int cols, int rows) {
    // Screens of different sizes count as changed everywhere.
    if (a.size() != b.size() || a.size() != static_cast<size_t>(cols) * rows)
        return PixelRect{0, 0, cols, rows};
    return cellsWhere(cols, rows, [&](int i) { return a[i] != b[i]; });
}

PixelRect blinkingCells(const std::vector<Cell>& cells, int cols, int rows) {
    // A size mismatch reports nothing blinking.
    if (cells.size() != static_cast<size_t>(cols) * rows) return {};
    return cellsWhere(cols, rows, [&](int i) {
        const Cell& c = cells[i];
        // A blank, or a glyph in its background colour, looks the same in both phases.
        return (c.attr & 0x80) && (c.attr & 15) != ((c.attr >> 4) & 7) && c.ch != ' ' && c.ch != 0 &&
               c.ch != 0xFF;
    });
}

PixelRect fitAspect(int winW, int winH, int aspectW, int aspectH) {
    winW = std::max(winW, 1);
    winH = std::max(winH, 1);
    PixelRect r;
    // Width-limited unless that would be too tall (compared in integers: no rounding drift).
    if (static_cast<long long>(winW) * aspectH <= static_cast<long long>(winH) * aspectW) {
        r.w = winW;
        r.h = std::max(1, static_cast<int>(static_cast<long long>(winW) * aspectH / aspectW));
    } else {
        r.h = winH;
        r.w = std::max(1, static_cast<int>(static_cast<long long>(winH) * aspectW / aspectH));
    }
    r.x = (winW - r.w) / 2;
    r.y = (winH - r.h) / 2;
    return r;
}

SharpScale sharpScale(int w, int h, int frameW, int frameH, int maxSide) {
    SharpScale s;
    if (w <= 0 || h <= 0) return s;
    // Factors round down: 640x400 into 1600x1000 gives 2 and 2, and 1280 != 1600, so it is not
    // exact; into 1280x800 it is exact.
    s.kx = std::max(1, frameW / w);
    s.ky = std::max(1, frameH / h);
    while (s.kx > 1 && static_cast<long long>(w) * s.kx > maxSide) --s.kx;
    while (s.ky > 1 && static_cast<long long>(h) * s.ky > maxSide) --s.ky;
    // A factor already at 1 stays 1 even when the picture alone exceeds maxSide.
    s.exact = w * s.kx == frameW && h * s.ky == frameH;
    return s;
}

Picture enlargeRegion(const Picture& in, PixelRect region, int kx, int ky) {
    Picture out;
    if (region.empty() || in.width <= 0 || in.height <= 0) return out;
    const bool right = region.x + region.w >= in.width, bottom = region.y + region.h >= in.height;
    // A region of width 3 that reaches the right edge, at kx = 2, gives 3 * 2 + 1 = 7 columns.
    out.width = region.w * kx + (right ? 1 : 0);
    out.height = region.h * ky + (bottom ? 1 : 0);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // The extra bottom row reads the picture's last row through this clamp.
        const int sy = std::min(region.y + y / ky, in.height - 1);
        uint32_t* dst = &out.pixels[static_cast<size_t>(y) * out.width];
        if (y % ky != 0 && y < region.h * ky) {  // a repeated row: copy the one above
            std::copy_n(dst - out.width, out.width, dst);
            continue;
        }
        const uint32_t* src = &in.pixels[static_cast<size_t>(sy) * in.width + region.x];
        if (kx == 1) {
            std::copy_n(src, region.w, dst);
        } else {
            for (int x = 0; x < region.w; ++x) std::fill_n(dst + x * kx, kx, src[x]);
        }
        // The extra right column repeats the region's last source pixel.
        if (right) dst[out.width - 1] = src[region.w - 1];
    }
    return out;
}

PixelRect windowArea(PixelRect region, int picW, int picH, PixelRect frame, bool linear) {
    if (region.empty() || picW <= 0 || picH <= 0) return {};
    const int m = linear ? 1 : 0;
    // With linear scaling a picture pixel also affects its neighbours' window pixels, hence the
    // margin m. floor and ceil round outward: picW 640, frame 1600 wide at x 0, region x 10 w 1,
    // nearest gives 25 to 28.
    const double sx = static_cast<double>(frame.w) / picW, sy = static_cast<double>(frame.h) / picH;
    const int x0 = std::max(frame.x, static_cast<int>(std::floor(frame.x + (region.x - m) * sx)));
    const int y0 = std::max(frame.y, static_cast<int>(std::floor(frame.y + (region.y - m) * sy)));
    const int x1 =
        std::min(frame.x + frame.w, static_cast<int>(std::ceil(frame.x + (region.x + region.w + m) * sx)));
    const int y1 =
        std::min(frame.y + frame.h, static_cast<int>(std::ceil(frame.y + (region.y + region.h + m) * sy)));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect cursorBar(const CellGrid& grid, const BitmapFont& font) {
    const int r = std::clamp(grid.cursorRow, 1, std::max(grid.rows, 1)) - 1;
    const int c = std::clamp(grid.cursorCol, 1, std::max(grid.cols, 1)) - 1;
    return PixelRect{c * font.width, r * font.height + font.height - 3, font.width, 2};
}

void outline(Picture& picture, PixelRect rect, uint32_t colour) {
    // Each point is clipped on its own, so a rectangle partly outside the picture still draws its
    // visible part.
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = colour;
    };
    if (rect.w <= 0 || rect.h <= 0) return;
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
        put(x, rect.y);
        put(x, rect.y + rect.h - 1);
    }
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        put(rect.x, y);
        put(rect.x + rect.w - 1, y);
    }
}

int maxTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    // 1024 is used when the query returns nothing usable.
    return side > 0 ? side : 1024;
}

namespace {
int powerOfTwoAtLeast(int n) {
    // Gives 1 for n <= 1; 801 gives 1024.
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}
}  // namespace

PictureTexture::~PictureTexture() {
    // Needs the window's context current, like every other call.
    if (texture_) glDeleteTextures(1, &texture_);
}

void PictureTexture::set(const Picture& picture, PixelRect frame) {
    // width_ is reset first, so every early return leaves the texture invalid and update and draw
    // do nothing.
    frame_ = frame;
    width_ = 0;
    if (picture.width <= 0 || picture.height <= 0) return;
    const int maxSide = maxTextureSide();
    // One texel of each side is kept back for the repeated edge column and row. Example: 640x400
    // into 1600x1000 gives 1280x800, stored in 2048x1024.
    const SharpScale s = sharpScale(picture.width, picture.height, frame.w, frame.h, maxSide - 1);
    const int bigW = picture.width * s.kx, bigH = picture.height * s.ky;
    // This still fails when a factor of 1 leaves the picture itself too large.
    if (bigW + 1 > maxSide || bigH + 1 > maxSide) return;
    const int needW = powerOfTwoAtLeast(bigW + 1), needH = powerOfTwoAtLeast(bigH + 1);
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The storage only grows, so a smaller picture reuses it; newly allocated storage is undefined
    // until the update below fills it.
    if (needW > texWidth_ || needH > texHeight_) {
        texWidth_ = std::max(needW, texWidth_);
        texHeight_ = std::max(needH, texHeight_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texWidth_, texHeight_, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Nearest sampling only when whole factors fill the frame; otherwise linear sampling does the
    // remaining scaling.
    const GLint filter = s.exact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    width_ = bigW;
    height_ = bigH;
    picW_ = picture.width;
    picH_ = picture.height;
    kx_ = s.kx;
    ky_ = s.ky;
    exact_ = s.exact;
    update(picture, PixelRect{0, 0, picture.width, picture.height});
}

void PictureTexture::update(const Picture& picture, PixelRect region) {
    // A picture of another size than the one given to set is ignored; call set again for it.
    if (!valid() || picture.width != picW_ || picture.height != picH_) return;
    const PixelRect r = unite({}, region);
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    // The region is clipped to the picture, so a rectangle reaching outside it uploads only its
    // inside part.
    const PixelRect clipped{x0, y0, std::min(r.x + r.w, picW_) - x0, std::min(r.y + r.h, picH_) - y0};
    if (clipped.empty()) return;
    // The region enlarged, with the edge repeated once beyond the picture so that linear sampling
    // never reads outside it.
    const Picture part = enlargeRegion(picture, clipped, kx_, ky_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows of 32-bit pixels are always 4-byte aligned, and row length 0 means rows as wide as
    // `part`.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The region lands at its picture position times the factors, the same place set put it.
    glTexSubImage2D(GL_TEXTURE_2D, 0, clipped.x * kx_, clipped.y * ky_, part.width, part.height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, part.pixels.data());
}

void PictureTexture::draw(bool blend) const {
    if (!valid()) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Replace mode takes texel colours as they are, ignoring the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (blend) {
        // Transparent pixels are all zero, so the picture is its own premultiplied form.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The texture coordinates stop at the enlarged picture, so the unused power-of-two padding is
    // never shown: 1280 / 2048 = 0.625.
    const float u1 = static_cast<float>(width_) / texWidth_, v1 = static_cast<float>(height_) / texHeight_;
    const float x0 = static_cast<float>(frame_.x), y0 = static_cast<float>(frame_.y);
    const float x1 = x0 + frame_.w, y1 = y0 + frame_.h;
    glColor4ub(255, 255, 255, 255);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(u1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, v1);
    glVertex2f(x0, y1);
    glEnd();
    if (blend) glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace lum

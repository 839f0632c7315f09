#include "platform/real/screen_picture.hpp"

#include <GL/glew.h>

#include <algorithm>

namespace lum {

Picture paintCells(const CellGrid& grid, const BitmapFont& font, bool blinkOn) {
    Picture pic;
    if (grid.cols <= 0 || grid.rows <= 0 || !grid.cells || font.width <= 0 || font.height <= 0) return pic;
    pic.width = grid.cols * font.width;
    pic.height = grid.rows * font.height;
    pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, 0);
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            const int i = r * grid.cols + c;
            if (grid.opaque && !grid.opaque[i]) continue;
            const Cell& cell = grid.cells[i];
            const uint32_t fg = packRgb(foregroundOf(cell.attr)), bg = packRgb(backgroundOf(cell.attr));
            const bool glyph = blinkOn || !(cell.attr & 0x80);
            for (int y = 0; y < font.height; ++y) {
                uint32_t* row =
                    &pic.pixels[static_cast<size_t>(r * font.height + y) * pic.width + c * font.width];
                for (int x = 0; x < font.width; ++x) row[x] = glyph && font.pixel(cell.ch, x, y) ? fg : bg;
            }
        }
    return pic;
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
    s.kx = std::max(1, frameW / w);
    s.ky = std::max(1, frameH / h);
    while (s.kx > 1 && static_cast<long long>(w) * s.kx > maxSide) --s.kx;
    while (s.ky > 1 && static_cast<long long>(h) * s.ky > maxSide) --s.ky;
    s.exact = w * s.kx == frameW && h * s.ky == frameH;
    return s;
}

Picture enlarge(const Picture& in, int kx, int ky) {
    if (kx <= 1 && ky <= 1) return in;
    Picture out;
    out.width = in.width * kx;
    out.height = in.height * ky;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < in.height; ++y) {
        uint32_t* first = &out.pixels[static_cast<size_t>(y) * ky * out.width];
        for (int x = 0; x < in.width; ++x) std::fill_n(first + x * kx, kx, in.at(x, y));
        for (int d = 1; d < ky; ++d)
            std::copy_n(first, out.width, first + static_cast<size_t>(d) * out.width);
    }
    return out;
}

PixelRect cursorBar(const CellGrid& grid, const BitmapFont& font) {
    const int r = std::clamp(grid.cursorRow, 1, std::max(grid.rows, 1)) - 1;
    const int c = std::clamp(grid.cursorCol, 1, std::max(grid.cols, 1)) - 1;
    return PixelRect{c * font.width, r * font.height + font.height - 3, font.width, 2};
}

void outline(Picture& picture, PixelRect rect, uint32_t colour) {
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
    return side > 0 ? side : 1024;
}

namespace {
int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}
}  // namespace

PictureTexture::~PictureTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void PictureTexture::set(const Picture& picture, PixelRect frame) {
    frame_ = frame;
    width_ = 0;
    if (picture.width <= 0 || picture.height <= 0) return;
    const int maxSide = maxTextureSide();
    const SharpScale s = sharpScale(picture.width, picture.height, frame.w, frame.h, maxSide - 1);
    const Picture big = enlarge(picture, s.kx, s.ky);
    if (big.width + 1 > maxSide || big.height + 1 > maxSide) return;
    const int needW = powerOfTwoAtLeast(big.width + 1), needH = powerOfTwoAtLeast(big.height + 1);
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (needW > texWidth_ || needH > texHeight_) {
        texWidth_ = std::max(needW, texWidth_);
        texHeight_ = std::max(needH, texHeight_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texWidth_, texHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The picture with its last column and row repeated once.
    const int pw = big.width + 1, ph = big.height + 1;
    std::vector<uint32_t> padded(static_cast<size_t>(pw) * ph);
    for (int y = 0; y < ph; ++y) {
        const uint32_t* src = &big.pixels[static_cast<size_t>(std::min(y, big.height - 1)) * big.width];
        uint32_t* dst = &padded[static_cast<size_t>(y) * pw];
        std::copy_n(src, big.width, dst);
        dst[big.width] = src[big.width - 1];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    const GLint filter = s.exact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    width_ = big.width;
    height_ = big.height;
    exact_ = s.exact;
}

void PictureTexture::draw(bool blend) const {
    if (!valid()) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (blend) {
        // Transparent pixels are all zero, so the picture is its own premultiplied form.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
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

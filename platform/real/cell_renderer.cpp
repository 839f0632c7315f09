/*
 * Renders a CellGrid with fixed-function OpenGL in three passes that share one vertex list:
 * untextured background quads, glyph quads cut from a per-font alpha texture, and an underline
 * cursor. begin sets a top-left pixel projection and the state the passes rely on, so it comes
 * before draw in each frame. textureFor builds each font's 16 x 16 glyph atlas on first use and
 * caches it by font address. flush sends the queued quads, to a buffer object when GL 1.5 is
 * present, and empties the list after drawing.
 */
#include "platform/real/cell_renderer.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

namespace lum {

// Indexed by the four-bit foreground field and the three-bit background field through foregroundOf
// and backgroundOf.
const Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

void CellRenderer::begin(int width, int height, bool clear) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped, so y grows downward and one unit is one window pixel, matching
    // the rectangle that draw takes.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Depth, lighting, blending and dithering are off, so each quad is written with its exact
    // vertex colour in drawing order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    // With clear false the earlier contents stay, so a second draw can go over them.
    if (!clear) return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

const CellRenderer::FontTexture& CellRenderer::textureFor(const BitmapFont& font) {
    // Textures are keyed by the font's address, so a font must stay at one address for as long as
    // this renderer draws with it.
    for (const FontTexture& t : textures_)
        if (t.font == &font) return t;
    // 16 x 16 glyphs of the first 256 characters in one alpha texture.
    FontTexture t;
    t.font = &font;
    // Example: an 8 x 16 font gives a 128 x 256 atlas, and glyph 65 lands at tile column 1, row 4,
    // pixel (8, 64).
    t.texWidth = 16 * font.width;
    t.texHeight = 16 * font.height;
    // Every glyph starts blank and is unmarked by its first set pixel, so draw can skip glyphs
    // that have nothing to show.
    t.blank.assign(256, true);
    std::vector<uint8_t> alpha(static_cast<size_t>(t.texWidth) * t.texHeight, 0);
    for (int g = 0; g < 256; ++g) {
        int ox = (g % 16) * font.width, oy = (g / 16) * font.height;
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < font.width; ++x)
                if (font.pixel(g, x, y)) {
                    alpha[static_cast<size_t>(oy + y) * t.texWidth + ox + x] = 255;
                    t.blank[g] = false;
                }
    }
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Rows are packed at one byte per pixel; the default four-byte row alignment would misread
    // widths that are not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Nearest filtering keeps glyph edges hard when cells are scaled, and the alpha test at 0.5
    // then cuts them cleanly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, t.texWidth, t.texHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 alpha.data());
    textures_.push_back(std::move(t));
    return textures_.back();
}

void CellRenderer::flush(bool textured) {
    if (quads_.empty()) return;
    // Buffer creation is tried only once; below GL 1.5, buffer_ stays 0 and client-side arrays are
    // used from then on.
    if (!triedBuffer_) {
        triedBuffer_ = true;
        if (GLEW_VERSION_1_5) glGenBuffers(1, &buffer_);
    }
    // With a bound buffer the attribute pointers are byte offsets from zero; without one they
    // point straight into quads_.
    const char* base = nullptr;
    if (buffer_) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Vertex)), quads_.data(),
                     GL_STREAM_DRAW);
    } else {
        base = reinterpret_cast<const char*>(quads_.data());
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, r));
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
    }
    // quads_ holds four vertices per quad, so its size is already the vertex count.
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads_.size()));
    if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (buffer_) glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Cleared after every pass, so the next pass starts from an empty list.
    quads_.clear();
}

void CellRenderer::draw(const CellGrid& grid, const BitmapFont& font, float x, float y, float w, float h,
                        bool blinkOn) {
    if (grid.cols <= 0 || grid.rows <= 0 || !grid.cells) return;
    const FontTexture& tex = textureFor(font);
    // Cells may be fractional pixels in size; each edge is computed from the neighbouring index,
    // so adjacent cells share edges without gaps.
    const float cw = w / grid.cols, ch = h / grid.rows;
    auto left = [&](int col) { return x + col * cw; };
    auto top = [&](int row) { return y + row * ch; };
    auto quad = [&](float x0, float y0, float x1, float y1, Rgb c, float u0, float v0, float u1, float v1) {
        quads_.push_back({x0, y0, u0, v0, c.r, c.g, c.b, 255});
        quads_.push_back({x1, y0, u1, v0, c.r, c.g, c.b, 255});
        quads_.push_back({x1, y1, u1, v1, c.r, c.g, c.b, 255});
        quads_.push_back({x0, y1, u0, v1, c.r, c.g, c.b, 255});
    };
    // Without an opaque mask, every cell is drawn.
    auto shown = [&](int i) { return !grid.opaque || grid.opaque[i]; };

    // Backgrounds (black is the cleared window already unless a grid covers another one).
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    quads_.reserve(static_cast<size_t>(grid.cols) * grid.rows * 4);
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            int i = r * grid.cols + c;
            if (!shown(i)) continue;
            Rgb bg = backgroundOf(grid.cells[i].attr);
            // Black backgrounds are skipped only when there is no mask, relying on begin's clear;
            // a masked grid drawn over another one must paint its black cells.
            if (!grid.opaque && bg.r == 0 && bg.g == 0 && bg.b == 0) continue;
            quad(left(c), top(r), left(c + 1), top(r + 1), bg, 0, 0, 0, 0);
        }
    flush(false);

    // Glyphs: the alpha texture cut out by the alpha test, coloured by the vertex colour.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    const float du = 1.0f / 16, dv = 1.0f / 16;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            int i = r * grid.cols + c;
            if (!shown(i)) continue;
            const Cell& cell = grid.cells[i];
            if (tex.blank[cell.ch]) continue;
            // Bit 7 is blink: the glyph disappears in the off phase while its background stays.
            if ((cell.attr & 0x80) && !blinkOn) continue;
            // Example: attribute 0x11 has foreground 1 on background 1, so it is skipped; 0x19,
            // with foreground 9, is drawn.
            if ((cell.attr & 15) == ((cell.attr >> 4) & 7)) continue;  // same colour: nothing to see
            // Example: character 65 gives u0 = 1/16 and v0 = 4/16, the atlas tile that textureFor
            // filled.
            float u0 = (cell.ch % 16) * du, v0 = (cell.ch / 16) * dv;
            quad(left(c), top(r), left(c + 1), top(r + 1), foregroundOf(cell.attr), u0, v0, u0 + du, v0 + dv);
        }
    flush(true);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);

    // The underline cursor on the two scan lines above the cell's last one.
    if (grid.cursorOn) {
        // An out-of-range cursor position is clamped into the grid and then made 0-based.
        int r = std::clamp(grid.cursorRow, 1, grid.rows) - 1,
            c = std::clamp(grid.cursorCol, 1, grid.cols) - 1;
        int i = r * grid.cols + c;
        if (shown(i)) {
            // Example: a height of 400 over 25 rows gives 16-pixel cells; with a 16-line font,
            // scan is 1, y1 = top + 15 and y0 = top + 13.
            float scan = ch / font.height;
            float y1 = top(r) + (font.height - 1) * scan, y0 = y1 - 2 * scan;
            quad(left(c), y0, left(c + 1), y1, foregroundOf(grid.cells[i].attr), 0, 0, 0, 0);
            flush(false);
        }
    }
}

}  // namespace lum

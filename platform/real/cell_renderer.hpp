// Draws grids of text cells with OpenGL: a glyph texture per font, one coloured quad per cell
// background and one textured quad per visible glyph, scaled to any rectangle of the window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/real/psf_font.hpp"
#include "platform/screen.hpp"

namespace lum {

struct Rgb {
    uint8_t r, g, b;
};
// The standard VGA text palette: levels 0, 0x55, 0xAA, 0xFF, colour 6 brown (0xAA5500).
extern const Rgb kVgaPalette[16];

// A grid of cells to draw. `opaque` (optional, one flag per cell) leaves unflagged cells out.
struct CellGrid {
    int cols = 0, rows = 0;
    const Cell* cells = nullptr;
    const uint8_t* opaque = nullptr;
    // The underline cursor, 1-based; drawn in the cell's foreground colour when `cursorOn`.
    bool cursorOn = false;
    int cursorRow = 1, cursorCol = 1;
};

// Text attribute bits: foreground 0-3, background 4-6, blink 7.
inline Rgb foregroundOf(uint8_t attr) {
    return kVgaPalette[attr & 15];
}
inline Rgb backgroundOf(uint8_t attr) {
    return kVgaPalette[(attr >> 4) & 7];
}

class CellRenderer {
public:
    CellRenderer() = default;
    CellRenderer(const CellRenderer&) = delete;
    CellRenderer& operator=(const CellRenderer&) = delete;

    // With the window's context current: viewport and pixel projection for a window of w x h,
    // cleared to black when `clear`.
    void begin(int width, int height, bool clear = true);
    // Draws the grid into the rectangle (x, y, w, h) in window pixels, top left origin. Blinking
    // cells show their glyph only while `blinkOn`.
    void draw(const CellGrid& grid, const BitmapFont& font, float x, float y, float w, float h, bool blinkOn);

private:
    struct FontTexture {
        const BitmapFont* font = nullptr;
        unsigned int texture = 0;
        int texWidth = 0, texHeight = 0;
        std::vector<bool> blank;  // glyphs without a single pixel
    };
    const FontTexture& textureFor(const BitmapFont& font);
    void flush(bool textured);

    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<FontTexture> textures_;
    std::vector<Vertex> quads_;
    unsigned int buffer_ = 0;
    bool triedBuffer_ = false;
};

}  // namespace lum

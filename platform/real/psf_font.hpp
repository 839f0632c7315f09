// Bitmap console fonts (PSF1 and PSF2, plain or gzip-compressed) read from the installed files at
// run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lum {

// Reads a whole file, inflating it when it is gzip-compressed (plain files pass through).
std::optional<std::vector<uint8_t>> readMaybeGzip(const std::string& path);

struct BitmapFont {
    int width = 0, height = 0;
    int glyphCount = 0;
    int bytesPerRow = 0;
    std::vector<uint8_t> bits;  // glyphCount x height rows of bytesPerRow bytes, most significant bit left

    bool pixel(int glyph, int x, int y) const {
        if (glyph < 0 || glyph >= glyphCount || x < 0 || x >= width || y < 0 || y >= height) return false;
        size_t row = (static_cast<size_t>(glyph) * height + y) * bytesPerRow;
        return (bits[row + x / 8] >> (7 - x % 8)) & 1;
    }
};

// Parses a PSF1 or PSF2 font; nullopt when the bytes are not a complete font of at least 256 glyphs.
std::optional<BitmapFont> parsePsf(const std::vector<uint8_t>& bytes);
std::optional<BitmapFont> loadPsfFile(const std::string& path);

// The fonts of the text screen: code page 437 order, glyph i is character i.
inline constexpr const char* kFont16Path = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr const char* kFont9Path = "/usr/share/consolefonts/default8x9.psf.gz";

}  // namespace lum

/*
 * Loads bitmap console fonts: readMaybeGzip reads a file whole (gzip is inflated, plain files come
 * through unchanged), parsePsf checks the header and copies out the glyph bits, and loadPsfFile
 * chains the two. Any failure along the way comes back as nullopt.
 */
#include "platform/real/psf_font.hpp"

#include <zlib.h>

namespace lum {

std::optional<std::vector<uint8_t>> readMaybeGzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> out;
    // Reads in 16 KiB chunks; a negative count from gzread is a read or inflate error.
    uint8_t chunk[16384];
    for (;;) {
        int n = gzread(f, chunk, sizeof chunk);
        if (n < 0) {
            gzclose(f);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
        // Stops above 64 MiB, so a huge or endlessly inflating file cannot grow the buffer without
        // limit.
        if (out.size() > (64u << 20)) {  // no font is this large
            gzclose(f);
            return std::nullopt;
        }
    }
    gzclose(f);
    return out;
}

namespace {
// Little-endian 32-bit read; the caller must ensure four bytes exist at `at`. The last byte is
// widened first so shifting it by 24 cannot overflow int.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
}  // namespace

std::optional<BitmapFont> parsePsf(const std::vector<uint8_t>& b) {
    BitmapFont font;
    size_t start = 0;
    // PSF1 glyphs are always 8 wide, one byte a row; bit 0 of the mode byte selects 512 glyphs
    // rather than 256.
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        font.width = 8;
        font.height = b[3];
        font.glyphCount = (b[2] & 1) ? 512 : 256;
        font.bytesPerRow = 1;
        start = 4;
    } else if (b.size() >= 32 && le32(b, 0) == 0x864ab572u) {
        uint32_t headerSize = le32(b, 8), count = le32(b, 16), glyphBytes = le32(b, 20);
        uint32_t height = le32(b, 24), width = le32(b, 28);
        // The limits keep later size products small, far from overflow.
        if (width == 0 || width > 64 || height == 0 || height > 64 || count > 4096) return std::nullopt;
        font.width = static_cast<int>(width);
        font.height = static_cast<int>(height);
        font.glyphCount = static_cast<int>(count);
        font.bytesPerRow = static_cast<int>((width + 7) / 8);
        // Rejects a header whose glyph size disagrees with its rows: width 9 and height 16 need 2
        // bytes a row, 32 bytes a glyph.
        if (glyphBytes != static_cast<uint32_t>(font.bytesPerRow) * height) return std::nullopt;
        start = headerSize;
    } else {
        return std::nullopt;
    }
    // Catches a PSF1 height byte of 0, and fonts too small to hold every code page 437 character.
    if (font.height <= 0 || font.glyphCount < 256) return std::nullopt;
    size_t need = static_cast<size_t>(font.glyphCount) * font.height * font.bytesPerRow;
    // `start` comes from the file, so it is checked against the size before the subtraction. A
    // 256-glyph 8x16 font needs 256 * 16 * 1 = 4096 bytes.
    if (start > b.size() || b.size() - start < need) return std::nullopt;
    // Only the glyph bits are kept; any bytes after them are ignored.
    font.bits.assign(b.begin() + start, b.begin() + start + need);
    return font;
}

std::optional<BitmapFont> loadPsfFile(const std::string& path) {
    auto bytes = readMaybeGzip(path);
    if (!bytes) return std::nullopt;
    return parsePsf(*bytes);
}

}  // namespace lum

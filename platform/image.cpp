#include "platform/image.hpp"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP  // the BMP files the own reader leaves: no other parser is built in
#define STBI_MAX_DIMENSIONS 256
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace lum {

namespace {

// stb_image refuses a larger image before it decodes it too.
static_assert(STBI_MAX_DIMENSIONS == kMaxIconSide);

uint32_t le16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// One channel through a bit-field mask, scaled to 0..255.
uint8_t channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    uint32_t max = mask >> shift;
    uint32_t v = (pixel & mask) >> shift;
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

// What a BMP file's header says. The 12-byte header has 16-bit sides, 3-byte palette entries and no
// compression; the others (40 bytes and more) begin alike.
struct BmpHeader {
    uint32_t dataOffset = 0, headerSize = 0;
    int32_t width = 0, height = 0;  // a negative height: rows from the top
    uint32_t planes = 0, bpp = 0, compression = 0, colours = 0;
};

std::optional<BmpHeader> bmpHeader(const std::vector<uint8_t>& b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    BmpHeader h;
    h.dataOffset = le32(b, 10);
    h.headerSize = le32(b, 14);
    if (h.headerSize > b.size() - 14) return std::nullopt;
    if (h.headerSize == 12) {
        h.width = static_cast<int32_t>(le16(b, 18));
        h.height = static_cast<int32_t>(le16(b, 20));
        h.planes = le16(b, 22);
        h.bpp = le16(b, 24);
    } else if (h.headerSize >= 40) {
        h.width = static_cast<int32_t>(le32(b, 18));
        h.height = static_cast<int32_t>(le32(b, 22));
        h.planes = le16(b, 26);
        h.bpp = le16(b, 28);
        h.compression = le32(b, 30);
        h.colours = le32(b, 46);
    } else {
        return std::nullopt;
    }
    return h;
}

// A palette file's colours as RGBA: the entries its header declares (all 2^bpp when it declares
// none) that lie between the header and the pixel data, which starts inside the file. An index past
// them is opaque black. Empty when no entry is there.
std::vector<uint8_t> bmpPalette(const std::vector<uint8_t>& b, const BmpHeader& h) {
    const size_t entrySize = h.headerSize == 12 ? 3 : 4;
    const size_t first = 14 + static_cast<size_t>(h.headerSize);
    const size_t declared =
        h.colours == 0 ? size_t{1} << h.bpp : std::min<size_t>(h.colours, size_t{1} << h.bpp);
    const size_t present = h.dataOffset > first ? (h.dataOffset - first) / entrySize : 0;
    if (present == 0) return {};
    std::vector<uint8_t> palette(size_t{4} << h.bpp, 0);
    for (size_t i = 0; i < std::min(declared, present); ++i) {
        const size_t at = first + i * entrySize;
        palette[i * 4] = b[at + 2];
        palette[i * 4 + 1] = b[at + 1];
        palette[i * 4 + 2] = b[at];
    }
    for (size_t i = 3; i < palette.size(); i += 4) palette[i] = 255;
    return palette;
}

}  // namespace

std::optional<IconImage> decodeBmp(const std::vector<uint8_t>& b) {
    const auto header = bmpHeader(b);
    if (!header) return std::nullopt;
    const BmpHeader& h = *header;
    if (h.planes != 1 || h.width <= 0 || h.width > kMaxIconSide || h.height == 0 ||
        h.height < -kMaxIconSide || h.height > kMaxIconSide)
        return std::nullopt;
    const bool topDown = h.height < 0;
    const int width = h.width, height = topDown ? -h.height : h.height;
    const uint32_t bpp = h.bpp;

    uint32_t rMask = 0x00FF0000, gMask = 0x0000FF00, bMask = 0x000000FF, aMask = 0;
    const bool paletted = bpp == 1 || bpp == 4 || bpp == 8;
    if (paletted || bpp == 24) {
        if (h.compression != 0) return std::nullopt;
    } else if (bpp == 32 && h.headerSize >= 40) {
        if (h.compression == 3 || h.compression == 6) {  // bit fields (6: with an alpha mask)
            // The masks follow a 40-byte header and sit at the same place inside the larger ones.
            const size_t at = 14 + 40;
            if (b.size() < at + 12) return std::nullopt;
            rMask = le32(b, at);
            gMask = le32(b, at + 4);
            bMask = le32(b, at + 8);
            if ((h.headerSize >= 56 || h.compression == 6) && b.size() >= at + 16) aMask = le32(b, at + 12);
            if (rMask == 0 || gMask == 0 || bMask == 0) return std::nullopt;
        } else if (h.compression == 0) {
            aMask = 0xFF000000;  // used only when some pixel has a nonzero alpha byte
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }

    const size_t stride = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
    if (h.dataOffset > b.size() || (b.size() - h.dataOffset) / stride < static_cast<size_t>(height))
        return std::nullopt;
    const std::vector<uint8_t> palette = paletted ? bmpPalette(b, h) : std::vector<uint8_t>{};
    if (paletted && palette.empty()) return std::nullopt;

    IconImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const size_t row = h.dataOffset + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        uint8_t* out = &img.rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            if (paletted) {  // the leftmost pixel in a byte's highest bits
                const size_t bit = static_cast<size_t>(x) * bpp;
                const uint32_t index = (b[row + bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                std::copy_n(&palette[index * 4], 4, out);
            } else if (bpp == 24) {
                const size_t p = row + static_cast<size_t>(x) * 3;
                out[0] = b[p + 2];
                out[1] = b[p + 1];
                out[2] = b[p];
                out[3] = 255;
            } else {
                uint32_t px = le32(b, row + static_cast<size_t>(x) * 4);
                out[0] = channel(px, rMask);
                out[1] = channel(px, gMask);
                out[2] = channel(px, bMask);
                out[3] = aMask ? channel(px, aMask) : 255;
                if (aMask && out[3] != 0) anyAlpha = true;
            }
        }
    }
    // A plain 32-bit file whose fourth bytes are all zero carries no alpha: it is opaque.
    if (bpp == 32 && h.compression == 0 && !anyAlpha)
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

namespace {

// The other BMP files through stb_image (16 bits a pixel, among others). A palette file is the own
// reader's alone: stb_image would show an index past the palette in colours it never set.
std::optional<IconImage> decodeBmpWithStb(const std::vector<uint8_t>& bytes) {
    const auto header = bmpHeader(bytes);
    if (!header || header->bpp < 16 || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // A height below zero is a file whose rows run from the top.
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &n) || w <= 0 || w > kMaxIconSide || h == 0 ||
        h < -kMaxIconSide || h > kMaxIconSide)
        return std::nullopt;
    stbi_uc* px = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, 4);
    if (!px) return std::nullopt;
    IconImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return img;
}

// A PNG file through libpng's progressive reader, given the whole file at once. Each row is
// decoded into the image as it comes, so the memory is the image's whatever the data would
// inflate to; image data after the last row is not inflated. Only the chunks that make the pixels
// are read (header, palette, transparency, image data, end); the rest are skipped unread.
struct PngDecoding {
    IconImage image;
    bool ended = false;
};

[[noreturn]] void pngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarned(png_structp, png_const_charp) {}

// The header is in: a side above kMaxIconSide was refused already (the user limits). Every pixel
// becomes 8-bit RGBA, as the BMP reader gives it.
void pngHeaderRead(png_structp png, png_infop info) {
    auto& d = *static_cast<PngDecoding*>(png_get_progressive_ptr(png));
    png_set_strip_16(png);
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_tRNS_to_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "not 8-bit RGBA");
    d.image.width = static_cast<int>(w);
    d.image.height = static_cast<int>(h);
    d.image.rgba.assign(size_t{w} * h * 4, 0);
}

void pngRowRead(png_structp png, png_bytep row, png_uint_32 y, int) {
    auto& d = *static_cast<PngDecoding*>(png_get_progressive_ptr(png));
    if (row && y < static_cast<png_uint_32>(d.image.height))
        png_progressive_combine_row(png, &d.image.rgba[size_t{y} * d.image.width * 4], row);
}

void pngEndRead(png_structp png, png_infop) {
    static_cast<PngDecoding*>(png_get_progressive_ptr(png))->ended = true;
}

std::optional<IconImage> decodePng(const std::vector<uint8_t>& bytes) {
    PngDecoding d;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    struct Release {
        png_structp& png;
        png_infop& info;
        ~Release() { png_destroy_read_struct(&png, &info, nullptr); }
    } release{png, info};
    if (!info) return std::nullopt;
    // No local variable changes after this point (the callbacks change `d` through a pointer), so
    // none is left indeterminate when a failure jumps back here.
    if (setjmp(png_jmpbuf(png))) return std::nullopt;
    png_set_user_limits(png, kMaxIconSide, kMaxIconSide);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_progressive_read_fn(png, &d, pngHeaderRead, pngRowRead, pngEndRead);
    png_process_data(png, info, const_cast<png_bytep>(bytes.data()), bytes.size());
    if (!d.ended) return std::nullopt;
    return std::move(d.image);
}

}  // namespace

std::optional<IconImage> decodeImage(const std::vector<uint8_t>& bytes) {
    if (auto img = decodeBmp(bytes)) return img;
    if (auto img = decodeBmpWithStb(bytes)) return img;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return decodePng(bytes);
    return std::nullopt;
}

}  // namespace lum

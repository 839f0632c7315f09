#include "platform/image.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace lum {

namespace {

// What stb_image may still allocate on this thread: every block it asks for comes out of it, and
// goes back when it is freed. Nothing is left outside a decoding (see StbBudget).
thread_local size_t stbBytesLeft = 0;

// What stb_image may allocate while it decodes one image. For the largest PNG icon it accepts
// (256 x 256, four 16-bit channels, interlaced) it holds 1.75 MiB at most at once: its inflate
// buffer, which grows by doubling and so stays below twice the inflated data (8 bytes a pixel, and a
// filter byte for each row of the seven passes, fewer than 2 x 256 rows), beside the whole image and
// the largest pass (half the image). Every other icon needs less, and so do the steps after
// inflating (palette colours, 8-bit RGBA). While it inflates it also holds the buffer it gathered a
// PNG file's image data in, `imageDataBuffer` bytes. Data that inflates further, whatever the
// header claims, runs out of the budget.
class StbBudget {
public:
    explicit StbBudget(size_t imageDataBuffer) { stbBytesLeft = kDecoding + imageDataBuffer; }
    ~StbBudget() { stbBytesLeft = 0; }
    StbBudget(const StbBudget&) = delete;
    StbBudget& operator=(const StbBudget&) = delete;

private:
    static constexpr size_t kLargestIcon = size_t{kMaxIconSide} * kMaxIconSide * 8;
    static constexpr size_t kDecoding =
        2 * (kLargestIcon + 2 * kMaxIconSide) + kLargestIcon + kLargestIcon / 2;
};

// Each block of stb_image's keeps its size in front of it.
constexpr size_t kBlockHeader = alignof(std::max_align_t);

size_t blockSize(void* p) {
    size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(p) - kBlockHeader, sizeof size);
    return size;
}

// A block beyond the budget is not given: stb_image takes that as "out of memory" and gives the
// image up.
void* stbRealloc(void* p, size_t size) {
    const size_t old = p ? blockSize(p) : 0;
    if (size > old && size - old > stbBytesLeft) return nullptr;
    auto* block = static_cast<unsigned char*>(
        std::realloc(p ? static_cast<unsigned char*>(p) - kBlockHeader : nullptr, kBlockHeader + size));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    stbBytesLeft = stbBytesLeft + old - size;
    return block + kBlockHeader;
}

void stbFree(void* p) {
    if (!p) return;
    stbBytesLeft += blockSize(p);
    std::free(static_cast<unsigned char*>(p) - kBlockHeader);
}

}  // namespace

}  // namespace lum

// Every block stb_image asks for comes out of the budget (a new one grows from nothing).
#define STBI_MALLOC(size) lum::stbRealloc(nullptr, size)
#define STBI_REALLOC(p, size) lum::stbRealloc(p, size)
#define STBI_FREE(p) lum::stbFree(p)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP  // an icon is a BMP or a PNG file: no other parser is built in
#define STBI_ONLY_PNG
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
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The size of the buffer stb_image gathers a PNG file's image data in (0 for a file that is not a
// PNG), when the file's chunks hold up before stb_image reads them: every chunk up to the closing
// one (length, type, data, check value) lies inside the file, and the image data is there and does
// not begin with an empty chunk. stb_image allocates all that an image data chunk's length claims
// before it reads the chunk, and copies an empty first one into a buffer it has not allocated. The
// buffer is as long as the first chunk (4096 bytes at least) and doubles while the data read so far
// does not fit: less than twice the data.
std::optional<size_t> pngImageDataBuffer(const std::vector<uint8_t>& b) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        return 0;
    constexpr uint32_t kImageData = 0x49444154, kEnd = 0x49454E44;  // "IDAT", "IEND"
    size_t imageData = 0, buffer = 0;
    for (size_t at = sizeof kSignature; at < b.size();) {
        if (b.size() - at < 12) return std::nullopt;
        const uint32_t length = be32(b, at), type = be32(b, at + 4);
        if (length > b.size() - at - 12) return std::nullopt;
        if (type == kEnd) break;
        if (type == kImageData) {
            if (length == 0 && imageData == 0) return std::nullopt;
            imageData += length;
            if (buffer == 0) buffer = std::max<size_t>(length, 4096);
            while (buffer < imageData) buffer *= 2;
        }
        at += 12 + static_cast<size_t>(length);
    }
    if (imageData == 0) return std::nullopt;
    return buffer;
}

// One channel through a bit-field mask, scaled to 0..255.
uint8_t channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    uint32_t max = mask >> shift;
    uint32_t v = (pixel & mask) >> shift;
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

}  // namespace

std::optional<IconImage> decodeBmp(const std::vector<uint8_t>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint32_t dataOffset = le32(b, 10);
    const uint32_t headerSize = le32(b, 14);
    if (headerSize < 40 || headerSize > b.size() - 14) return std::nullopt;
    const int32_t width = static_cast<int32_t>(le32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(le32(b, 22));
    const uint32_t planes = le16(b, 26), bpp = le16(b, 28), compression = le32(b, 30);
    if (planes != 1 || width <= 0 || width > kMaxIconSide || rawHeight == 0 || rawHeight < -kMaxIconSide ||
        rawHeight > kMaxIconSide)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;

    uint32_t rMask = 0x00FF0000, gMask = 0x0000FF00, bMask = 0x000000FF, aMask = 0;
    if (bpp == 24) {
        if (compression != 0) return std::nullopt;
    } else if (bpp == 32) {
        if (compression == 3 || compression == 6) {  // bit fields (6: with an alpha mask)
            // The masks follow a 40-byte header and sit at the same place inside the larger ones.
            const size_t at = 14 + 40;
            if (b.size() < at + 12) return std::nullopt;
            rMask = le32(b, at);
            gMask = le32(b, at + 4);
            bMask = le32(b, at + 8);
            if ((headerSize >= 56 || compression == 6) && b.size() >= at + 16) aMask = le32(b, at + 12);
            if (rMask == 0 || gMask == 0 || bMask == 0) return std::nullopt;
        } else if (compression == 0) {
            aMask = 0xFF000000;  // used only when some pixel has a nonzero alpha byte
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }

    const size_t bytesPer = bpp / 8;
    const size_t stride = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
    if (dataOffset > b.size() || (b.size() - dataOffset) / stride < static_cast<size_t>(height))
        return std::nullopt;

    IconImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const size_t row = dataOffset + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        uint8_t* out = &img.rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const size_t p = row + x * bytesPer;
            if (bpp == 24) {
                out[0] = b[p + 2];
                out[1] = b[p + 1];
                out[2] = b[p];
                out[3] = 255;
            } else {
                uint32_t px = le32(b, p);
                out[0] = channel(px, rMask);
                out[1] = channel(px, gMask);
                out[2] = channel(px, bMask);
                out[3] = aMask ? channel(px, aMask) : 255;
                if (aMask && out[3] != 0) anyAlpha = true;
            }
        }
    }
    // A plain 32-bit file whose fourth bytes are all zero carries no alpha: it is opaque.
    if (bpp == 32 && compression == 0 && !anyAlpha)
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

std::optional<IconImage> decodeImage(const std::vector<uint8_t>& bytes) {
    if (auto img = decodeBmp(bytes)) return img;
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return std::nullopt;
    const auto imageDataBuffer = pngImageDataBuffer(bytes);
    if (!imageDataBuffer) return std::nullopt;
    const StbBudget budget(*imageDataBuffer);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n) || w <= 0 ||
        h <= 0 || w > kMaxIconSide || h > kMaxIconSide)
        return std::nullopt;
    stbi_uc* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) return std::nullopt;
    IconImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    if (w <= 0 || h <= 0) return std::nullopt;
    return img;
}

}  // namespace lum

#include "platform/image.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <span>
#include <string>

#include "support/rig.hpp"

namespace lum {
namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP with the given header size, size, depth and compression; pixel rows are appended by the
// caller at the returned data offset.
std::vector<uint8_t> bmpHeader(int headerSize, int width, int height, int bpp, int compression,
                               std::vector<uint32_t> masks = {}) {
    std::vector<uint8_t> b(14 + headerSize + (headerSize == 40 ? masks.size() * 4 : 0), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, static_cast<uint32_t>(b.size()));
    put32(b, 14, static_cast<uint32_t>(headerSize));
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<uint32_t>(bpp));
    put32(b, 30, static_cast<uint32_t>(compression));
    for (size_t i = 0; i < masks.size(); ++i) put32(b, 14 + 40 + 4 * i, masks[i]);
    return b;
}

void append32be(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    append32be(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    append32be(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// What a PNG file's header says.
struct PngHeader {
    int width = 0, height = 0;
    int depth = 8;
    int colour = 2;  // 0 grey, 2 RGB, 3 palette, 6 RGBA
    bool interlaced = false;
};

// A PNG file: its header, a palette when `palette` holds any colours (RGB triples), `zlibData` in
// image data chunks of `chunkLength` bytes (the last one shorter) and the closing chunk.
std::vector<uint8_t> pngFile(const PngHeader& h, const std::vector<uint8_t>& zlibData,
                             const std::vector<uint8_t>& palette = {}, size_t chunkLength = SIZE_MAX) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    append32be(header, static_cast<uint32_t>(h.width));
    append32be(header, static_cast<uint32_t>(h.height));
    for (int v : {h.depth, h.colour, 0, 0, h.interlaced ? 1 : 0}) header.push_back(static_cast<uint8_t>(v));
    appendChunk(png, "IHDR", header);
    if (!palette.empty()) appendChunk(png, "PLTE", palette);
    for (size_t at = 0; at < zlibData.size(); at += chunkLength) {
        const auto from = zlibData.begin() + static_cast<long>(at);
        appendChunk(png, "IDAT",
                    {from, from + static_cast<long>(std::min(chunkLength, zlibData.size() - at))});
    }
    appendChunk(png, "IEND", {});
    return png;
}

// A PNG of 8-bit RGB pixels, rows taken in turn from `rgb` (which may hold fewer pixels than the
// header claims), its image data in uncompressed deflate blocks.
std::vector<uint8_t> png(int width, int height, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> raw;  // each row: filter type 0, then its pixels
    const size_t stride = static_cast<size_t>(width) * 3;
    for (size_t at = 0; at < rgb.size(); at += stride) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(at),
                   rgb.begin() + static_cast<long>(std::min(at + stride, rgb.size())));
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        for (uint32_t v : {static_cast<uint32_t>(n), static_cast<uint32_t>(~n & 0xFFFF)}) {
            z.push_back(static_cast<uint8_t>(v));
            z.push_back(static_cast<uint8_t>(v >> 8));
        }
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    append32be(z, static_cast<uint32_t>(adler32(1, raw.data(), static_cast<uInt>(raw.size()))));
    return pngFile({.width = width, .height = height}, z);
}

// An image's rows as a PNG file holds them before they are compressed: each row of each pass (the
// seven of Adam7 when interlaced, the whole image else) filter type 0, then its pixels, `pixel`
// giving the bytes of the one at (x, y).
std::vector<uint8_t> pngRows(const PngHeader& h, const std::function<std::vector<uint8_t>(int, int)>& pixel) {
    struct Pass {
        int x, y, dx, dy;
    };
    static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
    std::vector<uint8_t> raw;
    for (const Pass& p : h.interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
        if (p.x >= h.width) continue;  // a pass with no columns has no rows either
        for (int y = p.y; y < h.height; y += p.dy) {
            raw.push_back(0);
            for (int x = p.x; x < h.width; x += p.dx) {
                const auto bytes = pixel(x, y);
                raw.insert(raw.end(), bytes.begin(), bytes.end());
            }
        }
    }
    return raw;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw, int level) {
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> z(size);
    EXPECT_EQ(compress2(z.data(), &size, raw.data(), raw.size(), level), Z_OK);
    z.resize(size);
    return z;
}

// A zlib stream that inflates to `mib` MiB of zero bytes, made at once however large: one MiB of
// zeros deflated to stand alone (flushed in full: nothing after it refers back into it), repeated.
std::vector<uint8_t> zlibOfZeros(int mib) {
    const std::vector<uint8_t> zeros(size_t{1} << 20, 0);
    std::vector<uint8_t> block(compressBound(zeros.size()));
    z_stream s{};  // raw deflate: the stream's header and check value are put around it below
    EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    s.next_in = const_cast<Bytef*>(zeros.data());
    s.avail_in = static_cast<uInt>(zeros.size());
    s.next_out = block.data();
    s.avail_out = static_cast<uInt>(block.size());
    EXPECT_EQ(deflate(&s, Z_FULL_FLUSH), Z_OK);
    EXPECT_EQ(s.avail_in, 0u);
    block.resize(block.size() - s.avail_out);
    deflateEnd(&s);
    std::vector<uint8_t> z = {0x78, 0xDA};
    const uLong blockSum = adler32(1, zeros.data(), static_cast<uInt>(zeros.size()));
    uLong sum = 1;
    for (int i = 0; i < mib; ++i) {
        z.insert(z.end(), block.begin(), block.end());
        sum = adler32_combine(sum, blockSum, static_cast<z_off_t>(zeros.size()));
    }
    for (uint8_t v : {0x03, 0x00}) z.push_back(v);  // a closing block of fixed codes, empty
    append32be(z, static_cast<uint32_t>(sum));
    return z;
}

// Where png() puts its image data chunk: after the signature and the 25-byte header chunk.
constexpr size_t kPngImageData = 8 + 25;

// `file` with a chunk of `type` and `data` put in at byte `at` (a chunk boundary).
std::vector<uint8_t> withChunk(std::vector<uint8_t> file, size_t at, const char* type,
                               const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk;
    appendChunk(chunk, type, data);
    file.insert(file.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
    return file;
}

// The process's peak virtual size in KiB.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// What `work` (decoding `bytes`) costs a process that does nothing else (a child, whose peak starts at its
// size when it is forked): the MiB it adds to the peak virtual size (255 for 255 or more, -1 when
// the child does not end well) and the CPU seconds it takes.
struct DecodingCost {
    int peakMiB = -1;
    double cpuSeconds = 0;
};
DecodingCost costOf(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        const long before = peakKiB();
        work();
        _exit(static_cast<int>(std::clamp((peakKiB() - before) / 1024, 0L, 255L)));
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return {};
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {WEXITSTATUS(status), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}
DecodingCost decodingCost(const std::vector<uint8_t>& bytes) {
    return costOf([&] { (void)decodeImage(bytes); });
}
int decodingPeakMiB(const std::vector<uint8_t>& bytes) {
    return decodingCost(bytes).peakMiB;
}

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> px(const IconImage& img, int x, int y) {
    auto at = img.rgba.begin() + (static_cast<long>(y) * img.width + x) * 4;
    return {at, at + 4};
}

TEST(Image, Bmp24BottomUpWithRowPadding) {
    auto b = bmpHeader(40, 2, 2, 24, 0);
    // Bottom row first: blue, green; then the top row: red, white. Each row padded to 8 bytes.
    for (uint8_t v : {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0}) b.push_back(v);
    auto img = decodeImage(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(img->height, 2);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(px(*img, 1, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(px(*img, 0, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(px(*img, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST(Image, Bmp32PlainIsOpaqueUnlessItCarriesAlpha) {
    auto b = bmpHeader(40, 1, -2, 32, 0);  // top-down
    for (uint8_t v : {10, 20, 30, 0, 40, 50, 60, 0}) b.push_back(v);
    auto img = decodeBmp(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{30, 20, 10, 255}));
    EXPECT_EQ(px(*img, 0, 1), (std::vector<uint8_t>{60, 50, 40, 255}));
    b[b.size() - 1] = 128;  // one pixel with alpha: the fourth bytes are alpha
    img = decodeBmp(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0)[3], 0);
    EXPECT_EQ(px(*img, 0, 1)[3], 128);
}

TEST(Image, Bmp32BitFieldsInALargeHeader) {
    auto b = bmpHeader(124, 1, 1, 32, 3);
    put32(b, 54, 0x000000FF);  // red in the lowest byte
    put32(b, 58, 0x0000FF00);
    put32(b, 62, 0x00FF0000);
    put32(b, 66, 0xFF000000);
    for (uint8_t v : {1, 2, 3, 4}) b.push_back(v);
    auto img = decodeBmp(b);
    ASSERT_TRUE(img);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(Image, RefusesWhatItCannotRead) {
    auto good = bmpHeader(40, 2, 2, 24, 0);
    good.resize(good.size() + 16, 0);
    ASSERT_TRUE(decodeBmp(good));
    auto cut = good;
    cut.pop_back();
    EXPECT_FALSE(decodeBmp(cut));
    auto wide = good;
    put32(wide, 18, 100000);
    EXPECT_FALSE(decodeBmp(wide));
    auto zero = good;
    put32(zero, 22, 0);
    EXPECT_FALSE(decodeBmp(zero));
    auto rle = good;
    put32(rle, 30, 1);
    EXPECT_FALSE(decodeBmp(rle));
    auto farData = good;
    put32(farData, 10, 0xFFFFFFF0u);
    EXPECT_FALSE(decodeBmp(farData));
    auto hugeHeader = good;
    put32(hugeHeader, 14, 0xFFFFFFF0u);
    EXPECT_FALSE(decodeBmp(hugeHeader));
    EXPECT_FALSE(decodeImage({}));
    EXPECT_FALSE(decodeImage({'B', 'M'}));
    EXPECT_FALSE(decodeImage(std::vector<uint8_t>(100, 0xAB)));
}

// A BMP file of 3 x 2 pixels in any depth, its rows padded to four bytes: `pixel` gives the value
// of the one at (x, y) (a palette index, a 16- or 32-bit word, or 0xRRGGBB for 24 bits), `palette`
// its colours (RGB triples). Rows from the bottom unless `topDown`; the 12-byte header when `core`.
std::vector<uint8_t> bmpFile(int bpp, bool topDown, const std::function<uint32_t(int, int)>& pixel,
                             const std::vector<uint8_t>& palette = {}, bool core = false) {
    constexpr int kWidth = 3, kHeight = 2;
    std::vector<uint8_t> b;
    if (core) {
        b.assign(14 + 12, 0);
        b[0] = 'B';
        b[1] = 'M';
        put32(b, 14, 12);
        put16(b, 18, kWidth);
        put16(b, 20, kHeight);
        put16(b, 22, 1);
        put16(b, 24, static_cast<uint32_t>(bpp));
    } else {
        b = bmpHeader(40, kWidth, topDown ? -kHeight : kHeight, bpp, 0);
        put32(b, 46, static_cast<uint32_t>(palette.size() / 3));
    }
    for (size_t i = 0; i < palette.size(); i += 3) {
        b.insert(b.end(), {palette[i + 2], palette[i + 1], palette[i]});
        if (!core) b.push_back(0);
    }
    put32(b, 10, static_cast<uint32_t>(b.size()));
    for (int row = 0; row < kHeight; ++row) {
        const int y = topDown ? row : kHeight - 1 - row;
        std::vector<uint8_t> bytes((kWidth * bpp + 31) / 32 * 4, 0);
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t v = pixel(x, y);
            const size_t bit = static_cast<size_t>(x) * bpp;
            if (bpp < 8)
                bytes[bit / 8] |= static_cast<uint8_t>(v << (8 - bpp - bit % 8));
            else
                for (int i = 0; i < bpp / 8; ++i) bytes[bit / 8 + i] = static_cast<uint8_t>(v >> (8 * i));
        }
        b.insert(b.end(), bytes.begin(), bytes.end());
    }
    return b;
}

// Every uncompressed depth shows, with its rows from the bottom or from the top: the palette
// depths and 24 and 32 bits through the own reader, 16 bits through stb_image.
TEST(Image, BmpOfEveryDepthFromTheBottomAndFromTheTop) {
    const auto colour = [](uint32_t i) {  // palette colour i
        return std::vector<uint8_t>{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i),
                                    static_cast<uint8_t>(i ^ 0x5A)};
    };
    const auto paletteOf = [&](int count) {
        std::vector<uint8_t> palette;
        for (int i = 0; i < count; ++i) {
            const auto c = colour(static_cast<uint32_t>(i));
            palette.insert(palette.end(), c.begin(), c.end());
        }
        return palette;
    };
    const auto opaque = [](std::vector<uint8_t> rgb) {
        rgb.push_back(255);
        return rgb;
    };
    using Pixel = std::function<uint32_t(int, int)>;
    using Colour = std::function<std::vector<uint8_t>(int, int)>;
    const Pixel index1 = [](int x, int y) { return static_cast<uint32_t>((x + y) % 2); };
    const Pixel index4 = [](int x, int y) { return static_cast<uint32_t>(x * 5 + y * 3); };
    const Pixel index8 = [](int x, int y) { return static_cast<uint32_t>(x * 30 + y * 13 + 1); };
    const auto throughPalette = [&](const Pixel& index) {
        return Colour([&, index](int x, int y) { return opaque(colour(index(x, y))); });
    };
    // 16 bits: five each for red, green and blue, at their ends so that every reader agrees.
    const Pixel word16 = [](int x, int y) {
        return (x == 0 ? 0x7C00u : 0) | (x == 1 ? 0x03E0u : 0) | (y == 1 ? 0x001Fu : 0);
    };
    const Colour colour16 = [](int x, int y) {
        return std::vector<uint8_t>{static_cast<uint8_t>(x == 0 ? 255 : 0),
                                    static_cast<uint8_t>(x == 1 ? 255 : 0),
                                    static_cast<uint8_t>(y == 1 ? 255 : 0), 255};
    };
    const Colour rgb = [](int x, int y) {
        return std::vector<uint8_t>{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 90),
                                    static_cast<uint8_t>(x + y + 7), 255};
    };
    const Pixel word24 = [&](int x, int y) {
        const auto c = rgb(x, y);
        return uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
    };
    struct Case {
        const char* name;
        int bpp;
        Pixel pixel;
        Colour expected;
        std::vector<uint8_t> palette = {};
        bool core = false;
        bool ownReader = true;
    };
    const Case cases[] = {
        {"1 bit", 1, index1, throughPalette(index1), paletteOf(2)},
        {"4 bits", 4, index4, throughPalette(index4), paletteOf(16)},
        {"8 bits", 8, index8, throughPalette(index8), paletteOf(100)},
        {"8 bits, 12-byte header", 8, index8, throughPalette(index8), paletteOf(256), true},
        {"16 bits", 16, word16, colour16, {}, false, false},
        {"24 bits", 24, word24, rgb},
        {"32 bits", 32, word24, rgb},
    };
    for (const Case& c : cases)
        for (bool topDown : {false, true}) {
            if (c.core && topDown) continue;  // the 12-byte header's height has no sign
            const std::string name = std::string(c.name) + (topDown ? ", from the top" : ", from the bottom");
            const auto file = bmpFile(c.bpp, topDown, c.pixel, c.palette, c.core);
            EXPECT_EQ(decodeBmp(file).has_value(), c.ownReader) << name;
            const auto img = decodeImage(file);
            ASSERT_TRUE(img) << name;
            ASSERT_EQ(img->width, 3) << name;
            ASSERT_EQ(img->height, 2) << name;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(px(*img, x, y), c.expected(x, y)) << name << " at " << x << ", " << y;
        }
}

// A palette file is refused, by every reader, when its pixel data starts past its end or right after
// its header (no colour at all) or its rows are cut short.
TEST(Image, RefusesAPaletteBmpWithoutItsPaletteOrItsPixels) {
    const auto good =
        bmpFile(8, false, [](int x, int) { return static_cast<uint32_t>(x % 2); }, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(decodeImage(good));
    auto farData = good;
    put32(farData, 10, 0xFFFFFFF0u);
    auto noPalette = good;
    put32(noPalette, 10, 14 + 40);
    auto cut = good;
    cut.pop_back();
    for (const auto& [name, file] :
         {std::pair{"data past the end", farData}, {"no palette", noPalette}, {"cut", cut}})
        EXPECT_FALSE(decodeImage(file)) << name;
}

// A palette index past the colours a file holds shows opaque black, the same at every reading: an
// 8-bit BMP and an 8-bit PNG with two colours, red and green, and indices 0, 1, 200, 201, 250, 255.
TEST(Image, APaletteIndexPastThePaletteIsBlack) {
    const std::vector<uint8_t> indices = {0, 1, 200, 201, 250, 255};
    const std::vector<uint8_t> redGreen = {255, 0, 0, 0, 255, 0};
    auto bmp = bmpHeader(40, 6, 1, 8, 0);
    put32(bmp, 46, 2);
    bmp.insert(bmp.end(), {0, 0, 255, 0, 0, 255, 0, 0});
    put32(bmp, 10, static_cast<uint32_t>(bmp.size()));
    bmp.insert(bmp.end(), indices.begin(), indices.end());
    bmp.insert(bmp.end(), {0, 0});
    const PngHeader header = {6, 1, 8, 3};
    const auto png = pngFile(
        header, deflated(pngRows(header, [&](int x, int) { return std::vector<uint8_t>{indices[x]}; }), 9),
        redGreen);
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255,
                                           0,   0, 0, 255, 0, 0,   0, 255, 0, 0, 0, 255};
    for (const auto& [name, file] : {std::pair{"BMP", bmp}, {"PNG", png}})
        for (int reading = 0; reading < 3; ++reading) {
            const auto img = decodeImage(file);
            ASSERT_TRUE(img) << name;
            EXPECT_EQ(img->rgba, expected) << name << ", reading " << reading;
        }
}

TEST(Image, PngOfRgbPixels) {
    const auto img = decodeImage(png(2, 1, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(px(*img, 0, 0), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(px(*img, 1, 0), (std::vector<uint8_t>{4, 5, 6, 255}));
}

// Only BMP and PNG files are read: other formats are refused as unreadable, with no parser of
// theirs run (a PPM header with a 13-digit width must not overflow anything).
TEST(Image, OnlyBmpAndPngAreRead) {
    const std::string pixels(6, '\x40');
    for (const std::string& other :
         {"P6\n2 1\n255\n" + pixels, "P6\n1234567890123 1\n255\n" + pixels,
          "P6\n1 1234567890123\n255\n" + pixels, "P5\n2 1\n255\n" + pixels, "GIF89a\x02\x00\x01\x00" + pixels,
          "\xFF\xD8\xFF\xE0" + pixels, "8BPS" + pixels + pixels, "#?RADIANCE\n" + pixels})
        EXPECT_FALSE(decodeImage(bytesOf(other))) << other;
}

// An icon larger than a window needs is refused before it is decoded, whatever reads it: a damaged
// header that claims 6168 x 6168 pixels costs no time and no memory.
TEST(Image, RefusesAnIconLargerThanAWindowNeeds) {
    auto bmp = [](int side) {
        auto b = bmpHeader(40, side, side, 24, 0);
        b.resize(b.size() + static_cast<size_t>(side) * ((side * 3 + 3) / 4 * 4), 0);
        return b;
    };
    EXPECT_TRUE(decodeImage(bmp(kMaxIconSide)));
    EXPECT_FALSE(decodeImage(bmp(kMaxIconSide + 1)));
    const std::vector<uint8_t> row(static_cast<size_t>(kMaxIconSide + 1) * 3, 0x40);
    EXPECT_TRUE(decodeImage(png(kMaxIconSide, 1, {row.begin(), row.end() - 3})));
    EXPECT_FALSE(decodeImage(png(kMaxIconSide + 1, 1, row)));
    // A palette BMP header and a PNG header that claim a huge picture over a few bytes.
    auto claimsHuge = bmpHeader(40, 6168, 6168, 8, 0);
    put32(claimsHuge, 46, 2);
    claimsHuge.resize(84, 0);
    put32(claimsHuge, 10, 62);
    EXPECT_FALSE(decodeImage(claimsHuge));
    EXPECT_FALSE(decodeImage(png(6168, 6168, std::vector<uint8_t>(60, 0x40))));
}

// A PNG file whose chunks do not hold up is refused: image data that is only an empty chunk, a
// chunk that claims more than the file holds (read no further, however much it claims), a file cut
// inside a chunk's header, and a critical chunk (header, palette, image data) that fails its check
// value. Empty image data chunks before and after the data, a chunk of another kind and one of
// another kind that fails its check value are read past.
TEST(Image, RefusesAPngWhoseChunksDoNotHoldUp) {
    const auto good = png(2, 1, {1, 2, 3, 4, 5, 6});
    const std::vector<uint8_t> emptyImageData = {
        // 1 x 1 grey, one image data chunk of no bytes
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x3a,
        0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x35, 0xaf, 0x06, 0x1e,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    auto claimsMore = good;  // its image data's length says 0x2500000E = 620,757,006 bytes (18 before)
    claimsMore[kPngImageData] = 0x25;
    claimsMore[kPngImageData + 3] = 0x0E;
    auto cutHeader = good;
    cutHeader.resize(good.size() - 12 + 6);  // the file ends inside the last chunk's header
    const auto failsCheck = [](std::vector<uint8_t> file, size_t chunk) {
        const size_t length = size_t{file[chunk + 2]} << 8 | file[chunk + 3];
        file[chunk + 8 + length + 3] ^= 1;  // the last byte of the check value
        return file;
    };
    const PngHeader paletteHeader = {2, 1, 8, 3};
    const auto paletteFile = pngFile(paletteHeader, deflated({0, 0, 1}, 9), {1, 2, 3, 4, 5, 6});
    for (const auto& [name, file] :
         {std::pair{"empty image data", emptyImageData},
          {"image data past the end", claimsMore},
          {"a chunk header cut", cutHeader},
          {"the header fails its check value", failsCheck(good, 8)},
          {"the image data fails its check value", failsCheck(good, kPngImageData)},
          {"the palette fails its check value", failsCheck(paletteFile, kPngImageData)}}) {
        EXPECT_FALSE(decodeImage(file)) << name;
        const int grown = decodingPeakMiB(file);
        EXPECT_TRUE(grown >= 0 && grown <= 4) << name << ": " << grown << " MiB";
    }
    ASSERT_TRUE(decodeImage(paletteFile));
    const std::vector<uint8_t> time = {0x07, 0xEA, 12, 13, 15, 17, 11};
    for (const auto& [name, file] :
         {std::pair{"an empty image data chunk first", withChunk(good, kPngImageData, "IDAT", {})},
          {"an empty image data chunk last, a time chunk first",
           withChunk(withChunk(good, good.size() - 12, "IDAT", {}), kPngImageData, "tIME", time)},
          {"a time chunk that fails its check value",
           failsCheck(withChunk(good, kPngImageData, "tIME", time), kPngImageData)}}) {
        const auto img = decodeImage(file);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(px(*img, 1, 0), (std::vector<uint8_t>{4, 5, 6, 255})) << name;
    }
    const int grown = decodingPeakMiB(good);
    EXPECT_TRUE(grown >= 0 && grown <= 4) << grown << " MiB";
}

// The largest PNG icons decode in every form, each with little memory spent: among them the one
// that needs the most while it is read (four 16-bit channels, interlaced), also stored uncompressed
// in small chunks. The pixels checked lie in each of the seven interlace passes.
TEST(Image, DecodesTheLargestPngIconsInEveryForm) {
    const auto rgba = [](int x, int y) {
        return std::vector<uint8_t>{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                    static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(3 * x + y)};
    };
    const auto rgba16 = [&](int x, int y) {  // each channel's high byte as above, its low byte other
        std::vector<uint8_t> out;
        for (uint8_t v : rgba(x, y)) out.insert(out.end(), {v, static_cast<uint8_t>(~v)});
        return out;
    };
    const auto grey = [](int x, int y) { return static_cast<uint8_t>(x + 2 * y); };
    std::vector<uint8_t> palette;  // colour i: i, 255 - i, i / 2
    for (int i = 0; i < 256; ++i)
        palette.insert(palette.end(),
                       {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)});
    const auto opaque = [](uint8_t r, uint8_t g, uint8_t b) { return std::vector<uint8_t>{r, g, b, 255}; };

    using Pixel = std::function<std::vector<uint8_t>(int, int)>;
    struct Case {
        const char* name;
        PngHeader header;
        Pixel pixel, expected;
        std::vector<uint8_t> palette = {};
        int level = Z_BEST_COMPRESSION;
        size_t chunkLength = SIZE_MAX;
    };
    const Case cases[] = {
        {"8-bit RGBA", {kMaxIconSide, kMaxIconSide, 8, 6}, rgba, rgba},
        {"16-bit RGBA", {kMaxIconSide, kMaxIconSide, 16, 6}, rgba16, rgba},
        {"16-bit RGBA, interlaced", {kMaxIconSide, kMaxIconSide, 16, 6, true}, rgba16, rgba},
        {"16-bit RGBA, interlaced, uncompressed in chunks of 4097 bytes",
         {kMaxIconSide, kMaxIconSide, 16, 6, true},
         rgba16,
         rgba,
         {},
         Z_NO_COMPRESSION,
         4097},
        {"palette",
         {kMaxIconSide, kMaxIconSide, 8, 3},
         [&](int x, int y) { return std::vector<uint8_t>{grey(x, y)}; },
         [&](int x, int y) {
             const uint8_t i = grey(x, y);
             return opaque(i, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2));
         },
         palette},
        {"grey",
         {kMaxIconSide, kMaxIconSide, 8, 0},
         [&](int x, int y) { return std::vector<uint8_t>{grey(x, y)}; },
         [&](int x, int y) { return opaque(grey(x, y), grey(x, y), grey(x, y)); }},
    };
    for (const Case& c : cases) {
        const auto file =
            pngFile(c.header, deflated(pngRows(c.header, c.pixel), c.level), c.palette, c.chunkLength);
        const auto img = decodeImage(file);
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(img->width, kMaxIconSide) << c.name;
        EXPECT_EQ(img->height, kMaxIconSide) << c.name;
        for (const auto& [x, y] :
             {std::pair{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}, {200, 100}, {255, 255}})
            EXPECT_EQ(px(*img, x, y), c.expected(x, y)) << c.name << " at " << x << ", " << y;
        const int grown = decodingPeakMiB(file);
        EXPECT_TRUE(grown >= 0 && grown <= 4) << c.name << ": " << grown << " MiB";
    }
}

// A PNG file costs about what its image needs, whatever its chunks hold: image data that runs on
// far beyond the last row (4 MiB that inflates to 4 GiB of zeros under a 1 x 1 header, 1 MiB that
// inflates to 1 GiB under the largest icon's, the one that needs the most: four 16-bit channels,
// interlaced; 64 MiB stored under a 1 x 1 header) is not inflated past that row, and a text chunk
// of 8 MiB is skipped unread. Inflating 1 GiB takes zlib seconds of CPU; each of these, a tenth of
// a second or less, up to half a second on a busy machine. The images show from their rows (zeros:
// black, clear for RGBA).
TEST(Image, APngCostsWhatItsImageNeedsWhateverItsChunksHold) {
    const PngHeader largest = {kMaxIconSide, kMaxIconSide, 16, 6, true};
    const auto valid =
        pngFile(largest, deflated(pngRows(largest, [](int, int) { return std::vector<uint8_t>(8, 0); }), 9));
    auto withText = valid;
    std::vector<uint8_t> text(size_t{8} << 20, 'x');
    std::copy_n("Comment", 8, text.begin());
    withText = withChunk(withText, kPngImageData, "tEXt", text);
    // 64 MiB of zeros in stored deflate blocks.
    const auto stored64 = deflated(std::vector<uint8_t>(size_t{64} << 20, 0), Z_NO_COMPRESSION);
    const auto gib = zlibOfZeros(1024);
    const auto fourGib = zlibOfZeros(4096);
    for (const auto& [name, file, side] :
         {std::tuple{"valid, 256 x 256 16-bit RGBA interlaced", valid, kMaxIconSide},
          {"the same with an 8 MiB text chunk", withText, kMaxIconSide},
          {"1 x 1 grey, 4 GiB", pngFile({1, 1, 8, 0}, fourGib), 1},
          {"256 x 256 16-bit RGBA, 1 GiB", pngFile({kMaxIconSide, kMaxIconSide, 16, 6}, gib), kMaxIconSide},
          {"256 x 256 16-bit RGBA interlaced, 1 GiB", pngFile(largest, gib), kMaxIconSide},
          {"1 x 1 grey, 64 MiB of image data", pngFile({1, 1, 8, 0}, stored64), 1}}) {
        const auto img = decodeImage(file);
        EXPECT_TRUE(img) << name;
        if (img) {
            EXPECT_EQ(img->width, side) << name;
            EXPECT_EQ(px(*img, side - 1, side - 1),
                      (std::vector<uint8_t>{0, 0, 0, side == 1 ? uint8_t{255} : uint8_t{0}}))
                << name;
        }
        const auto cost = decodingCost(file);
        EXPECT_TRUE(cost.peakMiB >= 0 && cost.peakMiB <= 4) << name << ": " << cost.peakMiB << " MiB";
        EXPECT_LT(cost.cpuSeconds, 2.0) << name;
    }
}

// An icon file far larger than any icon is refused unread, however valid its start: a 1 x 1 bitmap
// lengthened with a hole to 64 MiB costs nothing. At the bound itself it is still read.
TEST(Image, AnIconFileFarLargerThanAnyIconIsNotRead) {
    test::ModuleFolder folder;
    test::ProgramRig rig;
    for (const auto& [size, read] :
         {std::pair{kMaxIconFileBytes, true}, {kMaxIconFileBytes + 1, false}, {uintmax_t{64} << 20, false}}) {
        std::filesystem::resize_file("icons/lum.bmp", size);
        EXPECT_EQ(rig.rt.loadImage("icons\\lum.bmp") != -1, read) << size;
        if (!read) {
            const auto cost = costOf([&] { (void)rig.rt.loadImage("icons\\lum.bmp"); });
            EXPECT_TRUE(cost.peakMiB >= 0 && cost.peakMiB <= 1) << size << ": " << cost.peakMiB << " MiB";
        }
    }
}

}  // namespace
}  // namespace lum

// Decoding the window icon images: the program's own reader for uncompressed BMP files of 1, 4, 8,
// 24 and 32 bits, stb_image, built with its BMP reader only, for the other BMP files (16 bits among
// them), and libpng for PNG files.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.hpp"

namespace lum {

// The largest width and height of an icon image that is read: a window icon needs no more.
inline constexpr int kMaxIconSide = 256;
// The largest icon file that is read at all, far above what the largest icon takes in any form.
inline constexpr uintmax_t kMaxIconFileBytes = uintmax_t{16} << 20;

// 32-bit RGBA, rows from the top; nullopt when the bytes are not an image this build can read
// (a PNG file whose critical chunks fail their check values or whose image data falls short among
// them), or claim a width or height above kMaxIconSide (refused before any pixel is decoded).
std::optional<IconImage> decodeImage(const std::vector<uint8_t>& bytes);

// The BMP reader alone (uncompressed 1, 4, 8, 24 and 32 bits, bit fields for 32 bits; a palette
// index past the file's palette is opaque black); nullopt for anything else.
std::optional<IconImage> decodeBmp(const std::vector<uint8_t>& bytes);

}  // namespace lum

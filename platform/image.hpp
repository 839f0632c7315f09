// Decoding the window icon images: the program's own reader for uncompressed 24- and 32-bit BMP
// files, and stb_image, built with its BMP and PNG readers only, for the other BMP and PNG files.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.hpp"

namespace lum {

// The largest width and height of an icon image that is read: a window icon needs no more.
inline constexpr int kMaxIconSide = 256;

// 32-bit RGBA, rows from the top; nullopt when the bytes are not an image this build can read,
// claim a width or height above kMaxIconSide (refused before any pixel is decoded), or are a PNG
// file with a chunk that runs past its end or image data that is missing or begins with an empty
// chunk (refused before its image data is read), or whose image data inflates beyond what the
// largest icon needs (refused once stb_image would need more memory than that).
std::optional<IconImage> decodeImage(const std::vector<uint8_t>& bytes);

// The BMP reader alone (uncompressed 24/32-bit, bit fields for 32-bit); nullopt for anything else.
std::optional<IconImage> decodeBmp(const std::vector<uint8_t>& bytes);

}  // namespace lum

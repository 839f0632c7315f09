// The program's fixed texts: its name, version and maker.
#pragma once

#include <string_view>

namespace lum {

inline constexpr std::string_view kProductName = "Lumivar";
inline constexpr std::string_view kVersion = "4.3";
inline constexpr std::string_view kCopyrightYears = "2026";
inline constexpr std::string_view kMakerName = "Lumivar Developers";

}  // namespace lum

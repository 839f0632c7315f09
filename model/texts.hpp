// The program's fixed texts, shared by the modules that show or write them: its name, version,
// copyright years and maker, the copyright notices, the version line and the block-letter banner
// that opens both reports. Code page 437 has no copyright sign, so the notices write "(C)".
#pragma once

#include <array>
#include <string_view>

namespace lum {

inline constexpr std::string_view kProductName = "Lumivar";
inline constexpr std::string_view kVersion = "4.3";
inline constexpr std::string_view kCopyrightYears = "2026";  // CDATE$
inline constexpr std::string_view kMakerName = "Lumivar Developers";

// The copyright notice: the copyright sign, the years and the maker's name (the chart
// introduction page, the report screen's first row and the reports' "Compiled on" line).
inline constexpr std::string_view kCopyrightNotice = "(C) 2026 Lumivar Developers";
// The chart page's notice in row 1, columns 51 to 79.
inline constexpr std::string_view kChartPageNotice = "(C) 2026, Lumivar Developers.";
// The reports' version and copyright line: "Version 4.3" in columns 9-19 and from column 44 the
// notice with the word "by".
inline constexpr std::string_view kVersionLine =
    "        Version 4.3                        (C) 2026 by Lumivar Developers";

// The block-letter banner: eight lines of 79 characters spelling the product name in large
// letters, each drawn with its own letter.
inline constexpr std::array<std::string_view, 8> kBanner = {
    "LL         UU    UU   MM      MM   IIIIII   VV      VV       AA       RRRRRRR  ",
    "LL         UU    UU   MMM    MMM     II     VV      VV      AAAA      RR    RR ",
    "LL         UU    UU   MMMM  MMMM     II     VV      VV     AA  AA     RR    RR ",
    "LL         UU    UU   MM MMMM MM     II      VV    VV     AA    AA    RRRRRRR  ",
    "LL         UU    UU   MM  MM  MM     II      VV    VV    AAAAAAAAAA   RR  RR   ",
    "LL         UU    UU   MM      MM     II       VV  VV     AA      AA   RR   RR  ",
    "LLLLLLLL    UUUUUU    MM      MM     II        VVVV      AA      AA   RR    RR ",
    "LLLLLLLL     UUUU     MM      MM   IIIIII       VV       AA      AA   RR     RR",
};

// The legend of the chart symbols: the three cycles' marks and the critical-day star, as the chart
// page, the report screen and the report file explain them.
inline constexpr std::array<std::string_view, 4> kLegendTexts = {
    "Physical Cycle (23 day)",
    "Sensitivity (emotional) Cycle (28 day)",
    "Cognitive (intellectual) Cycle (33 day)",
    "Critical day.  Most accidents MAY occur.",
};

static_assert(kChartPageNotice.size() == 29);
static_assert(kBanner[0].size() == 79 && kBanner[7].size() == 79);
static_assert(kVersionLine.size() == 73);
static_assert(kVersionLine.substr(8, 11) == "Version 4.3");
static_assert(kVersionLine.substr(43) == "(C) 2026 by Lumivar Developers");

}  // namespace lum

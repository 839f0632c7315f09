// The program's fixed texts, shared by the modules that show or write them: its name, version,
// copyright years and maker, the copyright notices, the version line and the block-letter banner
// that opens both reports. Code page 437 has no copyright sign, so the notices write "(C)".
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace lum {

inline constexpr std::string_view kProductName = "Lumivar";
inline constexpr std::string_view kVersion = "4.3";
inline constexpr std::string_view kCopyrightYears = "2026";  // CDATE$
inline constexpr std::string_view kMakerName = "Lumivar Developers";

// A text of at most 80 characters put together at compile time from the constants above, so
// that the lines built from them change with them. Going past 80 characters, or padding to a
// width already passed, stops the compilation.
class JoinedText {
public:
    // This text followed by `piece`.
    constexpr JoinedText operator+(std::string_view piece) const {
        JoinedText t = *this;
        for (char c : piece) t.chars_.at(t.size_++) = c;
        return t;
    }
    // This text with blanks up to `width` characters (it must not be longer already).
    constexpr JoinedText paddedTo(size_t width) const {
        JoinedText t = *this;
        if (t.size_ > width) throw std::length_error("the text is already longer");
        while (t.size_ < width) t.chars_.at(t.size_++) = ' ';
        return t;
    }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char, 80> chars_{};
    size_t size_ = 0;
};

// The copyright sign as the notices write it.
inline constexpr std::string_view kCopyrightSign = "(C)";

// The copyright notice: the copyright sign, the years and the maker's name, one blank apart (the
// chart introduction page, the report screen's first row and the reports' "Compiled on" line).
inline constexpr JoinedText kCopyrightNoticeText =
    JoinedText{} + kCopyrightSign + " " + kCopyrightYears + " " + kMakerName;
inline constexpr std::string_view kCopyrightNotice = kCopyrightNoticeText.view();
// The chart page's notice in row 1 from column 51: a comma after the years, a full stop at the end.
inline constexpr JoinedText kChartPageNoticeText =
    JoinedText{} + kCopyrightSign + " " + kCopyrightYears + ", " + kMakerName + ".";
inline constexpr std::string_view kChartPageNotice = kChartPageNoticeText.view();
// The reports' version and copyright line: "Version " and the version from column 9, and from
// column 44 the copyright notice with the word "by" before the maker's name.
inline constexpr size_t kVersionLineNoticeColumn = 44;
inline constexpr JoinedText kVersionLineText =
    (JoinedText{}.paddedTo(8) + "Version " + kVersion).paddedTo(kVersionLineNoticeColumn - 1) +
    kCopyrightSign + " " + kCopyrightYears + " by " + kMakerName;
inline constexpr std::string_view kVersionLine = kVersionLineText.view();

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

// The chart page's notice fits row 1 from column 51 to 79; the banner's lines are 79 wide.
static_assert(kChartPageNotice.size() <= 29);
static_assert(kBanner[0].size() == 79 && kBanner[7].size() == 79);

}  // namespace lum

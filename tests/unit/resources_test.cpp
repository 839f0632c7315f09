// The resource sources and what the build makes of them: the source formats and their error
// reports, the built screen images (header, size, the cells the program writes over), the window
// icons and the help pages.
//
// With LUM_RESOURCE_OUTPUT_DIR defined the built files under that folder are checked; without it
// the screen images and icons are compiled from resources/ in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/resource_formats.hpp"

namespace lum::res {
namespace {

namespace fs = std::filesystem;

// The resources folder under the source tree, read whenever no built output is given.
const fs::path kSourceDir = fs::path(LUM_SOURCE_DIR) / "resources";
#ifdef LUM_RESOURCE_OUTPUT_DIR
// When kHaveBuilt is true, the helpers below read the built files; otherwise they compile the same
// sources in memory, so each check runs in both setups.
const fs::path kBuiltDir = fs::path(LUM_RESOURCE_OUTPUT_DIR);
constexpr bool kHaveBuilt = true;
#else
// Empty and only reached behind kHaveBuilt, which is false in this branch.
const fs::path kBuiltDir;
constexpr bool kHaveBuilt = false;
#endif

// Binary mode keeps CR bytes and every byte value as they are. A file that cannot be opened fails
// the expectation and yields an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A built .bsv file and a compiled .txt source are expected to give the same byte layout, header
// included.
std::vector<uint8_t> screenImage(const std::string& name) {
    if (kHaveBuilt) return bytesOf(readFile(kBuiltDir / "overlays" / (name + ".bsv")));
    return compileScreen(readFile(kSourceDir / "overlays" / (name + ".txt")));
}

std::vector<uint8_t> iconFile(const std::string& name) {
    if (kHaveBuilt) return bytesOf(readFile(kBuiltDir / "icons" / (name + ".bmp")));
    return compileIcon(readFile(kSourceDir / "icons" / (name + ".txt")));
}

// A help page as the program's folder has it: built, or assembled here from its source.
std::string helpPage(const std::string& page) {
    if (kHaveBuilt) return readFile(kBuiltDir / "help_files" / page);
    return assembleHelpPage(readFile(kSourceDir / "help_files" / "page.html.in"),
                            readFile(kSourceDir / "help_files" / "pages" / page), page);
}

// Character byte of a cell of a screen-image file; rows and columns count from 1.
uint8_t charAt(const std::vector<uint8_t>& image, int row, int col) {
    // Each cell takes two bytes, character then attribute, stored row by row after kScreenHeader
    // bytes. With 80 columns, row 2, column 1 is cell 80, at byte 160 past the header. at() throws
    // for a cell outside the image.
    return image.at(kScreenHeader + static_cast<size_t>((row - 1) * kScreenCols + (col - 1)) * 2);
}

// The attribute byte is the one right after the cell's character byte.
uint8_t attrAt(const std::vector<uint8_t>& image, int row, int col) {
    return image.at(kScreenHeader + static_cast<size_t>((row - 1) * kScreenCols + (col - 1)) * 2 + 1);
}

// NUL, space and 0xFF all print as blank; 0xFF maps to U+00A0, the no-break space.
bool blank(uint8_t ch) {
    return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

// One text row of a screen image as UTF-8.
std::string rowText(const std::vector<uint8_t>& image, int row) {
    std::string out;
    // Each byte goes through cp437ToUnicode and is appended as UTF-8, so the screens can be
    // searched with ordinary string literals such as "Press any key".
    for (int c = 1; c <= kScreenCols; ++c) appendUtf8(out, cp437ToUnicode(charAt(image, row, c)));
    return out;
}

std::string wholeText(const std::vector<uint8_t>& image) {
    std::string out;
    // The newline after each row keeps a phrase from matching across the end of one row and the
    // start of the next.
    for (int r = 1; r <= kScreenRows; ++r) out += rowText(image, r) + "\n";
    return out;
}

// ---------------------------------------------------------------------------------------------
// Code page 437

TEST(ResourcesCp437, EveryByteButNulMapsBackToItself) {
    // Byte 0 is left out because code point 0 has no byte.
    for (int b = 1; b < 256; ++b) {
        const auto back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(b)));
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, b) << "byte " << b;
    }
}

TEST(ResourcesCp437, CharactersOfTheScreens) {
    const struct {
        char32_t cp;
        int byte;
    } cases[] = {
        // clang-format off
        {U'☺', 0x01}, {U'☻', 0x02}, {U'♥', 0x03}, {U'↓', 0x19}, {U'→', 0x1A}, {U' ', 0x20},
        {U'~', 0x7E}, {U'é', 0x82}, {U'½', 0xAB}, {U'░', 0xB0}, {U'▒', 0xB1}, {U'▓', 0xB2},
        {U'│', 0xB3}, {U'║', 0xBA}, {U'╗', 0xBB}, {U'╝', 0xBC}, {U'┐', 0xBF}, {U'└', 0xC0},
        {U'─', 0xC4}, {U'╚', 0xC8}, {U'╔', 0xC9}, {U'═', 0xCD}, {U'┘', 0xD9}, {U'┌', 0xDA},
        {U'█', 0xDB}, {U'▄', 0xDC}, {U'▀', 0xDF}, {U'∙', 0xF9}, {U'·', 0xFA}, {U'√', 0xFB},
        {U'\u00A0', 0xFF},
        // clang-format on
    };
    for (const auto& c : cases) {
        const auto b = unicodeToCp437(c.cp);
        ASSERT_TRUE(b.has_value()) << hexCodePoint(c.cp);
        EXPECT_EQ(*b, c.byte) << hexCodePoint(c.cp);
    }
    EXPECT_FALSE(unicodeToCp437(U'©').has_value());  // hence "(C)" on the screens
    EXPECT_FALSE(unicodeToCp437(U'€').has_value());
    // This is why the round trip above starts at byte 1.
    EXPECT_FALSE(unicodeToCp437(0).has_value());
}

// ---------------------------------------------------------------------------------------------
// Screen sources

std::string bar(const std::string& inner) {
    // Wraps a row in the bars that text and colour rows need, and ends it with a newline.
    return "|" + inner + "|\n";
}

// A valid source: "╔═Hi" at the top left in key a, a blinking "!" at row 25, column 80 in key W,
// everything else blank in key b.
std::string goodScreen() {
    // A source starts with the magic line "lumivar-screen 1". The legend maps one-character keys
    // to "FG on BG", given as colour names or numbers with an optional "blink". "#" starts a
    // comment, either on its own line or after an entry.
    std::string s = "# a small screen\nlumivar-screen 1\n\n[legend]\n";
    s += "a = lightred on black   # comment after the entry\n";
    s += "b = 7 on 1\n";
    s += "W = white on blue blink\n";
    s += "\n[text]\n";
    // "╔" and "═" take several bytes each in UTF-8 but count as one column each, so 4 plus 76
    // makes the full 80.
    s += bar("╔═Hi" + std::string(76, ' '));
    for (int r = 2; r <= 24; ++r) s += bar(std::string(80, ' '));
    s += bar(std::string(79, ' ') + "!");
    s += "[colours]\n";
    s += bar("aaaa" + std::string(76, 'b'));
    for (int r = 2; r <= 24; ++r) s += bar(std::string(80, 'b'));
    s += bar(std::string(79, 'b') + "W");
    return s;
}

TEST(ResourcesScreenSource, CompilesHeaderCellsAndAttributes) {
    const std::vector<uint8_t> image = compileScreen(goodScreen());
    // 7 header bytes plus 25 rows * 80 columns * 2 bytes gives 4007.
    ASSERT_EQ(image.size(), 4007u);
    const std::vector<uint8_t> header(image.begin(), image.begin() + 7);
    // The last two header bytes read little-endian as 0x0FA0, which is 4000, the length of the
    // cell data.
    EXPECT_EQ(header, (std::vector<uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F}));
    EXPECT_EQ(charAt(image, 1, 1), 0xC9);
    EXPECT_EQ(charAt(image, 1, 2), 0xCD);
    EXPECT_EQ(charAt(image, 1, 3), 'H');
    // The attribute is background * 16 + foreground: 7 on 1 gives 0x17, and white (15) on blue (1)
    // with blink sets 0x80, giving 0x9F.
    EXPECT_EQ(attrAt(image, 1, 1), 0x0C);  // 12 on 0
    EXPECT_EQ(charAt(image, 1, 5), ' ');
    EXPECT_EQ(attrAt(image, 1, 5), 0x17);  // 7 on 1
    EXPECT_EQ(charAt(image, 25, 80), '!');
    EXPECT_EQ(attrAt(image, 25, 80), 0x9F);  // 15 on 1, blinking
}

TEST(ResourcesScreenSource, WindowsLineEndsAndBlanksAfterTheBarAreAccepted) {
    std::string s;
    for (char ch : goodScreen()) {
        // Puts blanks and a CR before every LF, giving Windows line ends with trailing blanks
        // after each closing bar; the compiled image must not change.
        if (ch == '\n') s += "  \r";
        s += ch;
    }
    EXPECT_EQ(compileScreen(s), compileScreen(goodScreen()));
}

// Lines count from 1. Every line written ends with "\n", and a number beyond the last line changes
// nothing.
std::string replaceLine(const std::string& source, int number, const std::string& text) {
    std::string out;
    int line = 1;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        out += (line == number ? text : source.substr(start, end - start)) + "\n";
        ++line;
        start = end + 1;
    }
    return out;
}

std::string dropLine(const std::string& source, int number) {
    // Marks the line with a "\x01" placeholder, then removes the placeholder together with its
    // newline.
    std::string out = replaceLine(source, number, "\x01");
    return out.erase(out.find("\x01\n"), 2);
}

// Line numbers of goodScreen(): 2 magic, 4 [legend], 5-7 legend, 9 [text], 10-34 text rows,
// 35 [colours], 36-60 colour rows.
TEST(ResourcesScreenSource, MalformedSourcesNameTheirLine) {
    // Each case breaks one thing in the good source. It must be refused with a SourceError that
    // names the expected line and carries the given message fragment.
    const std::string good = goodScreen();
    const struct {
        const char* what;
        std::string source;
        int line;
        const char* message;
    } cases[] = {
        {"no magic line", replaceLine(good, 2, "lumivar-screen 2"), 2, "first line"},
        {"empty file", "", 0, "empty source"},
        {"background above 7", replaceLine(good, 6, "b = 7 on 9"), 6, "must be one of 0-7"},
        {"unknown colour", replaceLine(good, 6, "b = pink on blue"), 6, "unknown foreground"},
        {"bad colour wording", replaceLine(good, 6, "b = 7 over 1"), 6, "FG on BG"},
        {"key twice", replaceLine(good, 7, "b = 1 on 1"), 7, "repeated"},
        {"key of two characters", replaceLine(good, 7, "bb = 1 on 1"), 7, "one printable"},
        {"text row too short", replaceLine(good, 20, bar(std::string(79, ' ')).substr(0, 81)), 20,
         "79 characters wide"},
        {"text row too long", replaceLine(good, 21, "|" + std::string(81, ' ') + "|"), 21, "81 characters"},
        {"text row without closing bar", replaceLine(good, 22, "|" + std::string(80, ' ')), 22,
         "end with '|'"},
        {"text row without opening bar", replaceLine(good, 23, std::string(80, ' ') + "|"), 23,
         "begin with '|'"},
        {"character outside code page 437", replaceLine(good, 12, bar("€" + std::string(79, ' '))), 12,
         "U+20AC"},
        {"tab in a row", replaceLine(good, 13, bar("\t" + std::string(79, ' '))), 13, "column 1"},
        {"broken UTF-8", replaceLine(good, 14, "|\xC3(" + std::string(78, ' ') + "|"), 14, "UTF-8"},
        {"colour key not in legend",
         replaceLine(good, 40, bar(std::string(40, 'b') + "z" + std::string(39, 'b'))), 40,
         "column 41: colour key"},
        {"24 text rows", dropLine(good, 30), 9, "has 24 rows"},
        {"no colour section", good.substr(0, good.find("[colours]")), 34, "[colours] is missing"},
        {"sections out of order", replaceLine(replaceLine(good, 4, "[text]"), 9, "[legend]"), 9,
         "must come before"},
        {"text before the legend", replaceLine(good, 3, "stray"), 3, "before the first section"},
    };
    // A source that compiles is itself a failure. When the rows are miscounted, the line named is
    // the [text] header (9), and a missing [colours] section is reported at the last line read
    // (34).
    for (const auto& c : cases) {
        try {
            compileScreen(c.source);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Icon sources

TEST(ResourcesIconSource, CompilesABottomUp32BitBmp) {
    // An icon source gives a size as WxH, a palette that maps keys to "transparent" or to #RRGGBB
    // with an optional alpha byte, and one barred row per pixel line.
    const std::string source =
        "lumivar-icon 1\nsize 3x2\n[palette]\n. = transparent\nr = #FF0000\ns = #0000FF80\n"
        "[pixels]\n|r..|\n|..s|\n";
    const std::vector<uint8_t> bmp = compileIcon(source);
    // A 54-byte header (14 file bytes and 40 info bytes), then 4 bytes per pixel. Rows of 32-bit
    // pixels need no padding.
    ASSERT_EQ(bmp.size(), 54u + 3 * 2 * 4);
    // Bottom row first: the half-transparent blue pixel at the right end of the bottom row ...
    const std::vector<uint8_t> bottomRight(bmp.begin() + 54 + 8, bmp.begin() + 54 + 12);
    EXPECT_EQ(bottomRight, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0x80}));
    // ... then the top row, whose first pixel is opaque red (blue, green, red, alpha).
    const std::vector<uint8_t> topLeft(bmp.begin() + 54 + 12, bmp.begin() + 54 + 16);
    EXPECT_EQ(topLeft, (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF}));
}

TEST(ResourcesIconSource, MalformedSourcesNameTheirLine) {
    const struct {
        const char* what;
        const char* source;
        int line;
        const char* message;
    } cases[] = {
        {"no size", "lumivar-icon 1\n[palette]\na = #000000\n[pixels]\n|a|\n", 2, "size"},
        {"size too large", "lumivar-icon 1\nsize 300x2\n[palette]\n[pixels]\n", 2, "1 to 256"},
        {"bad colour", "lumivar-icon 1\nsize 1x1\n[palette]\na = #00000\n[pixels]\n|a|\n", 4, "#RRGGBB"},
        {"row too wide", "lumivar-icon 1\nsize 1x1\n[palette]\na = #000000\n[pixels]\n|aa|\n", 6,
         "expected 1"},
        {"unknown key", "lumivar-icon 1\nsize 1x1\n[palette]\na = #000000\n[pixels]\n|b|\n", 6,
         "not in the palette"},
        {"too many rows", "lumivar-icon 1\nsize 1x1\n[palette]\na = #000000\n[pixels]\n|a|\n|a|\n", 7,
         "has 2 rows"},
    };
    for (const auto& c : cases) {
        try {
            compileIcon(c.source);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The built screen images

const char* const kScreens[] = {"lumlogo", "lumwho1", "lumwho2",  "lumwho3",  "lumwho4",
                                "lumwho5", "lumload", "lumgraph", "loadprnt", "lumcomp"};

// Each listed screen must be exactly the 7-byte header plus 4000 bytes of cells, and the header
// must match the one the compiler writes.
TEST(ResourcesScreens, EveryImageHasTheHeaderAndAFullScreen) {
    for (const char* name : kScreens) {
        const std::vector<uint8_t> image = screenImage(name);
        ASSERT_EQ(image.size(), 7u + 4000u) << name;
        const std::vector<uint8_t> header(image.begin(), image.begin() + 7);
        EXPECT_EQ(header, (std::vector<uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F})) << name;
    }
}

// The cells that the program writes over must hold no text of the image.
TEST(ResourcesScreens, NoTextWhereTheProgramWrites) {
    // Each range lies on a single row of the named image, with inclusive columns. Every character
    // in it must be blank.
    const struct {
        const char* image;
        int row, firstCol, lastCol;
        const char* what;
    } regions[] = {
        {"lumlogo", 22, 16, 65, "key legend"},
        {"lumgraph", 19, 1, 35, "chart menu item 1"},
        {"lumgraph", 20, 1, 35, "chart menu item 2"},
        {"lumgraph", 21, 1, 35, "chart menu item 3"},
        {"lumgraph", 22, 1, 35, "chart menu item 4"},
        {"lumgraph", 19, 40, 70, "chart menu item 5 (chart print)"},
        {"lumgraph", 20, 40, 70, "chart menu item 6 (chart print)"},
        {"lumgraph", 23, 1, 40, "chart menu item 5 (chart screen)"},
        {"lumgraph", 25, 29, 51, "version line"},
        {"loadprnt", 12, 7, 61, "note line 1"},
        {"loadprnt", 13, 7, 61, "note line 2"},
        {"loadprnt", 14, 7, 61, "note line 3"},
        {"loadprnt", 15, 7, 61, "note line 4"},
        {"loadprnt", 16, 7, 61, "note line 5"},
        {"loadprnt", 17, 7, 61, "note line 6"},
        {"loadprnt", 23, 55, 55, "cursor of the key wait"},
        {"lumcomp", 11, 28, 79, "the two names"},
        {"lumcomp", 13, 15, 79, "birth line of person one"},
        {"lumcomp", 14, 15, 79, "birth line of person two"},
        {"lumcomp", 16, 55, 61, "physical percent"},
        {"lumcomp", 17, 55, 61, "emotional percent"},
        {"lumcomp", 18, 55, 61, "intellectual percent"},
        {"lumcomp", 20, 55, 61, "average percent"},
    };
    for (const auto& region : regions) {
        const std::vector<uint8_t> image = screenImage(region.image);
        // The size is asserted first, so a missing or short image is reported once rather than
        // failing at every column.
        ASSERT_EQ(image.size(), 4007u) << region.image;
        for (int c = region.firstCol; c <= region.lastCol; ++c)
            EXPECT_TRUE(blank(charAt(image, region.row, c)))
                << region.image << " row " << region.row << " column " << c << " (" << region.what
                << ") holds character " << int(charAt(image, region.row, c));
    }
}

TEST(ResourcesScreens, IntroPromptEndsRightBeforeTheCursor) {
    const std::vector<uint8_t> image = screenImage("loadprnt");
    // Column 54 holds the prompt's last character and column 55 is the blank cursor cell from the
    // ranges above, so the prompt ends right against the cursor.
    EXPECT_FALSE(blank(charAt(image, 23, 54)));
    EXPECT_NE(rowText(image, 23).find("Press any key to continue"), std::string::npos);
}

TEST(ResourcesScreens, MenuNamesWhatEachKeyDoes) {
    const std::string text = wholeText(screenImage("lumlogo"));
    for (const char* item : {"Print charts", "Charts on screen", "Edit the data file", "End the program",
                             "About Lumivar", "Setup", "Esc", "4.3", "(C) 2026 Lumivar Developers"})
        EXPECT_NE(text.find(item), std::string::npos) << item;
}

TEST(ResourcesScreens, InformationPagesEndWithAKeyHint) {
    // The information pages are lumwho1 to lumwho5, and each must show its own "Page n of 5".
    for (int n = 1; n <= 5; ++n) {
        const std::string text = wholeText(screenImage("lumwho" + std::to_string(n)));
        EXPECT_NE(text.find("Press any key"), std::string::npos) << "lumwho" << n;
        EXPECT_NE(text.find("Page " + std::to_string(n) + " of 5"), std::string::npos) << "lumwho" << n;
    }
    EXPECT_NE(wholeText(screenImage("lumwho5")).find("entertainment purposes only"), std::string::npos);
    EXPECT_NE(wholeText(screenImage("lumwho5")).find("No warranties"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Icons and help pages

uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    // Reads n bytes little-endian by starting at the highest byte and shifting each one in, so
    // bytes 36 00 00 00 give 54.
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
    return v;
}

// The checks read the standard BMP fields: the file size at offset 2, the pixel offset at 10, the
// info header size at 14, the width at 18, the height at 22, the planes at 26, the bits per pixel
// at 28 and the compression at 30 (0 or 3).
TEST(ResourcesIcons, Are32BitBottomUpBmpsOfTheirSize) {
    const struct {
        const char* name;
        uint32_t size;
    } icons[] = {{"lum", 48}, {"lumivar", 32}};
    for (const auto& icon : icons) {
        const std::vector<uint8_t> b = iconFile(icon.name);
        ASSERT_GE(b.size(), 54u) << icon.name;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le(b, 2, 4), b.size()) << icon.name;
        const uint32_t offset = le(b, 10, 4);
        EXPECT_EQ(le(b, 14, 4), 40u) << icon.name << ": BITMAPINFOHEADER";
        EXPECT_EQ(le(b, 18, 4), icon.size) << icon.name << ": width";
        EXPECT_EQ(static_cast<int32_t>(le(b, 22, 4)), static_cast<int32_t>(icon.size))
            << icon.name << ": height (positive: bottom-up)";
        EXPECT_EQ(le(b, 26, 2), 1u) << icon.name << ": planes";
        EXPECT_EQ(le(b, 28, 2), 32u) << icon.name << ": bits per pixel";
        const uint32_t compression = le(b, 30, 4);
        EXPECT_TRUE(compression == 0 || compression == 3) << icon.name << ": compression " << compression;
        // After the offset, the pixel data is exactly size * size * 4 bytes, with nothing before
        // or after it.
        EXPECT_EQ(b.size(), offset + icon.size * icon.size * 4) << icon.name;
        // Transparent corners and an opaque middle.
        EXPECT_EQ(b.at(offset + 3), 0) << icon.name << ": bottom-left alpha";
        // This is the pixel at row size/2, column size/2. For the 48-pixel icon it lies (24 * 48 +
        // 24) * 4 = 4704 bytes past the offset.
        const size_t middle = offset + (static_cast<size_t>(icon.size / 2) * icon.size + icon.size / 2) * 4;
        EXPECT_EQ(b.at(middle + 3), 255) << icon.name << ": middle alpha";
    }
    EXPECT_NE(iconFile("lum"), iconFile("lumivar"));
}

TEST(ResourcesHelp, EveryPageAHandlerOpensExistsWithTheSharedStylesheet) {
    for (const char* page : {"lumivarmain.html", "lumedit.html", "setuplum.html", "lumprintmodule.html",
                             "lumgraphscreen.html", "lumgraphprint.html", "theory.html"}) {
        // Each page must link to itself with class="current", and no @TITLE@ or @MAIN@ placeholder
        // may be left in it. It must start with the doctype, use help.css, hold no script, and
        // have no "://", which keeps every link relative.
        const std::string html = helpPage(page);
        ASSERT_FALSE(html.empty()) << page;
        EXPECT_NE(html.find(std::string("href=\"") + page + "\" class=\"current\""), std::string::npos)
            << page;
        for (const char* mark : {"@TITLE@", "@MAIN@"})
            EXPECT_EQ(html.find(mark), std::string::npos) << page << ": " << mark << " is left";
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << page;
        EXPECT_NE(html.find("href=\"help.css\""), std::string::npos) << page;
        EXPECT_EQ(html.find("<script"), std::string::npos) << page;
        EXPECT_EQ(html.find("://"), std::string::npos) << page << ": links outside the help folder";
    }
    // The stylesheet is looked up in whichever folder the pages came from.
    EXPECT_TRUE(fs::exists((kHaveBuilt ? kBuiltDir : kSourceDir) / "help_files" / "help.css"));
}

TEST(ResourcesHelp, PageAssemblyRefusesMalformedSources) {
    // The title comes from the leading "<!-- title: X -->" comment. The link to the page itself
    // gains class="current", and @MAIN@ takes the rest of the page source, starting with its
    // newline.
    const std::string tmpl = "<title>@TITLE@</title><a href=\"a.html\">A</a><main>@MAIN@</main>";
    EXPECT_EQ(assembleHelpPage(tmpl, "<!-- title: Alpha -->\n<p>x</p>", "a.html"),
              "<title>Alpha</title><a href=\"a.html\" class=\"current\">A</a><main>\n<p>x</p></main>");
    // Refused sources: a missing title, a blank title, a page that the template does not link, and
    // a template without the placeholders.
    EXPECT_THROW(assembleHelpPage(tmpl, "<p>no title</p>", "a.html"), SourceError);
    EXPECT_THROW(assembleHelpPage(tmpl, "<!-- title:  -->", "a.html"), SourceError);
    EXPECT_THROW(assembleHelpPage(tmpl, "<!-- title: B -->\n", "b.html"), SourceError);  // no link to it
    EXPECT_THROW(assembleHelpPage("<a href=\"a.html\">", "<!-- title: A -->\n", "a.html"), SourceError);
}

}  // namespace
}  // namespace lum::res

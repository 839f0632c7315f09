/*
 * Checks ErrorBox on its own screen grid: the layout and centring of the title, text and buttons,
 * which keys and clicks answer, how focus moves, that long text stays inside the screen, and how
 * wrapText splits lines.
 */
#include "platform/real/error_box.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lum {
namespace {

// Reads one row of the box's full-screen cell grid, kCols wide, as plain characters.
std::string rowText(const ErrorBox& box, int row) {
    std::string s;
    for (int c = 0; c < ErrorBox::kCols; ++c)
        s += static_cast<char>(box.cells()[row * ErrorBox::kCols + c].ch);
    return s;
}

TEST(RealErrorBox, ShowsTitleTextAndButtonsCentred) {
    ErrorBox box("Unhandled Error #5", "Line: 1205 (in main module)\nIllegal function call\nContinue?");
    // The text's three lines plus six more rows the box adds.
    EXPECT_EQ(box.height(), 3 + 6);
    int rightMargin = ErrorBox::kCols - box.left() - box.width();
    // Centred to within one column of the left margin.
    EXPECT_LE(std::abs(rightMargin - box.left()), 1);
    EXPECT_NE(rowText(box, box.top() + 1).find("Unhandled Error #5"), std::string::npos);
    EXPECT_NE(rowText(box, box.top() + 3).find("Line: 1205 (in main module)"), std::string::npos);
    EXPECT_NE(rowText(box, box.top() + 5).find("Continue?"), std::string::npos);
    std::string buttons = rowText(box, box.buttonRow());
    EXPECT_EQ(buttons.substr(box.yesColumn(), 7), "[ Yes ]");
    EXPECT_EQ(buttons.substr(box.noColumn(), 7), "[ No  ]");
    // Only the box is drawn over the screen.
    EXPECT_FALSE(box.opaque()[0]);
    EXPECT_TRUE(box.opaque()[box.top() * ErrorBox::kCols + box.left()]);
    EXPECT_EQ(box.cells()[box.top() * ErrorBox::kCols + box.left()].ch, 0xC9);
}

TEST(RealErrorBox, AnswersKeysAndClicks) {
    ErrorBox box("T", "x");
    auto key = [](uint8_t ch, uint8_t sc = 0) { return KeyAction{KeyAction::Kind::Press, Key{ch, sc}}; };
    EXPECT_EQ(box.key(key('y')), ErrorBox::Answer::Yes);
    EXPECT_EQ(box.key(key('Y')), ErrorBox::Answer::Yes);
    EXPECT_EQ(box.key(key('\r')), ErrorBox::Answer::Yes);
    EXPECT_EQ(box.key(key('n')), ErrorBox::Answer::No);
    EXPECT_EQ(box.key(key('N')), ErrorBox::Answer::No);
    EXPECT_EQ(box.key(key('x')), ErrorBox::Answer::None);
    EXPECT_EQ(box.key(key(0, 21)), ErrorBox::Answer::None);  // Alt+Y is not Y
    EXPECT_EQ(box.key({KeyAction::Kind::ShiftAlone, {}}), ErrorBox::Answer::None);
    EXPECT_EQ(box.click(box.yesColumn(), box.buttonRow()), ErrorBox::Answer::Yes);
    // Each button is 7 columns wide: yesColumn through yesColumn + 6 hit, yesColumn + 7 misses,
    // and so does the row above the buttons.
    EXPECT_EQ(box.click(box.yesColumn() + 6, box.buttonRow()), ErrorBox::Answer::Yes);
    EXPECT_EQ(box.click(box.noColumn(), box.buttonRow()), ErrorBox::Answer::No);
    EXPECT_EQ(box.click(box.yesColumn() + 7, box.buttonRow()), ErrorBox::Answer::None);
    EXPECT_EQ(box.click(box.yesColumn(), box.buttonRow() - 1), ErrorBox::Answer::None);
}

// Esc answers nothing (it would end the program); the focus moves and Enter answers it.
TEST(RealErrorBox, FocusMovesAndEnterAnswersIt) {
    ErrorBox box("T", "x");
    auto key = [](uint8_t ch, uint8_t sc = 0) { return KeyAction{KeyAction::Kind::Press, Key{ch, sc}}; };
    EXPECT_EQ(box.focus(), ErrorBox::Answer::Yes);
    EXPECT_EQ(box.focusColumn(), box.yesColumn());
    // Esc neither answers nor moves the focus.
    EXPECT_EQ(box.key(key(27)), ErrorBox::Answer::None);
    EXPECT_EQ(box.focus(), ErrorBox::Answer::Yes);
    struct Step {
        Key key;
        ErrorBox::Answer focusAfter;
    };
    const Step steps[] = {
        {{'\t', 0}, ErrorBox::Answer::No}, {{0, 15}, ErrorBox::Answer::Yes},  // Tab, Shift+Tab
        {{0, 77}, ErrorBox::Answer::No},   {{0, 75}, ErrorBox::Answer::Yes},  // Right, Left
        {{0, 80}, ErrorBox::Answer::No},   {{0, 72}, ErrorBox::Answer::Yes},  // Down, Up
        {{0, 59}, ErrorBox::Answer::Yes},                                     // F1 does nothing
    };
    for (const Step& s : steps) {
        // Navigation keys only move the focus, alternating between the two buttons. Each step
        // returns None, and F1 leaves the focus unchanged.
        EXPECT_EQ(box.key({KeyAction::Kind::Press, s.key}), ErrorBox::Answer::None);
        EXPECT_EQ(box.focus(), s.focusAfter) << int(s.key.ch) << "/" << int(s.key.scan);
    }
    box.key(key('\t'));
    EXPECT_EQ(box.focusColumn(), box.noColumn());
    EXPECT_EQ(box.key(key(27)), ErrorBox::Answer::None);
    EXPECT_EQ(box.key(key('\r')), ErrorBox::Answer::No);
    // With the focus on No, Y still answers Yes.
    EXPECT_EQ(box.key(key('y')), ErrorBox::Answer::Yes);  // Y answers whatever has the focus
}

TEST(RealErrorBox, LongTextIsWrappedInsideTheScreen) {
    std::string longLine(200, 'w');
    // A 100-character title and a 200-character word that cannot break must still fit within kCols
    // by kRows.
    ErrorBox box(std::string(100, 'T'), "word " + longLine + "\n\n\n");
    EXPECT_LE(box.left() + box.width(), ErrorBox::kCols);
    EXPECT_GE(box.left(), 0);
    EXPECT_LE(box.top() + box.height(), ErrorBox::kRows);
}

TEST(RealErrorBox, WrapText) {
    EXPECT_EQ(wrapText("one two three", 7), (std::vector<std::string>{"one two", "three"}));
    // A word longer than the width is cut at the width.
    EXPECT_EQ(wrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // "\r\n" counts as one line break, and a trailing newline gives a final empty line; empty
    // input gives one empty line.
    EXPECT_EQ(wrapText("a\r\nb\n", 10), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(wrapText("", 10), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace lum

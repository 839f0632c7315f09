/*
 * Runs the program without a window from a line-based script, writing each event or query answer
 * as one line to the output stream. The program calls waitForInput and errorBox when it blocks;
 * both run script lines through step until the keyboard changes or a box line answers. Keys from
 * type and key lines wait in typing_ and are handed over one at a time, so one line can cover
 * several waits. The clock moves only through run lines and timed waits. When the script runs out
 * during a wait, "@end" is printed and ScriptEnded is thrown.
 */
#include "platform/headless/headless_backend.hpp"

#include <cstdio>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "platform/numbers.hpp"

namespace lum {

namespace {

// "%.10g" keeps at most ten significant digits and drops trailing zeros, so 440.0 prints "440" and
// 18.2 prints "18.2".
std::string compactNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Only plain decimal digits are accepted, with no sign or blanks: "007" gives 7, while "" and "-1"
// fail. The nine-digit cap keeps v at or below 999999999, so it cannot overflow a long.
bool parseInt(const std::string& s, long lo, long hi, long& out) {
    if (s.empty() || s.size() > 9) return false;
    long v = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Named keys of the script's key line.
const std::map<std::string, Key>& namedKeys() {
    // Character keys give a code and 0; function and cursor keys give 0 and a scan value.
    static const std::map<std::string, Key> keys = {
        {"ENTER", {13, 0}},        {"ESC", {27, 0}},          {"BACKSPACE", {8, 0}},
        {"TAB", {9, 0}},           {"SPACE", {32, 0}},        {"F1", {0, scan::F1}},
        {"F2", {0, scan::F2}},     {"F3", {0, scan::F3}},     {"F4", {0, scan::F4}},
        {"F5", {0, scan::F5}},     {"F6", {0, scan::F6}},     {"F7", {0, scan::F7}},
        {"F8", {0, scan::F8}},     {"F9", {0, scan::F9}},     {"F10", {0, scan::F10}},
        {"F11", {0, scan::F11}},   {"F12", {0, scan::F12}},   {"UP", {0, scan::Up}},
        {"DOWN", {0, scan::Down}}, {"LEFT", {0, scan::Left}}, {"RIGHT", {0, scan::Right}},
        {"HOME", {0, scan::Home}}, {"END", {0, scan::End}},   {"PGUP", {0, scan::PgUp}},
        {"PGDN", {0, scan::PgDn}}, {"INS", {0, scan::Ins}},   {"DEL", {0, scan::Del}},
    };
    return keys;
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::istream& script, std::ostream& out, LocalTime start)
    : script_(script), out_(out), start_(start) {}

// clock_ counts script seconds from the start, so local time is the start time plus that count.
LocalTime HeadlessBackend::localTime() {
    return addSeconds(start_, clock_);
}

void HeadlessBackend::fail(const std::string& why) {
    throw ScriptError("script line " + std::to_string(line_) + ": " + why);
}

// Precondition: typing_ is not empty.
void HeadlessBackend::giveNextPress() {
    Press p = typing_.front();
    typing_.pop_front();
    if (p.withoutKey)
        input_.pressWithoutKey();
    else
        input_.press(p.key);
}

// A deadline of zero or more is a timed wait: the clock jumps to the deadline and no script line
// is read. Otherwise queued presses are given one per pass, and the wait ends as soon as one of
// them changes the input counter, which leaves the rest for later waits.
void HeadlessBackend::waitForInput(uint64_t seen, double deadline) {
    if (deadline >= 0) {
        if (deadline > clock_) clock_ = deadline;
        return;
    }
    while (input_.changes() == seen) {
        if (!typing_.empty()) {
            giveNextPress();
            continue;
        }
        if (!step()) {
            out_ << "@end\n" << std::flush;
            throw ScriptEnded{};
        }
    }
}

// The message is the text's second line: "Error\nOverflow\n..." gives "Overflow". Text without a
// newline is kept whole, because npos + 1 wraps to 0.
bool HeadlessBackend::errorBox(const std::string&, const std::string& text, int code, int statement) {
    std::string message = text.substr(text.find('\n') + 1);
    message = message.substr(0, message.find('\n'));
    out_ << "@box " << code << ' ' << statement << ' ' << message << '\n' << std::flush;
    boxShowing_ = true;
    boxAnswer_.reset();
    // Lines run until a box line answers. Keys typed meanwhile stay queued.
    while (!boxAnswer_) {
        if (!step()) {
            out_ << "@end\n" << std::flush;
            throw ScriptEnded{};
        }
    }
    boxShowing_ = false;
    return *boxAnswer_;
}

void HeadlessBackend::programEnded(int code) {
    ended_ = true;
    out_ << "@exit " << code << '\n' << std::flush;
}

void HeadlessBackend::finishScript() {
    typing_.clear();
    while (step()) typing_.clear();
    out_ << "@end\n" << std::flush;
}

void HeadlessBackend::playTone(double frequency, double ticks) {
    out_ << "@tone " << compactNumber(frequency) << ' ' << compactNumber(ticks) << '\n' << std::flush;
}

void HeadlessBackend::playBeep() {
    out_ << "@beep\n" << std::flush;
}

void HeadlessBackend::commandStarted(const std::string& commandLine) {
    out_ << "@run " << commandLine << '\n' << std::flush;
}

void HeadlessBackend::printScreen() {
    const ScreenSnapshot s = screen_.snapshot();
    out_ << "--- screen " << s.rows << 'x' << s.cols << " cursor " << s.cursorRow << ',' << s.cursorCol << ' '
         << (s.cursorVisible ? "visible" : "hidden") << '\n';
    for (int r = 1; r <= s.rows; ++r) {
        for (int c = 1; c <= s.cols; ++c) out_ << cp437ToUtf8(s.at(r, c).ch);
        out_ << '\n';
    }
    out_ << std::flush;
}

void HeadlessBackend::printCells(int row, int col, int count) {
    const ScreenSnapshot s = screen_.snapshot();
    if (row < 1 || row > s.rows || col < 1 || col > s.cols) fail("cells outside the screen");
    // Cells are counted row by row: with 80 columns, row 2 column 5 is index 84. A count that
    // passes the end of a row goes on into the next rows and stops at the last cell.
    int index = (row - 1) * s.cols + (col - 1);
    for (int i = 0; i < count && index < static_cast<int>(s.cells.size()); ++i, ++index) {
        const Cell& c = s.cells[index];
        if (i > 0) out_ << ' ';
        // Each cell prints as character/foreground/background, plus 'b' when bit 0x80 is set. For
        // example, attribute 0x9E prints "14/1b".
        out_ << int(c.ch) << '/' << (c.attr & 15) << '/' << ((c.attr >> 4) & 7);
        if (c.attr & 0x80) out_ << 'b';
    }
    out_ << '\n' << std::flush;
}

bool HeadlessBackend::step() {
    std::string text;
    for (;;) {
        // Blank lines and '#' lines are skipped, but they still advance line_, so error messages
        // name the right script line.
        if (!std::getline(script_, text)) return false;
        ++line_;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        break;
    }
    const size_t blank = text.find(' ');
    const std::string command = text.substr(0, blank);
    // rest keeps everything after the first blank exactly as written, so a type line keeps its
    // inner spaces. words is used only for checking arguments.
    const std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
    std::istringstream args(rest);
    std::vector<std::string> words;
    for (std::string w; args >> w;) words.push_back(w);

    if (command == "type" || command == "burst") {
        if (rest.empty()) fail(command + " needs a text");
        // Once the program has ended, lines are still checked, but their keys are dropped.
        if (ended_) return true;
        for (unsigned char c : rest) typing_.push_back({Key{c, 0}});
        if (command == "burst")
            while (!typing_.empty()) giveNextPress();
        return true;
    }
    if (command == "key") {
        if (words.empty() || words.size() > 2) fail("key NAME [COUNT]");
        long count = 1;
        if (words.size() == 2 && !parseInt(words[1], 1, 1000, count)) fail("bad key count");
        const std::string& name = words[0];
        Press press;
        long code = 0;
        if (name == "SHIFT") {
            press.withoutKey = true;
        } else if (name == "ALT+ENTER") {
            if (!ended_ && fullScreenAllowed_)
                for (long i = 0; i < count; ++i) fullScreen_ = !fullScreen_;
            return true;
        } else if (auto it = namedKeys().find(name); it != namedKeys().end()) {
            press.key = it->second;
        } else if (parseInt(name, 0, 255, code)) {
            press.key = Key{static_cast<uint8_t>(code), 0};
        } else {
            fail("unknown key " + name);
        }
        if (ended_) return true;
        for (long i = 0; i < count; ++i) typing_.push_back(press);
        return true;
    }
    if (command == "close") {
        if (!words.empty()) fail("close takes nothing");
        // A close request exits with code 0 unless the program has taken over closing, in which
        // case the line does nothing.
        if (!ended_ && !closeTakenOver_) throw ExitRequest{0};
        return true;
    }
    if (command == "box") {
        if (words.size() != 1 || (words[0] != "yes" && words[0] != "no")) fail("box yes|no");
        if (!boxShowing_) fail("no box is showing");
        boxAnswer_ = words[0] == "yes";
        return true;
    }
    if (command == "run") {
        if (words.size() != 1) fail("run SECONDS");
        char* end = nullptr;
        const double seconds = std::strtod(words[0].c_str(), &end);
        // The check rejects trailing text, negative values, NaN (which fails seconds >= 0) and
        // anything above 1e9.
        if (*end != '\0' || !(seconds >= 0) || seconds > 1e9) fail("bad seconds");
        clock_ += seconds;
        return true;
    }
    if (command == "screen") {
        if (!words.empty()) fail("screen takes nothing");
        printScreen();
        return true;
    }
    if (command == "cells") {
        long row = 0, col = 0, count = 0;
        // The largest count is 3440, which is 43 rows times 80 columns.
        if (words.size() != 3 || !parseInt(words[0], 1, 43, row) || !parseInt(words[1], 1, 80, col) ||
            !parseInt(words[2], 1, 3440, count))
            fail("cells ROW COL COUNT");
        printCells(static_cast<int>(row), static_cast<int>(col), static_cast<int>(count));
        return true;
    }
    if (command == "window") {
        if (!words.empty()) fail("window takes nothing");
        out_ << "--- window title \"" << title_ << "\" icon " << (iconPath_.empty() ? "none" : iconPath_)
             << '\n'
             << std::flush;
        return true;
    }
    fail("unknown command " + command);
}

}  // namespace lum

// The program thread's runtime: the statement mechanism with its error rule, the armed error
// handler, the key-trap service, the waits, and the operations the module flows call. Flows are
// written one statement a line:
//
//     S(1201, rt.locate(22, 16));
//     IF(1205, ch < "1" || ch > "6") goto again;
//
// S(n, ...) runs one statement numbered n: traps pending at this boundary are served first, then
// the statement; a run-time error skips the rest of it and goes to the armed handler (or the
// unhandled-error box), and the flow goes on with the next statement; S(n, ...) gives true when
// the statement ran to its end. IF(n, cond) evaluates a condition the same way; an error while it
// is evaluated makes it true.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/backend.hpp"
#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/numbers.hpp"
#include "platform/picture.hpp"
#include "platform/sound.hpp"

namespace lum {

// Print items besides texts and numbers.
struct Tab {
    int column;
};
struct Zone {};
// A text is printed as it stands; a number prints as its number text followed by a blank, the text
// chosen by the number's type (printedNumberText): pass a float for a single-precision variable.

class Runtime {
public:
    explicit Runtime(Backend& backend);
    ~Runtime();

    Backend& backend() { return be_; }
    TextScreen& screen() { return be_.screen(); }
    Input& input() { return be_.input(); }
    FileTable& files() { return files_; }

    // ---------------------------------------------------------------- statements and errors
    // True when the statement ran to its end, false when an error cut it short.
    template <class Body>
    bool stmt(int number, Body&& body) {
        serveTraps();
        try {
            body();
            return true;
        } catch (const RuntimeError& e) {
            error(e.code, number);
            return false;
        }
    }
    template <class Test>
    bool cond(int number, Test&& test) {
        serveTraps();
        try {
            return static_cast<bool>(test());
        } catch (const RuntimeError& e) {
            error(e.code, number);
            return true;
        }
    }

    // Makes `handler` the current error handler (there is only one). The handler runs on an error
    // with errorCode() and errorStatement() set; a further error inside it shows the box.
    void armHandler(std::function<void()> handler);
    bool handlerArmed() const { return static_cast<bool>(handler_); }
    int errorCode() const { return errCode_; }
    int errorStatement() const { return errStatement_; }

    // Variable reset, platform part: all files closed, loaded images released, handler disarmed.
    void reset();

    // ---------------------------------------------------------------- module changes
    template <typename ModuleId>
    [[noreturn]] void gotoModule(ModuleId m) {
        throw ModuleJump{static_cast<int>(m)};
    }
    [[noreturn]] void restart() { throw RestartRequest{}; }
    // Closes all files and ends the process with code 0.
    [[noreturn]] void immediateExit() { throw ExitRequest{0}; }
    // What the restart does to the platform: traps disarmed, a fresh 80x25 screen in grey on
    // black, the key buffer emptied, a variable reset.
    void restartPlatform();

    // ---------------------------------------------------------------- key traps
    // The trap handler runs as a subroutine at statement boundaries and during waits.
    void setTrapHandler(std::function<void(Trap)> handler) { trapHandler_ = std::move(handler); }
    void enableTrap(Trap t) { input().enableTrap(t); }
    void bindTrap(Trap t) { input().bindTrap(t); }
    // Serves pending presses now unless a handler (error or trap) is running.
    void serveTraps();

    // ---------------------------------------------------------------- screen
    void screenSize(int cols, int rows) { screen().setSize(cols, rows); }
    void viewPrint(int top, int bottom) { screen().setWindow(top, bottom); }
    void color(int fg, int bg) { screen().setColor(fg, bg); }
    void color(int fg) { screen().setForeground(fg); }
    void background(int bg) { screen().setBackground(bg); }
    void locate(int row, int col) { screen().locate(row, col); }
    void locate(int row, int col, bool cursorVisible) {
        screen().locate(row, col);
        screen().setCursorVisible(cursorVisible);
    }
    void showCursor(bool visible) { screen().setCursorVisible(visible); }
    void cls() { screen().clear(); }
    int csrlin() { return screen().cursorRow(); }
    int pos() { return screen().cursorCol(); }
    void pcopy(int from, int to) { screen().copyPage(from, to); }
    // Loads a screen image file (53 missing, 54 not a screen image).
    void bload(std::string_view path);

    // PRINT: each argument is one item; print() leaves the cursor after the last item,
    // printLn() ends the line.
    template <class... Items>
    void print(const Items&... items) {
        (printOne(items), ...);
    }
    template <class... Items>
    void printLn(const Items&... items) {
        (printOne(items), ...);
        screen().newLine();
    }
    // PRINT USING: the formatted text is one item.
    void printUsing(std::string_view picture, const std::vector<PictureValue>& values) {
        screen().printItem(formatUsing(picture, values));
    }

    // ---------------------------------------------------------------- keyboard
    // The non-waiting key read: "", one character, or character 0 and the key code.
    std::string inkey();
    // Repeats the non-waiting key read until a key comes (without spinning): its full text.
    std::string waitInkey();
    // Waits for one key and takes it whole; gives its first character (0 for an extended key).
    std::string waitKey();
    // Waits for the next key press made from now on (Shift alone and trapped presses count);
    // waiting keys stay in the buffer.
    void waitKeyPress();
    // Line entry of text at the cursor; Enter ends it with a line end.
    std::string lineInput();
    // Line entry of a 16-bit whole number (keys that would not leave one are refused; Enter alone
    // gives 0).
    int16_t inputInt16();

    // ---------------------------------------------------------------- files
    int freefile() { return files_.freeFile(); }
    void open(std::string_view path, OpenMode mode, int number, int recordLength = 128) {
        files_.open(path, mode, number, recordLength);
    }
    void close(int number) { files_.close(number); }
    void closeAll() { files_.closeAll(); }
    bool isOpen(int number) const { return files_.isOpen(number); }
    std::string lineInput(int number) { return files_.lineInput(number); }
    bool eof(int number) { return files_.eof(number); }
    long lof(int number) { return files_.lof(number); }
    template <class... Items>
    void printFile(int number, const Items&... items) {
        (fileOne(number, items), ...);
    }
    template <class... Items>
    void printFileLn(int number, const Items&... items) {
        (fileOne(number, items), ...);
        files_.newLine(number);
    }
    void printFileUsing(int number, std::string_view picture, const std::vector<PictureValue>& values) {
        files_.write(number, formatUsing(picture, values));
    }
    std::vector<Field> field(int number, const std::vector<int>& widths) {
        return files_.field(number, widths);
    }
    void get(int number, long record) { files_.get(number, record); }
    void put(int number, long record) { files_.put(number, record); }
    void kill(std::string_view path) { killFile(path); }
    void mkdir(std::string_view path) { makeDir(path); }
    bool fileExists(std::string_view path) { return lum::fileExists(path); }
    bool dirExists(std::string_view path) { return lum::dirExists(path); }
    std::string curdir() { return currentDir(); }
    long long freeSpace(std::string_view path) { return lum::freeSpace(path); }
    long long spaceHeld(std::string_view path) { return lum::spaceHeld(path); }

    // ---------------------------------------------------------------- time and sound
    std::string date();  // "MM-DD-YYYY"
    std::string time();  // "HH:MM:SS"
    // Waits the given seconds (0 to 2,147,483.647, else error 5), serving key traps.
    void delay(double seconds);
    void sound(double frequency, double ticks);
    void beep();

    // ---------------------------------------------------------------- commands and window
    // Runs a command line without a window of the program's own and waits until it ends.
    void shellHide(const std::string& commandLine);
    // Runs a command line that may open a window of its own (Notepad) and waits until it ends.
    void shell(const std::string& commandLine);
    void title(const std::string& text) { be_.setTitle(text); }
    // Loads an image as 32-bit; a handle < -1, or -1 when the file is missing or unreadable.
    int32_t loadImage(const std::string& path);
    // Makes a loaded image the window icon; an invalid handle raises 258.
    void icon(int32_t handle);
    void mouseHide() { be_.hideMousePointer(); }
    void allowFullScreen() { be_.allowFullScreen(); }
    void takeOverCloseRequest() { be_.takeOverCloseRequest(); }

private:
    void error(int code, int number);
    void runCommand(const std::string& commandLine);

    template <class T>
    void printOne(const T& item) {
        if constexpr (std::is_same_v<T, Tab>)
            screen().tabTo(item.column);
        else if constexpr (std::is_same_v<T, Zone>)
            screen().nextZone();
        else if constexpr (std::is_arithmetic_v<T>)
            screen().printItem(printedNumberText(item) + " ");
        else
            screen().printItem(std::string_view(item));
    }
    template <class T>
    void fileOne(int number, const T& item) {
        if constexpr (std::is_same_v<T, Tab>)
            files_.tabTo(number, item.column);
        else if constexpr (std::is_same_v<T, Zone>)
            files_.nextZone(number);
        else if constexpr (std::is_arithmetic_v<T>)
            files_.write(number, printedNumberText(item) + " ");
        else
            files_.write(number, std::string_view(item));
    }
    // The next key for a line entry; key traps wait until the entry has ended.
    Key waitRawKey();
    // Line entry: echoes accepted characters at the cursor, Backspace steps back, Enter ends the
    // entry with a line end.
    std::string lineEntry(const std::function<bool(const std::string&, char)>& accepts);
    static constexpr size_t kMaxEntry = 255;

    Backend& be_;
    FileTable files_;
    ToneQueue tones_;
    std::vector<IconImage> images_;
    std::vector<std::string> imagePaths_;

    std::function<void()> handler_;
    std::function<void(Trap)> trapHandler_;
    bool inHandler_ = false;
    bool inTrap_ = false;
    int errCode_ = 0;
    int errStatement_ = 0;
};

// Statement and condition macros for the module flows (see the top of this file). They expect a
// Runtime named `rt` in scope.
#define S(n, ...) rt.stmt((n), [&] { __VA_ARGS__; })
#define IF(n, ...) if (rt.cond((n), [&] { return static_cast<bool>(__VA_ARGS__); }))
#define WHILE(n, ...) while (rt.cond((n), [&] { return static_cast<bool>(__VA_ARGS__); }))

}  // namespace lum

/*
 * Carries out the program's statements that need the backend: errors with an optional handler,
 * traps served while waiting, keyboard reads and line entry, delays and tones, commands, and
 * loaded icon images. The waiting functions share one pattern: read input's change counter, check
 * for what they wait for, then pass that counter to waitForInput. A trap handler runs only outside
 * the error handler and never inside another trap. reset and restartPlatform return the runtime to
 * its starting state.
 */
#include "platform/runtime.hpp"

#include <fstream>
#include <iterator>

#include "platform/clock.hpp"
#include "platform/commands.hpp"
#include "platform/image.hpp"

namespace lum {

Runtime::Runtime(Backend& backend) : be_(backend) {}
Runtime::~Runtime() = default;

// ------------------------------------------------------------------ statements and errors

void Runtime::serveTraps() {
    // Traps never nest and never run inside the error handler; otherwise each pending trap is
    // taken and handled in order until none is left.
    if (inHandler_ || inTrap_ || !trapHandler_) return;
    while (auto trap = input().takePending()) {
        inTrap_ = true;
        try {
            trapHandler_(*trap);
        } catch (...) {
            // The flag is cleared on both paths, so an exception thrown by a trap does not leave
            // later traps blocked.
            inTrap_ = false;
            throw;
        }
        inTrap_ = false;
    }
}

void Runtime::armHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void Runtime::error(int code, int number) {
    // Only one level of handling: an error raised inside the handler goes to the error box.
    if (handler_ && !inHandler_) {
        errCode_ = code;
        errStatement_ = number;
        inHandler_ = true;
        // The handler is a copy: a handler that arms another one must not destroy itself.
        auto handler = handler_;
        try {
            handler();
        } catch (...) {
            inHandler_ = false;
            throw;
        }
        inHandler_ = false;
        return;
    }
    // For code 5 at statement 30, the title is "Unhandled Error #5" and the text starts with
    // "Line: 30 (in main module)"; a No answer ends the program with exit code 0.
    const std::string title = "Unhandled Error #" + std::to_string(code);
    const std::string text =
        "Line: " + std::to_string(number) + " (in main module)\n" + errorMessage(code) + "\nContinue?";
    if (!be_.errorBox(title, text, code, number)) throw ExitRequest{0};
}

// Traps, the screen and queued input are left alone here; restartPlatform clears those before
// calling reset.
void Runtime::reset() {
    files_.closeAll();
    images_.clear();
    imagePaths_.clear();
    handler_ = nullptr;
    inHandler_ = false;
}

void Runtime::restartPlatform() {
    input().disarmTraps();
    screen().reset();
    input().clear();
    reset();
}

// ------------------------------------------------------------------ screen

void Runtime::bload(std::string_view path) {
    // A missing file and one that cannot be opened both raise FileNotFound.
    if (!lum::fileExists(path)) raise(err::FileNotFound);
    std::ifstream in(resolvePath(path), std::ios::binary);
    if (!in) raise(err::FileNotFound);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    applyScreenImage(screen(), bytes);
}

// ------------------------------------------------------------------ keyboard

std::string Runtime::inkey() {
    // Does not wait: empty when no key is queued.
    if (auto k = input().take()) return k->text();
    return "";
}

std::string Runtime::waitInkey() {
    for (;;) {
        serveTraps();
        const uint64_t seen = input().changes();
        if (auto k = input().take()) return k->text();
        be_.waitForInput(seen, -1);
    }
}

std::string Runtime::waitKey() {
    for (;;) {
        serveTraps();
        const uint64_t seen = input().changes();
        // Returns the key's character code as one byte, where waitInkey returns the key's text.
        if (auto k = input().take()) return std::string(1, static_cast<char>(k->ch));
        be_.waitForInput(seen, -1);
    }
}

// Counts presses rather than taking queued keys, so no key is consumed; traps are served once more
// before returning.
void Runtime::waitKeyPress() {
    const uint64_t start = input().presses();
    for (;;) {
        serveTraps();
        const uint64_t seen = input().changes();
        if (input().presses() != start) {
            serveTraps();
            return;
        }
        be_.waitForInput(seen, -1);
    }
}

// Serves no traps, unlike the other waits, so a trap never runs in the middle of lineEntry.
Key Runtime::waitRawKey() {
    for (;;) {
        const uint64_t seen = input().changes();
        if (auto k = input().take()) return *k;
        be_.waitForInput(seen, -1);
    }
}

std::string Runtime::lineInput() {
    // Every character from the blank on is taken, the high half of the code page too; 127 is no
    // character.
    return lineEntry([](const std::string&, char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 32 && code != 127;
    });
}

int16_t Runtime::inputInt16() {
    // A minus is allowed only as the first character, then digits while the value still fits in 16
    // bits: after "3276", a '7' gives 32767 and is taken, while an '8' is refused; after "-3276",
    // an '8' gives -32768 and is taken.
    auto accepts = [](const std::string& text, char c) {
        if (c == '-') return text.empty();
        if (!isDigit(c)) return false;
        const std::string next = text + c;
        long v = 0;
        for (char d : next)
            if (d != '-') v = v * 10 + (d - '0');
        if (next[0] == '-') v = -v;
        return v >= -32768 && v <= 32767;
    };
    const std::string text = lineEntry(accepts);
    return static_cast<int16_t>(valueOf(text));
}

std::string Runtime::lineEntry(const std::function<bool(const std::string&, char)>& accepts) {
    std::string text;
    std::vector<std::pair<int, int>> places;  // screen place of each typed character
    for (;;) {
        const Key k = waitRawKey();
        // Enter (13) ends the entry. Backspace (8) removes the last character, blanks its cell and
        // leaves the cursor there.
        if (k.ch == 13) break;
        if (k.ch == 8) {
            if (text.empty()) continue;
            text.pop_back();
            auto [row, col] = places.back();
            places.pop_back();
            screen().moveCursor(row, col);
            screen().printChars(" ");
            screen().moveCursor(row, col);
            continue;
        }
        // Keys without a character code, input past kMaxEntry and refused characters are all
        // ignored.
        if (k.ch == 0 || text.size() >= kMaxEntry || !accepts(text, static_cast<char>(k.ch))) continue;
        // The place is recorded before printing, so a backspace returns to the character's own
        // cell.
        places.push_back(screen().outputPlace());
        text += static_cast<char>(k.ch);
        screen().printChars(std::string_view(&text.back(), 1));
    }
    screen().newLine();
    return text;
}

// ------------------------------------------------------------------ time and sound

std::string Runtime::date() {
    return dateText(be_.localTime());
}
std::string Runtime::time() {
    return timeText(be_.localTime());
}

void Runtime::delay(double seconds) {
    // The negated test also rejects NaN.
    if (!(seconds >= 0 && seconds <= 2147483.647)) raise(err::IllegalFunctionCall);
    const double deadline = be_.now() + seconds;
    for (;;) {
        serveTraps();
        const uint64_t seen = input().changes();
        if (be_.now() >= deadline) return;
        be_.waitForInput(seen, deadline);
    }
}

void Runtime::sound(double frequency, double ticks) {
    // A positive hold means the queue is full enough that the caller waits, through delay, so
    // traps are still served.
    const double hold = tones_.queue(be_.now(), frequency, ticks);
    be_.playTone(frequency, ticks);
    if (hold > 0) delay(hold);
}

void Runtime::beep() {
    be_.playBeep();
    delay(ToneQueue::kBeepDelay);
}

// ------------------------------------------------------------------ commands and window

void Runtime::runCommand(const std::string& commandLine) {
    // The backend hears of every command; only three kinds act, and Other does nothing here.
    be_.commandStarted(commandLine);
    const Command c = parseCommand(commandLine);
    switch (c.kind) {
    case Command::Kind::DirListing: writeDirListing(c.pattern, c.target); break;
    case Command::Kind::HelpPage: be_.openHelpPage(resolvePath(c.target).string()); break;
    case Command::Kind::Notepad: be_.showTextFile(c.target); break;
    case Command::Kind::Other: break;
    }
}

// Behaves exactly like shell here.
void Runtime::shellHide(const std::string& commandLine) {
    runCommand(commandLine);
}
void Runtime::shell(const std::string& commandLine) {
    runCommand(commandLine);
}

int32_t Runtime::loadImage(const std::string& path) {
    std::ifstream in(resolvePath(path), std::ios::binary);
    if (!in || !lum::fileExists(path)) return -1;
    // A file far larger than any icon is not read.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives a negative value on failure.
    if (size < 0 || static_cast<uintmax_t>(size) > kMaxIconFileBytes) return -1;
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Keeps only the bytes actually read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    auto img = decodeImage(bytes);
    if (!img) return -1;
    images_.push_back(std::move(*img));
    imagePaths_.push_back(path);
    // Handles count down from -2: the first image gets -2 and the second -3; icon maps them back
    // with -2 - handle, giving 0 and 1.
    return -1 - static_cast<int32_t>(images_.size());
}

void Runtime::icon(int32_t handle) {
    const long index = -2L - handle;
    // Rejects -1 (the failure result), non-negative values and handles beyond the loaded images.
    if (handle >= -1 || index >= static_cast<long>(images_.size())) raise(err::InvalidHandle);
    be_.setIcon(imagePaths_[index], images_[index]);
}

}  // namespace lum

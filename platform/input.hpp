// The keyboard as the program sees it: a 15-key buffer of PC key codes, the count of key presses,
// and the function-key traps F1 and F10 with their pending presses. Filled by the window backend
// (any thread), read by the program thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace lum {

// One buffered key: a character, or character 0 and a scan code for an extended key.
struct Key {
    uint8_t ch = 0;
    uint8_t scan = 0;
    // The key as the non-waiting key read gives it: one character, or character 0 and the code.
    std::string text() const;
    bool operator==(const Key&) const = default;
};

namespace scan {
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                         F10 = 68, F11 = 133, F12 = 134;
inline constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
                         Ins = 82, Del = 83;
}  // namespace scan

enum class Trap { F1 = 0, F10 = 1 };

class Input {
public:
    static constexpr size_t kBufferSize = 15;

    // --- window side (any thread) ---
    // A key press. An enabled trap takes F1/F10 before the buffer; a full buffer drops the key.
    void press(Key key);
    // A press that puts nothing into the buffer (Shift alone).
    void pressWithoutKey();
    // Wakes the program thread's wait without a key (box answers, shutdown).
    void wake();

    // --- program side ---
    std::optional<Key> take();
    void clear();
    size_t buffered() const;
    // Every press so far, trapped ones included (the wait for a key press compares it).
    uint64_t presses() const;
    // Enabling keeps the count; binding a handler sets it to 0; the restart disarms both.
    void enableTrap(Trap t);
    void bindTrap(Trap t);
    void disarmTraps();
    bool trapEnabled(Trap t) const;
    int pending(Trap t) const;
    // Takes the oldest pending press; nullopt when none is pending.
    std::optional<Trap> takePending();

    // Blocks until something was pressed or woken since `seen` (see changes()), or the deadline
    // (seconds on the steady clock; < 0 waits without limit). Used by the real window backend.
    uint64_t changes() const;
    void waitForChange(uint64_t seen, double deadlineSeconds);

private:
    void changed();  // with mutex_ held

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Key> buffer_;
    uint64_t presses_ = 0;
    uint64_t changes_ = 0;
    bool enabled_[2] = {false, false};
    std::deque<Trap> pending_;  // trapped presses not yet served, oldest first
};

}  // namespace lum

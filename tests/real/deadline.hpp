// How long a wait of the real-window tests lasts at most, as xtest.DEADLINE for the scripted ones:
// a wait ends as soon as what it waits for has happened, so only a check that fails pays for all of
// it, and a heavily loaded machine has room.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace lum::realtest {

inline constexpr std::chrono::seconds kDeadline{60};

// Asks `done` again and again until it holds or the deadline passes; its last answer.
inline bool pollUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace lum::realtest

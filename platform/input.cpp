/*
 * Implements the keyboard state that the window side shares with the program thread, and every
 * member takes the one mutex. press counts each press. It then either records an enabled F1/F10
 * trap in the pending queue or appends the key to a buffer capped at kBufferSize. The program
 * drains these with take and takePending. Each window-side call bumps a change counter and
 * notifies the condition variable, so waitForChange returns once that counter differs from the
 * value the caller read earlier from changes().
 */
#include "platform/input.hpp"

#include <algorithm>
#include <chrono>

namespace lum {

std::string Key::text() const {
    if (ch != 0) return std::string(1, static_cast<char>(ch));
    // An extended key becomes two bytes, a zero then the scan code; for example F1 gives {0, 59}.
    return std::string{'\0', static_cast<char>(scan)};
}

void Input::changed() {
    // The counter is bumped under the same lock the waiter's predicate reads it under, so no
    // change falls between its check and its wait.
    ++changes_;
    cv_.notify_all();
}

void Input::press(Key key) {
    std::lock_guard lock(mutex_);
    ++presses_;
    if (key.ch == 0 && (key.scan == scan::F1 || key.scan == scan::F10)) {
        // The index matches the Trap values: F1 is 0 and F10 is 1.
        int t = key.scan == scan::F1 ? 0 : 1;
        if (enabled_[t]) {
            pending_.push_back(static_cast<Trap>(t));
            changed();
            return;
        }
    }
    // A 16th key while 15 are buffered is dropped, yet it still counts in presses_ and still wakes
    // the waiter.
    if (buffer_.size() < kBufferSize) buffer_.push_back(key);
    changed();
}

void Input::pressWithoutKey() {
    std::lock_guard lock(mutex_);
    ++presses_;
    changed();
}

void Input::wake() {
    std::lock_guard lock(mutex_);
    changed();
}

std::optional<Key> Input::take() {
    std::lock_guard lock(mutex_);
    if (buffer_.empty()) return std::nullopt;
    Key k = buffer_.front();
    buffer_.pop_front();
    return k;
}

void Input::clear() {
    std::lock_guard lock(mutex_);
    buffer_.clear();
}

size_t Input::buffered() const {
    std::lock_guard lock(mutex_);
    return buffer_.size();
}

uint64_t Input::presses() const {
    std::lock_guard lock(mutex_);
    return presses_;
}

void Input::enableTrap(Trap t) {
    std::lock_guard lock(mutex_);
    enabled_[static_cast<int>(t)] = true;
}

void Input::bindTrap(Trap t) {
    std::lock_guard lock(mutex_);
    // Removes every pending press of this trap, so pending(t) reads 0 afterwards, and the trap
    // stays enabled.
    std::erase(pending_, t);
}

void Input::disarmTraps() {
    std::lock_guard lock(mutex_);
    enabled_[0] = enabled_[1] = false;
    pending_.clear();
}

bool Input::trapEnabled(Trap t) const {
    std::lock_guard lock(mutex_);
    return enabled_[static_cast<int>(t)];
}

int Input::pending(Trap t) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(pending_.begin(), pending_.end(), t));
}

std::optional<Trap> Input::takePending() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    Trap t = pending_.front();
    pending_.pop_front();
    return t;
}

uint64_t Input::changes() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

void Input::waitForChange(uint64_t seen, double deadlineSeconds) {
    std::unique_lock lock(mutex_);
    auto ready = [&] { return changes_ != seen; };
    if (deadlineSeconds < 0) {
        cv_.wait(lock, ready);
        return;
    }
    // The deadline is an absolute steady_clock time since the clock's epoch, not a span from now.
    auto deadline =
        std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(deadlineSeconds)));
    cv_.wait_until(lock, deadline, ready);
}

}  // namespace lum

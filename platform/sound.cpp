/*
 * Decides whether a tone is accepted and, from the queue's end time, how long the program must
 * wait after queuing it.
 */
#include "platform/sound.hpp"

#include <algorithm>

#include "platform/errors.hpp"

namespace lum {

double ToneQueue::queuedAt(double now) const {
    return std::max(0.0, end_ - now);
}

double ToneQueue::queue(double now, double frequency, double ticks) {
    if ((frequency != 0 && frequency < 37) || frequency > 32767 || ticks < 0 || ticks > 65535)
        raise(err::IllegalFunctionCall);
    const double length = ticks / kTicksPerSecond;
    const double before = queuedAt(now);
    // A new tone starts when the queue ends or now, whichever is later.
    end_ = std::max(end_, now) + length;
    if (0.95 * length * 1000.0 < 251.0) return 0.0;
    // For 18.2 ticks (1 s) on an empty queue the result is max(0.45, 0.7) = 0.7 s.
    return std::max(0.95 * (before + length) - 0.5, 0.95 * length - 0.25);
}

}  // namespace lum

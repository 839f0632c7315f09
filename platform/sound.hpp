// The tone queue's rules: which tones are refused and how long a queued tone holds the program.
#pragma once

namespace lum {

class ToneQueue {
public:
    static constexpr double kTicksPerSecond = 18.2;
    static constexpr double kBeepFrequency = 783.99;
    static constexpr double kBeepSeconds = 0.2;
    static constexpr double kBeepDelay = 0.25;

    // Refuses a frequency below 37 Hz (other than 0) or above 32,767 Hz, or a length outside
    // 0..65,535 ticks, with error 5. Otherwise queues the tone behind the sound still queued at
    // `now` and returns the seconds the program is held: for a tone whose 0.95 x length in
    // milliseconds is at least 251, 0.95 x (sound queued before it + its length) - 0.5 seconds,
    // never less than 0.95 x its length - 0.25 seconds; 0 for a shorter tone.
    double queue(double now, double frequency, double ticks);
    // Seconds of sound still queued at `now`.
    double queuedAt(double now) const;
    void clear() { end_ = 0; }

private:
    double end_ = 0;  // when the queued sound ends, on the caller's clock
};

}  // namespace lum

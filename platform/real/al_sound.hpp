// Tones through OpenAL Soft: square waves generated in small chunks and streamed through one
// source, each tone queued behind the sound still playing, about a second of sound ahead of the
// device and refilled as it plays (the program's timing comes from its own tone queue, not from
// this one). Without an output device everything is accepted and nothing sounds (the caller keeps
// the timing). The device is paused while no tone has been queued for a moment (nothing is mixed
// or streamed then) and resumed by the next tone.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace lum {

// Square-wave samples: `count` samples of `frequency` Hz (0: silence) at `rate`, continuing from
// `phase` (0..1, updated) with amplitude `level`.
void fillSquareWave(int16_t* out, size_t count, double frequency, int rate, double& phase, int16_t level);

class AlSound {
public:
    static constexpr int kRate = 44100;
    // How long the queue stays empty before the device is paused.
    static constexpr double kIdleSeconds = 1.0;

    // Opens the default device; `silent()` tells when there is none.
    AlSound();
    ~AlSound();
    AlSound(const AlSound&) = delete;
    AlSound& operator=(const AlSound&) = delete;

    bool silent() const { return !device_; }
    // Whether the device is paused now (for tests).
    bool paused();
    // Queues a tone of `seconds` (frequency 0 is a rest) behind the queued ones.
    void queue(double frequency, double seconds);
    // Blocks until everything queued has been played (or at once when silent).
    void drain();

private:
    struct Tone {
        double frequency;
        size_t samples;
    };
    void run();
    bool feed();  // with mutex_ held: fills the free buffers; false when nothing is left to play

    void pauseDevice();   // with mutex_ held
    void resumeDevice();  // with mutex_ held

    void* device_ = nullptr;
    LPALCDEVICEPAUSESOFT pauseFn_ = nullptr;  // ALC_SOFT_pause_device, when the library has it
    LPALCDEVICERESUMESOFT resumeFn_ = nullptr;
    bool paused_ = false;
    void* context_ = nullptr;
    unsigned int source_ = 0;
    std::vector<unsigned int> freeBuffers_;

    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<Tone> tones_;
    double phase_ = 0;
    bool playing_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace lum

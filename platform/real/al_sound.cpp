#include "platform/real/al_sound.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cmath>
#include <string_view>

namespace lum {

namespace {
constexpr size_t kChunk = 1024;  // samples per buffer, about 23 ms
// About a second of sound is queued ahead of the device (44 buffers, 1.02 s): the device does not
// run dry while this thread, or the device's own, waits that long to be scheduled on a busy machine.
constexpr int kBuffers = static_cast<int>((AlSound::kRate + kChunk - 1) / kChunk);
// While sound plays, the played buffers are filled again this often (4 chunks, about 93 ms), so
// the queue never holds much less than a second while there is more to play.
constexpr auto kRefillInterval = std::chrono::microseconds(1000000 * 4 * kChunk / AlSound::kRate);
constexpr int16_t kLevel = 8000;
}  // namespace

void fillSquareWave(int16_t* out, size_t count, double frequency, int rate, double& phase, int16_t level) {
    if (frequency <= 0) {
        for (size_t i = 0; i < count; ++i) out[i] = 0;
        phase = 0;
        return;
    }
    const double step = frequency / rate;
    for (size_t i = 0; i < count; ++i) {
        out[i] = phase < 0.5 ? level : static_cast<int16_t>(-level);
        phase += step;
        phase -= std::floor(phase);
    }
}

AlSound::AlSound() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) return;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return;
    }
    alGetError();
    ALuint src = 0;
    alGenSources(1, &src);
    ALuint bufs[kBuffers] = {};
    alGenBuffers(kBuffers, bufs);
    if (alGetError() != AL_NO_ERROR) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return;
    }
    alSourcef(src, AL_GAIN, 1.0f);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    device_ = dev;
    context_ = ctx;
    source_ = src;
    freeBuffers_.assign(bufs, bufs + kBuffers);
    // OpenAL Soft's wave file writer starts its file again on a resume, so it is never paused.
    const ALCchar* name = alcGetString(dev, ALC_ALL_DEVICES_SPECIFIER);
    const bool waveWriter = name && std::string_view(name) == "Wave File Writer";
    if (!waveWriter && alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) {
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(dev, "alcDevicePauseSOFT"));
        auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(dev, "alcDeviceResumeSOFT"));
        if (pause && resume) {
            pauseFn_ = pause;
            resumeFn_ = resume;
        }
    }
    thread_ = std::thread([this] { run(); });
}

AlSound::~AlSound() {
    if (!device_) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    alSourceStop(source_);
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    while (queued-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        freeBuffers_.push_back(b);
    }
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(freeBuffers_.size()), freeBuffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AlSound::queue(double frequency, double seconds) {
    if (!device_ || !(seconds > 0)) return;
    size_t samples = static_cast<size_t>(std::llround(seconds * kRate));
    if (samples == 0) return;
    {
        std::lock_guard lock(mutex_);
        tones_.push_back({frequency, samples});
        playing_ = true;
    }
    wake_.notify_all();
}

void AlSound::drain() {
    if (!device_) return;
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [&] { return !playing_ || stop_; });
}

bool AlSound::feed() {
    // Take back the buffers already played.
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        freeBuffers_.push_back(b);
    }
    // Fill the free ones with the next samples; a chunk may hold the end of one tone and the start
    // of the next.
    int16_t chunk[kChunk];
    while (!freeBuffers_.empty() && !tones_.empty()) {
        size_t n = 0;
        while (n < kChunk && !tones_.empty()) {
            Tone& t = tones_.front();
            size_t take = std::min(kChunk - n, t.samples);
            fillSquareWave(chunk + n, take, t.frequency, kRate, phase_, kLevel);
            n += take;
            t.samples -= take;
            if (t.samples == 0) {
                tones_.pop_front();
                phase_ = 0;
            }
        }
        ALuint b = freeBuffers_.back();
        freeBuffers_.pop_back();
        alBufferData(b, AL_FORMAT_MONO16, chunk, static_cast<ALsizei>(n * sizeof(int16_t)), kRate);
        alSourceQueueBuffers(source_, 1, &b);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0 && state != AL_PLAYING) alSourcePlay(source_);
    return queued > 0 || !tones_.empty();
}

bool AlSound::paused() {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AlSound::pauseDevice() {
    if (paused_ || !pauseFn_) return;
    pauseFn_(static_cast<ALCdevice*>(device_));
    paused_ = true;
}

void AlSound::resumeDevice() {
    if (!paused_) return;
    resumeFn_(static_cast<ALCdevice*>(device_));
    paused_ = false;
}

void AlSound::run() {
    std::unique_lock lock(mutex_);
    // Nothing sounds yet: the device sleeps until the first tone.
    pauseDevice();
    while (!stop_) {
        if (!playing_) {
            auto woken = [&] { return stop_ || playing_; };
            if (!paused_ && pauseFn_ &&
                !wake_.wait_for(lock, std::chrono::duration<double>(kIdleSeconds), woken))
                pauseDevice();
            wake_.wait(lock, woken);
            continue;
        }
        resumeDevice();
        if (!feed()) {
            playing_ = false;
            drained_.notify_all();
            continue;
        }
        // A new tone wakes the thread at once; otherwise it sleeps until the next refill.
        wake_.wait_for(lock, kRefillInterval);
    }
    playing_ = false;
    drained_.notify_all();
}

}  // namespace lum

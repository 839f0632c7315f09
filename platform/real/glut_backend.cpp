// The backend made and ended, and the Backend calls of the program thread: each hands its request
// to the main thread (or waits there for its answer) and wakes it; none touches freeglut, OpenGL
// or Xlib.
#include "platform/real/glut_backend.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/real/spawn.hpp"
#include "platform/sound.hpp"

namespace lum {

GlutBackend* GlutBackend::self_ = nullptr;

GlutBackend::GlutBackend(ScreenFonts fonts) : fonts_(std::move(fonts)), sound_(std::make_unique<AlSound>()) {
    self_ = this;
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

GlutBackend::~GlutBackend() {
    if (self_ == this) self_ = nullptr;
    if (wakeFd_ >= 0) close(wakeFd_);
}

double GlutBackend::now() {
    // Input::waitForChange takes its deadline as seconds since the steady clock's epoch.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

LocalTime GlutBackend::localTime() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void GlutBackend::wakeMain() {
    if (wakeFd_ < 0) return;
    uint64_t one = 1;
    ssize_t n = write(wakeFd_, &one, sizeof one);
    (void)n;  // a full counter already wakes the main thread
}

void GlutBackend::exitIfLost() {
    // Every wait and window request passes here, so a program that waits for a key ends at once;
    // the module loop closes the files as for the immediate exit.
    if (lost_) throw ExitRequest{kLostExitCode};
}

void GlutBackend::waitForInput(uint64_t seen, double deadline) {
    exitIfLost();
    // The main thread shows what was drawn before the wait without waiting for its next look.
    programWaiting_ = true;
    wakeMain();
    input_.waitForChange(seen, deadline);
    programWaiting_ = false;
    wakeMain();
    exitIfLost();
}

void GlutBackend::playTone(double frequency, double ticks) {
    exitIfLost();
    if (sound_) sound_->queue(frequency, ticks / ToneQueue::kTicksPerSecond);
}

void GlutBackend::playBeep() {
    exitIfLost();
    if (sound_) sound_->queue(ToneQueue::kBeepFrequency, ToneQueue::kBeepSeconds);
}

void GlutBackend::commandStarted(const std::string&) {
    exitIfLost();
}

void GlutBackend::openHelpPage(const std::string& path) {
    // The screen shows nothing of a help page that does not open: one line on standard error says
    // why (from the reaping thread when xdg-open itself fails).
    auto notOpened = [](const std::string& page, const std::string& why) {
        std::fprintf(stderr, "lumivar: help page %s not opened: %s\n", page.c_str(), why.c_str());
    };
    std::error_code ec;
    std::filesystem::path page =
        std::filesystem::exists(path, ec) ? std::filesystem::path(path) : resolvePath(path);
    page = std::filesystem::absolute(page, ec);
    if (ec) {
        notOpened(path, "its path cannot be made absolute (" + ec.message() + ")");
        return;
    }
    std::optional<std::string> opener = findInPath("xdg-open");
    if (!opener) {
        notOpened(page.string(), "xdg-open is not installed");
        return;
    }
    bool started =
        spawnDetached(*opener, {"xdg-open", page.string()}, [page, notOpened](const ChildEnd& end) {
            if (end.status != 0) notOpened(page.string(), childEndText("xdg-open", end));
        });
    if (!started) notOpened(page.string(), "xdg-open could not be started");
}

void GlutBackend::showTextFile(const std::string& path) {
    exitIfLost();
    std::filesystem::path file = resolvePath(path);
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    std::optional<std::vector<uint8_t>> contents;
    if (exists && std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (in) contents.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) contents.reset();
    }
    auto viewer = std::make_unique<TextViewer>(path, std::move(contents), !exists);
    viewer_.request(std::move(viewer), std::filesystem::absolute(file, ec).string());
    programWaiting_ = true;
    wakeMain();
    viewer_.waitUntilClosed([&] { return ended_.load() || lost_.load(); });
    programWaiting_ = false;
    exitIfLost();
}

void GlutBackend::setTitle(const std::string& title) {
    exitIfLost();
    {
        std::lock_guard lock(mutex_);
        pendingTitle_ = title;
    }
    wakeMain();
}

void GlutBackend::setIcon(const std::string&, const IconImage& image) {
    exitIfLost();
    {
        std::lock_guard lock(mutex_);
        pendingIcon_ = image;
    }
    wakeMain();
}

void GlutBackend::hideMousePointer() {
    {
        std::lock_guard lock(mutex_);
        pendingHidePointer_ = true;
    }
    wakeMain();
}

void GlutBackend::allowFullScreen() {
    fullScreenAllowed_ = true;
}

void GlutBackend::takeOverCloseRequest() {
    // Close requests made before this are dropped: the main thread serves them on its next look,
    // and from now on it ignores them.
    closeTakenOver_ = true;
}

bool GlutBackend::errorBox(const std::string& title, const std::string& text, int, int) {
    exitIfLost();
    auto box = std::make_unique<ErrorBox>(title, text);
    bool answer = false;
    {
        std::unique_lock lock(mutex_);
        boxAnswer_.reset();
        pendingBox_ = std::move(box);
        programWaiting_ = true;
        wakeMain();
        answered_.wait(lock, [&] { return boxAnswer_.has_value() || ended_.load() || lost_.load(); });
        programWaiting_ = false;
        answer = boxAnswer_.value_or(false);
    }
    exitIfLost();
    return answer;
}

void GlutBackend::programEnded(int code) {
    {
        std::lock_guard lock(mutex_);
        if (ended_) return;
        exitCode_ = code;
        ended_ = true;
    }
    answered_.notify_all();
    viewer_.wakeWaiter();
    wakeMain();
}

}  // namespace lum

// The small pieces of the real window: square waves, the icon property's numbers, the program
// search in PATH and detached starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/real/al_sound.hpp"
#include "platform/real/spawn.hpp"
#include "platform/real/x11_window.hpp"

namespace lum {
namespace {

TEST(RealSquareWave, HalfPeriodsAtTheFrequency) {
    // 441 Hz at 44100 Hz: 100 samples a period, 50 high then 50 low.
    std::vector<int16_t> s(300);
    double phase = 0;
    fillSquareWave(s.data(), s.size(), 441, 44100, phase, 1000);
    EXPECT_EQ(s[0], 1000);
    EXPECT_EQ(s[49], 1000);
    EXPECT_EQ(s[50], -1000);
    EXPECT_EQ(s[99], -1000);
    EXPECT_EQ(s[100], 1000);
    // Continuing from the phase left gives the same wave as one long call.
    std::vector<int16_t> a(150), b(150);
    phase = 0;
    fillSquareWave(a.data(), 150, 441, 44100, phase, 1000);
    fillSquareWave(b.data(), 150, 441, 44100, phase, 1000);
    a.insert(a.end(), b.begin(), b.end());
    EXPECT_EQ(a, s);
}

TEST(RealSquareWave, FrequencyZeroIsSilence) {
    std::vector<int16_t> s(64, 7);
    double phase = 0.3;
    fillSquareWave(s.data(), s.size(), 0, 44100, phase, 1000);
    for (int16_t v : s) EXPECT_EQ(v, 0);
}

TEST(RealIcon, CardinalsAreWidthHeightAndArgb) {
    IconImage img;
    img.width = 2;
    img.height = 1;
    img.rgba = {0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x80, 0xFF};
    std::vector<unsigned long> v = x11::iconCardinals(img);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], 2u);
    EXPECT_EQ(v[1], 1u);
    EXPECT_EQ(v[2], 0x44112233u);
    EXPECT_EQ(v[3], 0xFFFF0080u);
}

TEST(RealIcon, LargeImagesAreScaledDownAndDamagedOnesRefused) {
    IconImage img;
    img.width = 512;
    img.height = 256;
    img.rgba.assign(512 * 256 * 4, 0xFF);
    std::vector<unsigned long> v = x11::iconCardinals(img, 256);
    ASSERT_EQ(v.size(), 2u + 256 * 128);
    EXPECT_EQ(v[0], 256u);
    EXPECT_EQ(v[1], 128u);
    img.rgba.resize(10);  // shorter than its size says
    EXPECT_TRUE(x11::iconCardinals(img).empty());
    EXPECT_TRUE(x11::iconCardinals(IconImage{}).empty());
}

TEST(RealSpawn, FindsExecutablesInPath) {
    auto dir = std::filesystem::temp_directory_path() / ("lumivar-path-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "tool") << "#!/bin/sh\nexit 3\n";
    std::ofstream(dir / "plain") << "text";
    std::filesystem::permissions(dir / "tool", std::filesystem::perms::owner_all);
    std::string path = "/nonexistent:" + dir.string();
    EXPECT_EQ(findInPath("tool", path.c_str()), (dir / "tool").string());
    EXPECT_FALSE(findInPath("plain", path.c_str()));  // not executable
    EXPECT_FALSE(findInPath("missing", path.c_str()));
    EXPECT_FALSE(findInPath("a/tool", path.c_str()));
    EXPECT_FALSE(findInPath("", path.c_str()));

    // Started without waiting; the exit status arrives on the reaping thread.
    std::mutex m;
    std::condition_variable cv;
    int status = -2;
    ASSERT_TRUE(spawnDetached((dir / "tool").string(), {"tool", "a b"}, [&](int s) {
        std::lock_guard lock(m);
        status = s;
        cv.notify_all();
    }));
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return status != -2; }));
    EXPECT_EQ(status, 3);
    lock.unlock();
    EXPECT_FALSE(spawnDetached((dir / "missing").string(), {"missing"}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lum

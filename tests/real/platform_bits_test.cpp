// The small pieces of the real window: square waves, the icon property's numbers, the program
// search in PATH and detached starts with what their children say on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "platform/real/al_sound.hpp"
#include "platform/real/spawn.hpp"
#include "platform/real/x11_window.hpp"
#include "tests/real/deadline.hpp"

namespace lum {
namespace {

TEST(RealSquareWave, HalfPeriodsAtTheFrequency) {
    // 441 Hz at 44100 Hz: 100 samples a period, 50 high then 50 low.
    std::vector<int16_t> s(300);
    // phase is updated in place and keeps the position within the period from one call to the
    // next, which the split calls below rely on.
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
    // Frequency 0 overwrites every sample with 0, the preset 7s included, whatever the phase
    // holds.
    fillSquareWave(s.data(), s.size(), 0, 44100, phase, 1000);
    for (int16_t v : s) EXPECT_EQ(v, 0);
}

TEST(RealIcon, CardinalsAreWidthHeightAndArgb) {
    IconImage img;
    img.width = 2;
    img.height = 1;
    img.rgba = {0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x80, 0xFF};
    // The result is the width, the height and then one value per pixel, held in longs as Xlib
    // expects for 32-bit property data.
    std::vector<unsigned long> v = x11::iconCardinals(img);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], 2u);
    EXPECT_EQ(v[1], 1u);
    // RGBA bytes 0x11 0x22 0x33 0x44 pack with alpha in the top byte, then red, green and blue:
    // 0x44112233.
    EXPECT_EQ(v[2], 0x44112233u);
    EXPECT_EQ(v[3], 0xFFFF0080u);
}

TEST(RealIcon, LargeImagesAreScaledDownAndDamagedOnesRefused) {
    IconImage img;
    img.width = 512;
    img.height = 256;
    img.rgba.assign(512 * 256 * 4, 0xFF);
    // With a largest side of 256, the 512 by 256 image halves to 256 by 128 and keeps its shape,
    // giving 2 + 32768 values.
    std::vector<unsigned long> v = x11::iconCardinals(img, 256);
    ASSERT_EQ(v.size(), 2u + 256 * 128);
    EXPECT_EQ(v[0], 256u);
    EXPECT_EQ(v[1], 128u);
    img.rgba.resize(10);  // shorter than its size says
    EXPECT_TRUE(x11::iconCardinals(img).empty());
    EXPECT_TRUE(x11::iconCardinals(IconImage{}).empty());
}

TEST(RealSpawn, FindsExecutablesInPath) {
    // The directory name includes the process id, so separate test processes each write their own
    // scripts.
    auto dir = std::filesystem::temp_directory_path() / ("lumivar-path-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "tool") << "#!/bin/sh\nexit 3\n";
    std::ofstream(dir / "plain") << "text";
    // owner_all replaces the mode with the owner's read, write and execute bits. plain keeps a
    // mode without execute, which findInPath must reject.
    std::filesystem::permissions(dir / "tool", std::filesystem::perms::owner_all);
    // The search has to skip the missing first directory and go on to the next one.
    std::string path = "/nonexistent:" + dir.string();
    EXPECT_EQ(findInPath("tool", path.c_str()), (dir / "tool").string());
    EXPECT_FALSE(findInPath("plain", path.c_str()));  // not executable
    EXPECT_FALSE(findInPath("missing", path.c_str()));
    // Names that contain a slash, and the empty name, are not looked up in PATH.
    EXPECT_FALSE(findInPath("a/tool", path.c_str()));
    EXPECT_FALSE(findInPath("", path.c_str()));

    // Started without waiting; the exit status arrives on the reaping thread.
    std::mutex m;
    std::condition_variable cv;
    std::optional<ChildEnd> end;
    // The script exits with 3, and "a b" is passed as a single argument. The callback runs on the
    // reaping thread, so it stores the result under m and wakes the waiter.
    ASSERT_TRUE(spawnDetached((dir / "tool").string(), {"tool", "a b"}, [&](const ChildEnd& e) {
        std::lock_guard lock(m);
        end = e;
        cv.notify_all();
    }));
    std::unique_lock lock(m);
    // kDeadline bounds the wait, so a lost callback fails the test instead of hanging it. The
    // predicate also catches a notification sent before the wait began.
    ASSERT_TRUE(cv.wait_for(lock, realtest::kDeadline, [&] { return end.has_value(); }));
    EXPECT_EQ(end->status, 3);
    EXPECT_EQ(end->signal, 0);
    EXPECT_EQ(childEndText("tool", *end), "tool ended with status 3");
    lock.unlock();
    // A program that cannot be started reports nothing later.
    bool reported = false;
    EXPECT_FALSE(
        spawnDetached((dir / "missing").string(), {"missing"}, [&](const ChildEnd&) { reported = true; }));
    EXPECT_FALSE(reported);
    std::filesystem::remove_all(dir);
}

TEST(RealSpawn, TellsTheLastLineAChildWroteOnStandardError) {
    auto dir = std::filesystem::temp_directory_path() / ("lumivar-stderr-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* script;  // the body of a shell script
        int status, signal;
        const char* lastLine;
        const char* text;  // childEndText's
    };
    // The report ignores blank and space-only lines and trims surrounding spaces, and it still
    // counts a last line with no newline. Standard output is not captured. The 3000 lines of about
    // 40 characters add up to roughly 120 KB.
    const Case cases[] = {
        {"echo 'lp: looking' >&2\necho 'lp: Error - No default destinations added.' >&2\nprintf '\\n  \\n' "
         ">&2\n"
         "exit 1",
         1, 0, "lp: Error - No default destinations added.", "tool ended with status 1"},
        {"printf '  no line end  ' >&2\nexit 0", 0, 0, "no line end", "tool ended with status 0"},
        {"echo 'on standard output'\nexit 2", 2, 0, "", "tool ended with status 2"},
        // More than a pipe holds: the child is never stuck on a full pipe.
        {"i=0\nwhile [ $i -lt 3000 ]; do echo 'a line of forty characters, or near it' >&2; i=$((i+1)); "
         "done\n"
         "echo last >&2",
         0, 0, "last", "tool ended with status 0"},
        {"echo 'going' >&2\nkill -9 $$", -1, 9, "going", "tool was ended by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The temporary stream closes the file at the end of this statement, so the whole script
        // is on disk before it is made executable and run.
        std::ofstream(dir / "tool") << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(dir / "tool", std::filesystem::perms::owner_all);
        std::mutex m;
        std::condition_variable cv;
        std::optional<ChildEnd> end;
        ASSERT_TRUE(spawnDetached((dir / "tool").string(), {"tool"},
                                  [&](const ChildEnd& e) {
                                      std::lock_guard lock(m);
                                      end = e;
                                      cv.notify_all();
                                  },
                                  ChildStderr::Captured));
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, realtest::kDeadline, [&] { return end.has_value(); }));
        EXPECT_EQ(end->status, c.status);
        EXPECT_EQ(end->signal, c.signal);
        EXPECT_EQ(end->lastErrorLine, c.lastLine);
        EXPECT_EQ(childEndText("tool", *end), c.text);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lum

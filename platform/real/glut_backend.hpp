// The real window: a freeglut window showing the text screen with OpenGL, the keyboard turned into
// PC keys, OpenAL tones, the window's title, icon, pointer and full-screen switching, the error box
// and the text viewer (a ViewerWindow). The program runs on a thread of its own; everything that
// touches freeglut, OpenGL or Xlib happens on the main thread. The main thread sleeps until an X
// event comes, the program thread wakes it (a request, the start or end of a wait), or a blink
// phase turns; while the program thread runs it looks for screen changes once a frame
// (frame_schedule decides what is drawn again and when the next look is due). The member functions
// are defined by job: glut_backend.cpp (the program thread's calls), window_loop.cpp (the loop, the
// requests taken at each look, the window lost), window_drawing.cpp (the picture) and
// window_input.cpp (the keyboard, the mouse, close requests and the error box's answers).
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/backend.hpp"
#include "platform/real/al_sound.hpp"
#include "platform/real/cell_renderer.hpp"
#include "platform/real/error_box.hpp"
#include "platform/real/frame_schedule.hpp"
#include "platform/real/keymap.hpp"
#include "platform/real/psf_font.hpp"
#include "platform/real/screen_picture.hpp"
#include "platform/real/viewer_window.hpp"

namespace lum {

struct ScreenFonts {
    BitmapFont font16;                // 25 rows
    std::optional<BitmapFont> font9;  // 43 rows (the 16-line font squeezed when missing)
};

class GlutBackend final : public Backend {
public:
    static constexpr int kWidth = 640, kHeight = 400;
    // The exit code when the window or the display connection is lost.
    static constexpr int kLostExitCode = 1;

    explicit GlutBackend(ScreenFonts fonts);
    ~GlutBackend() override;

    // ---- Backend (program thread)
    TextScreen& screen() override { return screen_; }
    Input& input() override { return input_; }
    double now() override;
    LocalTime localTime() override;
    void waitForInput(uint64_t seen, double deadline) override;
    void playTone(double frequency, double ticks) override;
    void playBeep() override;
    void commandStarted(const std::string& commandLine) override;
    void openHelpPage(const std::string& path) override;
    void showTextFile(const std::string& path) override;
    void setTitle(const std::string& title) override;
    void setIcon(const std::string& programPath, const IconImage& image) override;
    void hideMousePointer() override;
    void allowFullScreen() override;
    void takeOverCloseRequest() override;
    bool errorBox(const std::string& title, const std::string& text, int code, int statement) override;
    void programEnded(int code) override;

    // ---- main thread
    // After glutInit: opens the window; false (with a message on stderr) when no window can be made.
    bool openWindow();
    // Handles the window until the program has ended, the window was closed before the close
    // request was taken over, or the window was lost (then the program thread is asked to end as
    // the immediate exit does, and the process ends with kLostExitCode and a line on stderr).
    void runLoop();
    // After runLoop has returned.
    bool endedByCloseRequest() const { return closedEarly_; }
    int exitCode() const { return exitCode_.load(); }
    // Stops the sound (the device is closed; a wave file being written is completed).
    void stopSound() { sound_.reset(); }
    // For the sound test: whether there is no device, and a wait until the queue has sounded.
    bool soundSilent() const { return !sound_ || sound_->silent(); }
    void drainSound() {
        if (sound_) sound_->drain();
    }
    bool soundPaused() { return sound_ && sound_->paused(); }

private:
    // freeglut callbacks (one backend per process).
    static GlutBackend* self_;
    static void cbDisplay();
    static void cbReshape(int w, int h);
    static void cbKeyboard(unsigned char ch, int x, int y);
    static void cbKeyboardUp(unsigned char ch, int x, int y);
    static void cbSpecial(int key, int x, int y);
    static void cbSpecialUp(int key, int x, int y);
    static void cbMouse(int button, int state, int x, int y);

    // Takes the program's requests and the window's news; gives the seconds until the next look
    // is due (< 0: none, sleep until woken).
    double tick();
    // Carries out the program thread's waiting requests (title, icon, pointer, error box, viewer)
    // and the print command's outcome; true when the whole window must be drawn again.
    bool applyRequests();
    // Draws what changed since the last look (the whole window when `whole`): the program's cells,
    // the cursor, the blink phases. Gives the time of the look (steady clock seconds).
    double drawScreenChanges(bool whole);
    void wakeMain();
    // Program thread: ends the program as the immediate exit does once the window is lost.
    void exitIfLost();
    // Main thread: the window or the display is gone.
    [[noreturn]] void windowLost(const char* what);
    static void displayLost();
    void mainKey(const KeyAction& action);
    void mainCloseRequest();
    void answerBox(bool yes);
    void applyPointer();
    // The whole window drawn again (freeglut's display callback).
    void drawMain();
    // Only the window pixels that show these cells of the screen (a blink phase, a change).
    void drawCells(PixelRect cells);
    void drawScreenLayers(PixelRect frame);
    void requestFullRedraw();
    PixelRect frameRect() const;
    CellGrid shownGrid() const;
    const BitmapFont& fontFor(int rows) const;

    TextScreen screen_;
    Input input_;
    ScreenFonts fonts_;
    std::unique_ptr<AlSound> sound_;
    // The text viewer's window (its own requests from the program thread, its own wait).
    ViewerWindow viewer_{fonts_.font16};

    // Shared with the program thread (under mutex_ unless atomic).
    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<std::string> pendingTitle_;
    std::optional<IconImage> pendingIcon_;
    bool pendingHidePointer_ = false;
    std::unique_ptr<ErrorBox> pendingBox_;
    std::optional<bool> boxAnswer_;
    std::atomic<bool> fullScreenAllowed_{false};
    std::atomic<bool> closeTakenOver_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> lost_{false};
    std::atomic<bool> programWaiting_{false};
    std::atomic<int> exitCode_{0};
    int wakeFd_ = -1;  // an eventfd the program thread writes to wake the main thread

    // Main thread only.
    int mainWindow_ = 0;
    void* xDisplay_ = nullptr;
    unsigned long xMainWindow_ = 0;
    int width_ = kWidth, height_ = kHeight;
    ScreenSnapshot shown_;
    uint64_t shownGeneration_ = 0;
    BlinkPhases phases_;  // the blink phases the window shows
    bool pointerHidden_ = false;
    bool closedEarly_ = false;
    bool leaving_ = false;
    bool heldShift_[2] = {false, false};
    std::unique_ptr<ErrorBox> box_;
    std::unique_ptr<CellRenderer> mainRenderer_;
    // The screen's picture in its current blink phase, its texture, and the error box's.
    Picture screenPicture_;
    std::unique_ptr<PictureTexture> screenTexture_, boxPicture_;
    PixelRect blinkingCells_;    // where glyphs blink
    bool fullRedrawDue_ = true;  // a whole-window redraw is asked for and not yet done
    int settleFrames_ = 0;       // whole-window redraws still to come after a size change
};

}  // namespace lum

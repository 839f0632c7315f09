// The real window: a freeglut window showing the text screen with OpenGL, the keyboard turned into
// PC keys, OpenAL tones, the window's title, icon, pointer and full-screen switching, the error box
// and the text viewer. The program runs on a thread of its own; everything that touches freeglut,
// OpenGL or Xlib happens on the main thread, which picks up the program's requests on a timer.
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
#include "platform/real/keymap.hpp"
#include "platform/real/psf_font.hpp"
#include "platform/real/text_viewer.hpp"

namespace lum {

struct ScreenFonts {
    BitmapFont font16;                // 25 rows
    std::optional<BitmapFont> font9;  // 43 rows (the 16-line font squeezed when missing)
};

class GlutBackend final : public Backend {
public:
    static constexpr int kWidth = 640, kHeight = 400;
    static constexpr double kBlinkSeconds = 0.228;   // blinking text: one phase
    static constexpr double kCursorSeconds = 0.114;  // blinking cursor: one phase
    // How often the main thread looks for the program's work: often while things happen, seldom
    // when nothing has happened for a while (blink phases still get their own ticks).
    static constexpr int kBusyTickMs = 15;
    static constexpr int kIdleTickMs = 100;
    static constexpr double kBusySeconds = 2.0;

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
    // After glutInit: opens the window and starts the timer; false (with a message on stderr)
    // when no window can be made.
    bool openWindow();
    // After glutMainLoop has returned.
    bool endedByCloseRequest() const { return closedEarly_; }
    int exitCode() const { return exitCode_.load(); }
    // Stops the sound (the device is closed; a wave file being written is completed).
    void stopSound() { sound_.reset(); }
    // For the sound test: whether there is no device, and a wait until the queue has sounded.
    bool soundSilent() const { return !sound_ || sound_->silent(); }
    void drainSound() {
        if (sound_) sound_->drain();
    }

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
    static void cbTimer(int value);
    static void cbViewerDisplay();
    static void cbViewerReshape(int w, int h);
    static void cbViewerKeyboard(unsigned char ch, int x, int y);
    static void cbViewerSpecial(int key, int x, int y);
    static void cbViewerMouse(int button, int state, int x, int y);
    static void cbViewerWheel(int wheel, int direction, int x, int y);

    void tick();
    void mainKey(const KeyAction& action);
    void mainCloseRequest();
    void answerBox(bool yes);
    void applyPointer();
    void drawMain();
    void openViewer(std::unique_ptr<TextViewer> viewer, const std::string& filePath);
    void viewerCommand(TextViewer::Command command);
    void closeViewer();
    void drawViewer();
    const BitmapFont& fontFor(int rows) const;

    TextScreen screen_;
    Input input_;
    ScreenFonts fonts_;
    std::unique_ptr<AlSound> sound_;

    // Shared with the program thread (under mutex_ unless atomic).
    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<std::string> pendingTitle_;
    std::optional<IconImage> pendingIcon_;
    bool pendingHidePointer_ = false;
    std::unique_ptr<ErrorBox> pendingBox_;
    std::optional<bool> boxAnswer_;
    std::unique_ptr<TextViewer> pendingViewer_;
    std::string pendingViewerPath_;
    bool viewerClosed_ = false;
    uint64_t viewerSerial_ = 0;
    // The print command's outcome, written by the thread that waits for it (it may outlive us).
    struct PrintMailbox {
        std::mutex mutex;
        std::optional<std::pair<uint64_t, std::string>> result;
    };
    std::shared_ptr<PrintMailbox> printMailbox_ = std::make_shared<PrintMailbox>();
    std::atomic<bool> fullScreenAllowed_{false};
    std::atomic<bool> closeTakenOver_{false};
    std::atomic<bool> ended_{false};
    std::atomic<int> exitCode_{0};

    // Main thread only.
    int mainWindow_ = 0, viewerWindow_ = 0;
    void* xDisplay_ = nullptr;
    unsigned long xMainWindow_ = 0, xViewerWindow_ = 0;
    int width_ = kWidth, height_ = kHeight;
    ScreenSnapshot shown_;
    uint64_t shownGeneration_ = 0;
    bool anyBlink_ = false;
    int blinkPhase_ = 0, cursorPhase_ = 0;
    double lastActivity_ = 0;
    bool pointerHidden_ = false;
    bool closedEarly_ = false;
    bool heldShift_[2] = {false, false};
    std::unique_ptr<ErrorBox> box_;
    std::unique_ptr<TextViewer> viewer_;
    std::string viewerFilePath_;
    uint64_t shownViewerSerial_ = 0;
    std::unique_ptr<CellRenderer> mainRenderer_, viewerRenderer_;
};

}  // namespace lum

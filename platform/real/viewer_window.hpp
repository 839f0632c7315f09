// The text viewer's window: a viewer handed over by the program thread is opened beside the main
// window on the next look, drawn from the viewer's cells, its keys, clicks and wheel turned into
// viewer commands, and the print command started for it (its outcome comes back through the print
// mailbox to a later look). The program thread waits until the window is closed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/real/cell_renderer.hpp"
#include "platform/real/psf_font.hpp"
#include "platform/real/text_viewer.hpp"

namespace lum {

class ViewerWindow {
public:
    // The window's size when it opens: 80 x 25 cells of the 8 x 16 font.
    static constexpr int kWidth = 640, kHeight = 400;

    // `font` (8 x 16) outlives the viewer window.
    explicit ViewerWindow(const BitmapFont& font);
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    // ---- program thread
    // Hands a viewer to the main thread, which opens it at its next look. `filePath` is the
    // absolute path the print command is given.
    void request(std::unique_ptr<TextViewer> viewer, std::string filePath);
    // Waits until the requested viewer's window is closed or `giveUp` gives true; `giveUp` is
    // asked again whenever wakeWaiter is called.
    void waitUntilClosed(const std::function<bool()>& giveUp);
    // Any thread: has the waiting program thread ask its `giveUp` again.
    void wakeWaiter();

    // ---- main thread
    // After the main window is opened: the display and the window made current again after the
    // viewer's window is opened or closed.
    void attach(void* xDisplay, int mainWindow);
    // Opens a requested viewer (closing one still open) and shows the print command's outcome.
    void takeRequests();
    // Whether the viewer's window is open and is this X window.
    bool shows(unsigned long xWindow) const { return viewer_ && xWindow == xWindow_; }
    // Closes the viewer's window and ends the program thread's wait.
    void close();
    // Whether a print command's outcome is awaited.
    bool printing() const { return printing_; }

private:
    // freeglut callbacks of the viewer's window (one viewer window per process).
    static ViewerWindow* self_;
    static void cbDisplay();
    static void cbReshape(int w, int h);
    static void cbKeyboard(unsigned char ch, int x, int y);
    static void cbSpecial(int key, int x, int y);
    static void cbMouse(int button, int state, int x, int y);
    static void cbWheel(int wheel, int direction, int x, int y);

    void open(std::unique_ptr<TextViewer> viewer, const std::string& filePath);
    void command(TextViewer::Command command);
    void print();
    void draw();

    const BitmapFont& font_;

    // Shared with the program thread (under mutex_).
    std::mutex mutex_;
    std::condition_variable closedChanged_;
    std::unique_ptr<TextViewer> pending_;
    std::string pendingPath_;
    bool closed_ = false;
    // The print command's outcome, written by the thread that waits for it (it may outlive us).
    struct PrintMailbox {
        std::mutex mutex;
        std::optional<std::pair<uint64_t, std::string>> result;
    };
    std::shared_ptr<PrintMailbox> printMailbox_ = std::make_shared<PrintMailbox>();

    // Main thread only.
    void* xDisplay_ = nullptr;
    int mainWindow_ = 0, window_ = 0;
    unsigned long xWindow_ = 0;
    std::unique_ptr<TextViewer> viewer_;
    std::string filePath_;
    uint64_t serial_ = 0;    // counts the viewers opened; a print outcome names the one it is for
    bool printing_ = false;  // a print command's outcome is awaited
    std::unique_ptr<CellRenderer> renderer_;
};

}  // namespace lum

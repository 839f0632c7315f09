// The window loop on the main thread: the window opened, a sleep in poll on the X connection and
// the wake-up eventfd, the program thread's requests taken at each look, and the window or the
// display connection lost (the program ends as with the immediate exit).
#include "platform/real/glut_backend.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.hpp"
#include "platform/real/frame_schedule.hpp"
#include "platform/real/x11_window.hpp"

namespace lum {

bool GlutBackend::openWindow() {
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) {
        std::fprintf(stderr, "lumivar: the display offers no double-buffered RGBA OpenGL visual\n");
        return false;
    }
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitWindowSize(kWidth, kHeight);
    mainWindow_ = glutCreateWindow("Lumivar");
    if (mainWindow_ <= 0) {
        std::fprintf(stderr, "lumivar: the window could not be opened\n");
        return false;
    }
    GLenum glew = glewInit();
    if (glew != GLEW_OK)  // drawing needs nothing beyond OpenGL 1.1, so go on without extensions
        std::fprintf(stderr, "lumivar: GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    xDisplay_ = x11::currentDisplay();
    xMainWindow_ = x11::currentDrawable();
    x11::installCloseFilter(xDisplay_);
    x11::watchWindow(xDisplay_, xMainWindow_);
    x11::onDisplayLost(displayLost);
    x11::setWindowClassAndPid(xDisplay_, xMainWindow_, "lumivar", "Lumivar");
    x11::setUtf8Title(xDisplay_, xMainWindow_, "Lumivar");
    x11::detectableAutoRepeat(xDisplay_);
    viewer_.attach(xDisplay_, mainWindow_);
    glutIgnoreKeyRepeat(0);
    mainRenderer_ = std::make_unique<CellRenderer>();
    screenTexture_ = std::make_unique<PictureTexture>();
    boxPicture_ = std::make_unique<PictureTexture>();

    glutDisplayFunc(cbDisplay);
    glutReshapeFunc(cbReshape);
    glutKeyboardFunc(cbKeyboard);
    glutKeyboardUpFunc(cbKeyboardUp);
    glutSpecialFunc(cbSpecial);
    glutSpecialUpFunc(cbSpecialUp);
    glutMouseFunc(cbMouse);

    shown_ = screen_.snapshot();
    shownGeneration_ = screen_.generation();
    return true;
}

void GlutBackend::runLoop() {
    const int xfd = x11::connectionFd(xDisplay_);
    while (!leaving_) {
        glutMainLoopEvent();  // X events to the callbacks, and the redraws they asked for
        if (leaving_) break;
        double wait = tick();
        if (leaving_) break;
        glutMainLoopEvent();  // the redraw the look asked for
        if (leaving_ || x11::eventsPending(xDisplay_)) continue;
        pollfd fds[2] = {{xfd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        int timeoutMs = wait < 0 ? -1 : static_cast<int>(std::ceil(wait * 1000));
        if (poll(fds, wakeFd_ >= 0 ? 2 : 1, timeoutMs) > 0 && (fds[1].revents & POLLIN)) {
            uint64_t count = 0;
            ssize_t n = read(wakeFd_, &count, sizeof count);
            (void)n;
        }
    }
}

void GlutBackend::displayLost() {
    if (self_) self_->windowLost("the connection to the display was lost");
    std::_Exit(kLostExitCode);
}

void GlutBackend::windowLost(const char* what) {
    // The program thread ends at its next wait or window request as with the immediate exit (its
    // files closed); one that is busy elsewhere for long is not waited for.
    {
        std::lock_guard lock(mutex_);
        lost_ = true;
    }
    answered_.notify_all();
    viewer_.wakeWaiter();
    input_.wake();
    {
        std::unique_lock lock(mutex_);
        answered_.wait_for(lock, std::chrono::seconds(3), [&] { return ended_.load(); });
    }
    std::fprintf(stderr, "lumivar: %s; the program ends\n", what);
    std::fflush(nullptr);
    std::_Exit(kLostExitCode);
}

double GlutBackend::tick() {
    if (ended_) {
        answered_.notify_all();
        viewer_.wakeWaiter();
        leaving_ = true;
        return -1;
    }
    for (unsigned long w : x11::takeDestroyedWindows()) {
        if (w == xMainWindow_)
            windowLost("the window was destroyed");
        else if (viewer_.shows(w))
            viewer_.close();
    }
    for (unsigned long w : x11::takeCloseRequests()) {
        if (viewer_.shows(w))
            viewer_.close();
        else if (w == xMainWindow_)
            mainCloseRequest();
    }
    if (leaving_) return -1;

    const bool whole = applyRequests();
    const double t = drawScreenChanges(whole);

    // The next look: once a frame while the program runs, at the next blink phase that shows, while
    // a print's outcome is awaited now and then; otherwise only when woken.
    LookState look;
    look.now = t;
    look.programWaiting = programWaiting_;
    look.blinking = !blinkingCells_.empty();
    look.cursorVisible = shown_.cursorVisible;
    look.printing = viewer_.printing();
    look.settling = settleFrames_ > 0;
    return secondsUntilNextLook(look);
}

bool GlutBackend::applyRequests() {
    std::optional<std::string> title;
    std::optional<IconImage> icon;
    bool hidePointer = false;
    std::unique_ptr<ErrorBox> box;
    {
        std::lock_guard lock(mutex_);
        title.swap(pendingTitle_);
        icon.swap(pendingIcon_);
        std::swap(hidePointer, pendingHidePointer_);
        box = std::move(pendingBox_);
    }
    if (title) {
        glutSetWindow(mainWindow_);
        glutSetWindowTitle(title->c_str());
        glutSetIconTitle(title->c_str());
        std::string utf8;
        for (char c : *title) utf8 += cp437ToUtf8(static_cast<uint8_t>(c));
        x11::setUtf8Title(xDisplay_, xMainWindow_, utf8);
    }
    if (icon) x11::setWindowIcon(xDisplay_, xMainWindow_, *icon);
    if (hidePointer) {
        pointerHidden_ = true;
        applyPointer();
    }
    bool redraw = false;
    if (box) {
        box_ = std::move(box);
        boxPicture_->invalidate();
        applyPointer();
        redraw = true;
    }
    viewer_.takeRequests();
    return redraw;
}

}  // namespace lum

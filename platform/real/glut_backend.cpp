#include "platform/real/glut_backend.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.hpp"
#include "platform/real/spawn.hpp"
#include "platform/real/x11_window.hpp"
#include "platform/sound.hpp"

namespace lum {

GlutBackend* GlutBackend::self_ = nullptr;

GlutBackend::GlutBackend(ScreenFonts fonts) : fonts_(std::move(fonts)), sound_(std::make_unique<AlSound>()) {
    self_ = this;
}

GlutBackend::~GlutBackend() {
    if (self_ == this) self_ = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Program thread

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

void GlutBackend::waitForInput(uint64_t seen, double deadline) {
    input_.waitForChange(seen, deadline);
}

void GlutBackend::playTone(double frequency, double ticks) {
    if (sound_) sound_->queue(frequency, ticks / ToneQueue::kTicksPerSecond);
}

void GlutBackend::playBeep() {
    if (sound_) sound_->queue(ToneQueue::kBeepFrequency, ToneQueue::kBeepSeconds);
}

void GlutBackend::commandStarted(const std::string&) {}

void GlutBackend::openHelpPage(const std::string& path) {
    std::optional<std::string> opener = findInPath("xdg-open");
    if (!opener) return;
    std::error_code ec;
    std::filesystem::path page =
        std::filesystem::exists(path, ec) ? std::filesystem::path(path) : resolvePath(path);
    page = std::filesystem::absolute(page, ec);
    if (ec) return;
    spawnDetached(*opener, {"xdg-open", page.string()});
}

void GlutBackend::showTextFile(const std::string& path) {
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
    std::unique_lock lock(mutex_);
    pendingViewer_ = std::move(viewer);
    pendingViewerPath_ = std::filesystem::absolute(file, ec).string();
    viewerClosed_ = false;
    answered_.wait(lock, [&] { return viewerClosed_ || ended_.load(); });
}

void GlutBackend::setTitle(const std::string& title) {
    std::lock_guard lock(mutex_);
    pendingTitle_ = title;
}

void GlutBackend::setIcon(const std::string&, const IconImage& image) {
    std::lock_guard lock(mutex_);
    pendingIcon_ = image;
}

void GlutBackend::hideMousePointer() {
    std::lock_guard lock(mutex_);
    pendingHidePointer_ = true;
}

void GlutBackend::allowFullScreen() {
    fullScreenAllowed_ = true;
}

void GlutBackend::takeOverCloseRequest() {
    // Close requests made before this are dropped: the main thread serves them on its next tick,
    // and from now on it ignores them.
    closeTakenOver_ = true;
}

bool GlutBackend::errorBox(const std::string& title, const std::string& text, int, int) {
    auto box = std::make_unique<ErrorBox>(title, text);
    std::unique_lock lock(mutex_);
    boxAnswer_.reset();
    pendingBox_ = std::move(box);
    answered_.wait(lock, [&] { return boxAnswer_.has_value() || ended_.load(); });
    return boxAnswer_.value_or(false);
}

void GlutBackend::programEnded(int code) {
    if (ended_.exchange(true)) return;
    exitCode_ = code;
}

// ------------------------------------------------------------------------------------------------
// Main thread: the window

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
    x11::detectableAutoRepeat(xDisplay_);
    glutIgnoreKeyRepeat(0);
    mainRenderer_ = std::make_unique<CellRenderer>();

    glutDisplayFunc(cbDisplay);
    glutReshapeFunc(cbReshape);
    glutKeyboardFunc(cbKeyboard);
    glutKeyboardUpFunc(cbKeyboardUp);
    glutSpecialFunc(cbSpecial);
    glutSpecialUpFunc(cbSpecialUp);
    glutMouseFunc(cbMouse);

    shown_ = screen_.snapshot();
    shownGeneration_ = screen_.generation();
    lastActivity_ = now();
    glutTimerFunc(kBusyTickMs, cbTimer, 0);
    return true;
}

const BitmapFont& GlutBackend::fontFor(int rows) const {
    if (rows > 25 && fonts_.font9) return *fonts_.font9;
    return fonts_.font16;
}

void GlutBackend::drawMain() {
    if (!mainRenderer_) return;
    mainRenderer_->begin(width_, height_);
    if (shown_.cols > 0 && shown_.rows > 0 &&
        shown_.cells.size() == static_cast<size_t>(shown_.cols) * shown_.rows) {
        CellGrid grid;
        grid.cols = shown_.cols;
        grid.rows = shown_.rows;
        grid.cells = shown_.cells.data();
        grid.cursorOn = shown_.cursorVisible && cursorPhase_ == 0;
        grid.cursorRow = shown_.cursorRow;
        grid.cursorCol = shown_.cursorCol;
        mainRenderer_->draw(grid, fontFor(shown_.rows), 0, 0, static_cast<float>(width_),
                            static_cast<float>(height_), blinkPhase_ == 0);
    }
    if (box_) {
        CellGrid grid;
        grid.cols = ErrorBox::kCols;
        grid.rows = ErrorBox::kRows;
        grid.cells = box_->cells().data();
        grid.opaque = box_->opaque().data();
        mainRenderer_->draw(grid, fonts_.font16, 0, 0, static_cast<float>(width_),
                            static_cast<float>(height_), true);
    }
    glutSwapBuffers();
}

void GlutBackend::cbDisplay() {
    if (self_) self_->drawMain();
}

void GlutBackend::cbReshape(int w, int h) {
    if (!self_) return;
    self_->width_ = std::max(w, 1);
    self_->height_ = std::max(h, 1);
    glutPostRedisplay();
}

void GlutBackend::mainKey(const KeyAction& action) {
    using Kind = KeyAction::Kind;
    lastActivity_ = now();
    if (action.kind == Kind::ToggleFullScreen) {
        if (fullScreenAllowed_) {
            glutSetWindow(mainWindow_);
            glutFullScreenToggle();
        }
        return;
    }
    if (action.kind == Kind::CloseRequest) {
        mainCloseRequest();
        return;
    }
    if (box_) {
        ErrorBox::Answer a = ErrorBox::answerKey(action);
        if (a != ErrorBox::Answer::None) answerBox(a == ErrorBox::Answer::Yes);
        return;
    }
    if (action.kind == Kind::ShiftAlone) input_.pressWithoutKey();
    if (action.kind == Kind::Press) input_.press(action.key);
}

void GlutBackend::cbKeyboard(unsigned char ch, int, int) {
    if (self_) self_->mainKey(mapCharacterKey(ch, glutGetModifiers()));
}

void GlutBackend::cbKeyboardUp(unsigned char, int, int) {}

void GlutBackend::cbSpecial(int key, int, int) {
    if (!self_) return;
    // A held Shift repeats its press; only the first one counts.
    if (key == 0x70 || key == 0x71) {
        bool& held = self_->heldShift_[key - 0x70];
        if (held) return;
        held = true;
    }
    self_->mainKey(mapSpecialKey(key, glutGetModifiers()));
}

void GlutBackend::cbSpecialUp(int key, int, int) {
    if (self_ && (key == 0x70 || key == 0x71)) self_->heldShift_[key - 0x70] = false;
}

void GlutBackend::cbMouse(int button, int state, int x, int y) {
    if (!self_ || !self_->box_ || button != GLUT_LEFT_BUTTON || state != GLUT_UP) return;
    int col = x * ErrorBox::kCols / self_->width_, row = y * ErrorBox::kRows / self_->height_;
    ErrorBox::Answer a = self_->box_->click(col, row);
    if (a != ErrorBox::Answer::None) self_->answerBox(a == ErrorBox::Answer::Yes);
}

void GlutBackend::answerBox(bool yes) {
    box_.reset();
    {
        std::lock_guard lock(mutex_);
        boxAnswer_ = yes;
    }
    answered_.notify_all();
    applyPointer();
    glutPostWindowRedisplay(mainWindow_);
}

void GlutBackend::applyPointer() {
    // The pointer stays hidden over the screen, but the error box is answered with it too.
    glutSetWindow(mainWindow_);
    glutSetCursor(pointerHidden_ && !box_ ? GLUT_CURSOR_NONE : GLUT_CURSOR_INHERIT);
}

void GlutBackend::mainCloseRequest() {
    if (closeTakenOver_) return;
    // Before the program takes the close request over, it ends the program.
    closedEarly_ = true;
    exitCode_ = 0;
    ended_ = true;
    glutLeaveMainLoop();
}

void GlutBackend::cbTimer(int) {
    if (self_) self_->tick();
}

void GlutBackend::tick() {
    if (ended_) {
        answered_.notify_all();
        glutLeaveMainLoop();
        return;
    }
    for (unsigned long w : x11::takeCloseRequests()) {
        if (viewer_ && w == xViewerWindow_)
            closeViewer();
        else if (w == xMainWindow_)
            mainCloseRequest();
    }
    if (ended_) return;

    // Requests of the program thread.
    std::optional<std::string> title;
    std::optional<IconImage> icon;
    bool hidePointer = false;
    std::unique_ptr<ErrorBox> box;
    std::unique_ptr<TextViewer> viewer;
    std::string viewerPath;
    std::optional<std::pair<uint64_t, std::string>> printed;
    {
        std::lock_guard lock(mutex_);
        title.swap(pendingTitle_);
        icon.swap(pendingIcon_);
        std::swap(hidePointer, pendingHidePointer_);
        box = std::move(pendingBox_);
        viewer = std::move(pendingViewer_);
        viewerPath = pendingViewerPath_;
    }
    {
        std::lock_guard lock(printMailbox_->mutex);
        printed.swap(printMailbox_->result);
    }
    if (title) {
        glutSetWindow(mainWindow_);
        glutSetWindowTitle(title->c_str());
        glutSetIconTitle(title->c_str());
    }
    if (icon) x11::setWindowIcon(xDisplay_, xMainWindow_, *icon);
    if (hidePointer) {
        pointerHidden_ = true;
        applyPointer();
    }
    bool redraw = false;
    if (title || icon || hidePointer || box || viewer || printed) lastActivity_ = now();
    if (box) {
        box_ = std::move(box);
        applyPointer();
        redraw = true;
    }
    if (viewer) openViewer(std::move(viewer), viewerPath);
    if (printed && viewer_ && printed->first == shownViewerSerial_) {
        viewer_->setStatus(printed->second);
        glutPostWindowRedisplay(viewerWindow_);
    }

    // Redraw when the picture changed, or when a blink phase turned and something blinks.
    uint64_t generation = screen_.generation();
    if (generation != shownGeneration_) {
        shown_ = screen_.snapshot();
        shownGeneration_ = generation;
        anyBlink_ = false;
        for (const Cell& c : shown_.cells)
            if ((c.attr & 0x80) && (c.attr & 15) != ((c.attr >> 4) & 7) && c.ch != ' ' && c.ch != 0 &&
                c.ch != 0xFF)
                anyBlink_ = true;
        redraw = true;
        lastActivity_ = now();
    }
    double t = now();
    int blink = static_cast<int>(static_cast<long long>(t / kBlinkSeconds) & 1);
    int cursor = static_cast<int>(static_cast<long long>(t / kCursorSeconds) & 1);
    if (blink != blinkPhase_) {
        blinkPhase_ = blink;
        if (anyBlink_) redraw = true;
    }
    if (cursor != cursorPhase_) {
        cursorPhase_ = cursor;
        if (shown_.cursorVisible) redraw = true;
    }
    if (redraw) glutPostWindowRedisplay(mainWindow_);

    // The next tick: soon while busy, else at the next blink phase that shows, at the latest after
    // the idle period.
    double wait = t - lastActivity_ < kBusySeconds ? kBusyTickMs / 1000.0 : kIdleTickMs / 1000.0;
    auto untilNextPhase = [t](double phase) { return (std::floor(t / phase) + 1) * phase - t; };
    if (anyBlink_) wait = std::min(wait, untilNextPhase(kBlinkSeconds));
    if (shown_.cursorVisible) wait = std::min(wait, untilNextPhase(kCursorSeconds));
    glutTimerFunc(static_cast<unsigned>(std::ceil(wait * 1000)) + 1, cbTimer, 0);
}

// ------------------------------------------------------------------------------------------------
// Main thread: the text viewer

void GlutBackend::openViewer(std::unique_ptr<TextViewer> viewer, const std::string& filePath) {
    if (viewer_) closeViewer();
    viewer_ = std::move(viewer);
    viewerFilePath_ = filePath;
    shownViewerSerial_ = ++viewerSerial_;
    viewer_->resize(kWidth / 8, kHeight / 16);
    glutInitWindowSize(kWidth, kHeight);
    std::string title = std::filesystem::path(filePath).filename().string() + " - Lumivar Viewer";
    viewerWindow_ = glutCreateWindow(title.c_str());
    xViewerWindow_ = x11::currentDrawable();
    viewerRenderer_ = std::make_unique<CellRenderer>();
    glutIgnoreKeyRepeat(0);
    glutDisplayFunc(cbViewerDisplay);
    glutReshapeFunc(cbViewerReshape);
    glutKeyboardFunc(cbViewerKeyboard);
    glutSpecialFunc(cbViewerSpecial);
    glutMouseFunc(cbViewerMouse);
    glutMouseWheelFunc(cbViewerWheel);
    glutSetWindow(mainWindow_);
}

void GlutBackend::closeViewer() {
    if (!viewer_) return;
    glutDestroyWindow(viewerWindow_);
    viewerWindow_ = 0;
    xViewerWindow_ = 0;
    viewerRenderer_.reset();
    viewer_.reset();
    glutSetWindow(mainWindow_);
    {
        std::lock_guard lock(mutex_);
        viewerClosed_ = true;
    }
    answered_.notify_all();
}

void GlutBackend::viewerCommand(TextViewer::Command command) {
    if (!viewer_) return;
    if (command == TextViewer::Command::Close) {
        closeViewer();
        return;
    }
    if (command == TextViewer::Command::Print) {
        std::optional<std::string> printer = findInPath("lp");
        std::string name = "lp";
        if (!printer) {
            printer = findInPath("lpr");
            name = "lpr";
        }
        if (!printer) {
            viewer_->setStatus("No print command (lp or lpr) is installed: the file cannot be printed.");
        } else {
            uint64_t serial = shownViewerSerial_;
            auto mailbox = printMailbox_;
            bool started =
                spawnDetached(*printer, {name, viewerFilePath_}, [mailbox, serial, name](int status) {
                    std::lock_guard lock(mailbox->mutex);
                    mailbox->result.emplace(serial, status == 0 ? "Sent to the printer with " + name + "."
                                                                : "Printing with " + name + " failed.");
                });
            viewer_->setStatus(started ? "Printing with " + name + "..." : name + " could not be started.");
        }
    }
    glutPostWindowRedisplay(viewerWindow_);
}

void GlutBackend::drawViewer() {
    if (!viewer_ || !viewerRenderer_) return;
    int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    viewerRenderer_->begin(w, h);
    std::vector<Cell> cells = viewer_->render();
    CellGrid grid;
    grid.cols = viewer_->cols();
    grid.rows = viewer_->rows();
    grid.cells = cells.data();
    viewerRenderer_->draw(grid, fonts_.font16, 0, 0, static_cast<float>(grid.cols * 8),
                          static_cast<float>(grid.rows * 16), true);
    glutSwapBuffers();
}

void GlutBackend::cbViewerDisplay() {
    if (self_) self_->drawViewer();
}

void GlutBackend::cbViewerReshape(int w, int h) {
    if (!self_ || !self_->viewer_) return;
    self_->viewer_->resize(w / 8, h / 16);
    glutPostRedisplay();
}

void GlutBackend::cbViewerKeyboard(unsigned char ch, int, int) {
    if (!self_ || !self_->viewer_) return;
    self_->viewerCommand(self_->viewer_->key(mapCharacterKey(ch, glutGetModifiers())));
}

void GlutBackend::cbViewerSpecial(int key, int, int) {
    if (!self_ || !self_->viewer_) return;
    KeyAction action = mapSpecialKey(key, glutGetModifiers());
    if (action.kind == KeyAction::Kind::CloseRequest) {  // Alt+F4 closes the viewer
        self_->closeViewer();
        return;
    }
    self_->viewerCommand(self_->viewer_->key(action));
}

void GlutBackend::cbViewerMouse(int button, int state, int x, int y) {
    if (!self_ || !self_->viewer_ || state != GLUT_DOWN) return;
    if (button == 3 || button == 4) {  // wheel reported as buttons
        self_->viewer_->wheel(button == 3 ? -1 : 1);
        glutPostRedisplay();
    } else if (button == GLUT_LEFT_BUTTON) {
        self_->viewerCommand(self_->viewer_->click(x / 8, y / 16));
    }
}

void GlutBackend::cbViewerWheel(int, int direction, int, int) {
    if (!self_ || !self_->viewer_) return;
    self_->viewer_->wheel(direction > 0 ? -1 : 1);
    glutPostRedisplay();
}

}  // namespace lum

#include "platform/real/glut_backend.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/real/spawn.hpp"
#include "platform/real/x11_window.hpp"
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
    {
        std::unique_lock lock(mutex_);
        pendingViewer_ = std::move(viewer);
        pendingViewerPath_ = std::filesystem::absolute(file, ec).string();
        viewerClosed_ = false;
        programWaiting_ = true;
        wakeMain();
        answered_.wait(lock, [&] { return viewerClosed_ || ended_.load() || lost_.load(); });
        programWaiting_ = false;
    }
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
    wakeMain();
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
    x11::watchWindow(xDisplay_, xMainWindow_);
    x11::onDisplayLost(displayLost);
    x11::setWindowClassAndPid(xDisplay_, xMainWindow_, "lumivar", "Lumivar");
    x11::setUtf8Title(xDisplay_, xMainWindow_, "Lumivar");
    x11::detectableAutoRepeat(xDisplay_);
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
    input_.wake();
    {
        std::unique_lock lock(mutex_);
        answered_.wait_for(lock, std::chrono::seconds(3), [&] { return ended_.load(); });
    }
    std::fprintf(stderr, "lumivar: %s; the program ends\n", what);
    std::fflush(nullptr);
    std::_Exit(kLostExitCode);
}

const BitmapFont& GlutBackend::fontFor(int rows) const {
    if (rows > 25 && fonts_.font9) return *fonts_.font9;
    return fonts_.font16;
}

PixelRect GlutBackend::frameRect() const {
    return fitAspect(width_, height_, kWidth, kHeight);
}

CellGrid GlutBackend::shownGrid() const {
    CellGrid grid;
    if (shown_.cols > 0 && shown_.rows > 0 &&
        shown_.cells.size() == static_cast<size_t>(shown_.cols) * shown_.rows) {
        grid.cols = shown_.cols;
        grid.rows = shown_.rows;
        grid.cells = shown_.cells.data();
        grid.cursorRow = shown_.cursorRow;
        grid.cursorCol = shown_.cursorCol;
    }
    return grid;
}

void GlutBackend::requestFullRedraw() {
    fullRedrawDue_ = true;
    glutPostWindowRedisplay(mainWindow_);
}

void GlutBackend::drawScreenLayers(PixelRect frame) {
    // The screen as one quad, the cursor over it, the error box over both.
    screenTexture_->draw(false);
    const CellGrid grid = shownGrid();
    if (grid.cells && shown_.cursorVisible && cursorPhase_ == 0) {
        const BitmapFont& font = fontFor(grid.rows);
        const PixelRect bar = cursorBar(grid, font);
        const double sx = static_cast<double>(frame.w) / (grid.cols * font.width),
                     sy = static_cast<double>(frame.h) / (grid.rows * font.height);
        const Rgb c = foregroundOf(shown_.at(grid.cursorRow, grid.cursorCol).attr);
        glColor3ub(c.r, c.g, c.b);
        glRectd(frame.x + bar.x * sx, frame.y + bar.y * sy, frame.x + (bar.x + bar.w) * sx,
                frame.y + (bar.y + bar.h) * sy);
    }
    if (box_) {
        if (!boxPicture_->valid() || boxPicture_->frame() != frame) {
            CellGrid boxGrid;
            boxGrid.cols = ErrorBox::kCols;
            boxGrid.rows = ErrorBox::kRows;
            boxGrid.cells = box_->cells().data();
            boxGrid.opaque = box_->opaque().data();
            Picture pic = paintCells(boxGrid, fonts_.font16, true);
            // The focus frame: a line just inside the focused button's cells.
            const int w = fonts_.font16.width, h = fonts_.font16.height;
            outline(pic,
                    PixelRect{box_->focusColumn() * w, box_->buttonRow() * h, ErrorBox::kButtonWidth * w, h},
                    packRgb(kVgaPalette[15]));
            boxPicture_->set(pic, frame);
        }
        boxPicture_->draw(true);
    }
}

void GlutBackend::drawMain() {
    if (!mainRenderer_ || lost_) return;
    fullRedrawDue_ = false;
    mainRenderer_->begin(width_, height_);
    const PixelRect frame = frameRect();
    const CellGrid grid = shownGrid();
    if (grid.cells) {
        screenPicture_ = paintCells(grid, fontFor(grid.rows), blinkPhase_ == 0);
        screenTexture_->set(screenPicture_, frame);
    } else {
        screenTexture_->invalidate();
    }
    drawScreenLayers(frame);
    glutSwapBuffers();
}

void GlutBackend::drawCells(PixelRect cells) {
    const PixelRect frame = frameRect();
    const CellGrid grid = shownGrid();
    if (fullRedrawDue_ || !grid.cells || !screenTexture_->valid() || screenTexture_->frame() != frame ||
        !x11::canCopySubBuffer(xDisplay_)) {
        requestFullRedraw();
        return;
    }
    const BitmapFont& font = fontFor(grid.rows);
    if (screenPicture_.width != grid.cols * font.width || screenPicture_.height != grid.rows * font.height) {
        requestFullRedraw();
        return;
    }
    glutSetWindow(mainWindow_);
    repaintCells(screenPicture_, grid, font, blinkPhase_ == 0, cells);
    const PixelRect region{cells.x * font.width, cells.y * font.height, cells.w * font.width,
                           cells.h * font.height};
    screenTexture_->update(screenPicture_, region);
    const PixelRect area = screenTexture_->area(region);
    if (area.empty()) return;
    mainRenderer_->begin(width_, height_, false);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, height_ - area.y - area.h, area.w, area.h);
    drawScreenLayers(frame);
    glDisable(GL_SCISSOR_TEST);
    // Every pixel of the area was drawn again, so only it is copied to the window; the rest of the
    // back buffer does not matter.
    x11::copySubBuffer(xDisplay_, xMainWindow_, area.x, area.y, area.w, area.h, height_);
}

void GlutBackend::cbDisplay() {
    if (self_) self_->drawMain();
}

void GlutBackend::cbReshape(int w, int h) {
    if (!self_) return;
    self_->width_ = std::max(w, 1);
    self_->height_ = std::max(h, 1);
    self_->fullRedrawDue_ = true;
    // The software OpenGL drivers may draw the first frame after a size change at the old size:
    // the whole window is drawn again on the next looks too.
    self_->settleFrames_ = 2;
    glutPostRedisplay();
}

void GlutBackend::mainKey(const KeyAction& action) {
    using Kind = KeyAction::Kind;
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
        const ErrorBox::Answer focus = box_->focus();
        const ErrorBox::Answer a = box_->key(action);
        if (a != ErrorBox::Answer::None) {
            answerBox(a == ErrorBox::Answer::Yes);
        } else if (box_->focus() != focus) {
            boxPicture_->invalidate();
            requestFullRedraw();
        }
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
    const PixelRect f = self_->frameRect();
    if (x < f.x || y < f.y || x >= f.x + f.w || y >= f.y + f.h) return;
    int col = (x - f.x) * ErrorBox::kCols / f.w, row = (y - f.y) * ErrorBox::kRows / f.h;
    ErrorBox::Answer a = self_->box_->click(col, row);
    if (a != ErrorBox::Answer::None) self_->answerBox(a == ErrorBox::Answer::Yes);
}

void GlutBackend::answerBox(bool yes) {
    box_.reset();
    boxPicture_->invalidate();
    {
        std::lock_guard lock(mutex_);
        boxAnswer_ = yes;
    }
    answered_.notify_all();
    applyPointer();
    requestFullRedraw();
}

void GlutBackend::applyPointer() {
    // The pointer stays hidden over the screen, but the error box is answered with it too.
    glutSetWindow(mainWindow_);
    glutSetCursor(pointerHidden_ && !box_ ? GLUT_CURSOR_NONE : GLUT_CURSOR_INHERIT);
}

void GlutBackend::mainCloseRequest() {
    // The error box takes only Yes or No; after the take-over close requests are ignored.
    if (box_ || closeTakenOver_) return;
    // Before the program takes the close request over, it ends the program.
    closedEarly_ = true;
    exitCode_ = 0;
    ended_ = true;
    leaving_ = true;
}

double GlutBackend::tick() {
    if (ended_) {
        answered_.notify_all();
        leaving_ = true;
        return -1;
    }
    for (unsigned long w : x11::takeDestroyedWindows()) {
        if (w == xMainWindow_)
            windowLost("the window was destroyed");
        else if (viewer_ && w == xViewerWindow_)
            closeViewer();
    }
    for (unsigned long w : x11::takeCloseRequests()) {
        if (viewer_ && w == xViewerWindow_)
            closeViewer();
        else if (w == xMainWindow_)
            mainCloseRequest();
    }
    if (leaving_) return -1;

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
    if (viewer) openViewer(std::move(viewer), viewerPath);
    if (printed) printing_ = false;
    if (printed && viewer_ && printed->first == shownViewerSerial_) {
        viewer_->setStatus(printed->second);
        glutPostWindowRedisplay(viewerWindow_);
    }

    // Redraw what changed: the cells the program changed, the cursor's cell, the blinking cells
    // when their phase turns; the whole window when the screen's size changed.
    PixelRect dirty;
    auto cursorCell = [this] {
        return PixelRect{std::clamp(shown_.cursorCol, 1, std::max(shown_.cols, 1)) - 1,
                         std::clamp(shown_.cursorRow, 1, std::max(shown_.rows, 1)) - 1, 1, 1};
    };
    uint64_t generation = screen_.generation();
    if (generation != shownGeneration_) {
        ScreenSnapshot next = screen_.snapshot();
        if (next.cols != shown_.cols || next.rows != shown_.rows) {
            redraw = true;
        } else {
            dirty = changedCells(shown_.cells, next.cells, next.cols, next.rows);
            if (next.cursorVisible != shown_.cursorVisible || next.cursorRow != shown_.cursorRow ||
                next.cursorCol != shown_.cursorCol) {
                dirty = unite(dirty, cursorCell());
                shown_.cursorRow = next.cursorRow;
                shown_.cursorCol = next.cursorCol;
                dirty = unite(dirty, cursorCell());
            }
        }
        shown_ = std::move(next);
        shownGeneration_ = generation;
        blinkingCells_ = blinkingCells(shown_.cells, shown_.cols, shown_.rows);
        anyBlink_ = !blinkingCells_.empty();
    }
    double t = now();
    int blink = static_cast<int>(static_cast<long long>(t / kBlinkSeconds) & 1);
    int cursor = static_cast<int>(static_cast<long long>(t / kCursorSeconds) & 1);
    if (blink != blinkPhase_) {
        blinkPhase_ = blink;
        if (anyBlink_) dirty = unite(dirty, blinkingCells_);
    }
    if (cursor != cursorPhase_) {
        cursorPhase_ = cursor;
        if (shown_.cursorVisible) dirty = unite(dirty, cursorCell());
    }
    if (settleFrames_ > 0) {
        --settleFrames_;
        redraw = true;
    }
    if (redraw)
        requestFullRedraw();
    else if (!dirty.empty())
        drawCells(dirty);

    // The next look: once a frame while the program runs, at the next blink phase that shows, while
    // a print's outcome is awaited now and then; otherwise only when woken.
    double wait = programWaiting_ ? -1 : kFrameSeconds;
    auto sooner = [&wait](double w) { wait = wait < 0 ? w : std::min(wait, w); };
    auto untilNextPhase = [t](double phase) { return (std::floor(t / phase) + 1) * phase - t; };
    if (anyBlink_) sooner(untilNextPhase(kBlinkSeconds));
    if (shown_.cursorVisible) sooner(untilNextPhase(kCursorSeconds));
    if (printing_) sooner(0.1);
    if (settleFrames_ > 0) sooner(0.05);
    return wait;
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
    x11::watchWindow(xDisplay_, xViewerWindow_);
    x11::setWindowClassAndPid(xDisplay_, xViewerWindow_, "lumivar", "Lumivar");
    std::string utf8;
    for (char c : title) utf8 += cp437ToUtf8(static_cast<uint8_t>(c));
    x11::setUtf8Title(xDisplay_, xViewerWindow_, utf8);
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
            // A failing print command's own last words on standard error tell why.
            uint64_t serial = shownViewerSerial_;
            auto mailbox = printMailbox_;
            auto done = [mailbox, serial, name](const ChildEnd& end) {
                std::string said =
                    end.status == 0 ? "Sent to the printer with " + name + "."
                    : !end.lastErrorLine.empty()
                        ? "Printing with " + name + " failed: " + end.lastErrorLine
                        : "Printing with " + name + " failed: " + childEndText(name, end) + ".";
                std::lock_guard lock(mailbox->mutex);
                mailbox->result.emplace(serial, said);
            };
            bool started = spawnDetached(*printer, {name, viewerFilePath_}, done, ChildStderr::Captured);
            viewer_->setStatus(started ? "Printing with " + name + "..." : name + " could not be started.");
            printing_ = printing_ || started;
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

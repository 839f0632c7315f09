// The text viewer's window: the viewer handed over by the program thread, its window opened beside
// the main window, drawn from the viewer's cells, its keys, clicks and wheel turned into viewer
// commands, and the print command started for it (its outcome comes back through the print
// mailbox to a later look).
#include "platform/real/viewer_window.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <filesystem>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/real/keymap.hpp"
#include "platform/real/spawn.hpp"
#include "platform/real/x11_window.hpp"

namespace lum {

// freeglut calls plain functions without user data, so the callbacks reach the window through this
// one pointer; the most recently constructed object takes it.
ViewerWindow* ViewerWindow::self_ = nullptr;

ViewerWindow::ViewerWindow(const BitmapFont& font) : font_(font) {
    self_ = this;
}

ViewerWindow::~ViewerWindow() {
    // An older object being destroyed leaves a newer one's pointer in place.
    if (self_ == this) self_ = nullptr;
}

void ViewerWindow::request(std::unique_ptr<TextViewer> viewer, std::string filePath) {
    std::lock_guard lock(mutex_);
    // A viewer that has not been taken yet is replaced. Resetting closed_ makes the next
    // waitUntilClosed wait for this viewer.
    pending_ = std::move(viewer);
    pendingPath_ = std::move(filePath);
    closed_ = false;
}

void ViewerWindow::waitUntilClosed(const std::function<bool()>& giveUp) {
    std::unique_lock lock(mutex_);
    // giveUp is called while mutex_ is held, so it must not call request or wakeWaiter, which take
    // the same mutex.
    closedChanged_.wait(lock, [&] { return closed_ || giveUp(); });
}

void ViewerWindow::wakeWaiter() {
    // Taking the lock first: a waiter that has just found `giveUp` false is waiting by now.
    { std::lock_guard lock(mutex_); }
    closedChanged_.notify_all();
}

void ViewerWindow::attach(void* xDisplay, int mainWindow) {
    xDisplay_ = xDisplay;
    mainWindow_ = mainWindow;
}

void ViewerWindow::takeRequests() {
    std::unique_ptr<TextViewer> viewer;
    std::string path;
    std::optional<std::pair<uint64_t, std::string>> printed;
    {
        std::lock_guard lock(mutex_);
        viewer = std::move(pending_);
        path = pendingPath_;
    }
    {
        std::lock_guard lock(printMailbox_->mutex);
        // The swap empties the mailbox, so each outcome is taken only once; the two locks are
        // never held together.
        printed.swap(printMailbox_->result);
    }
    if (viewer) open(std::move(viewer), path);
    // Any outcome ends the wait for one, but only an outcome tagged with the current viewer's
    // serial reaches its status bar; one for a viewer closed since then is dropped.
    if (printed) printing_ = false;
    if (printed && viewer_ && printed->first == serial_) {
        viewer_->setStatus(printed->second);
        glutPostWindowRedisplay(window_);
    }
}

void ViewerWindow::open(std::unique_ptr<TextViewer> viewer, const std::string& filePath) {
    if (viewer_) close();
    viewer_ = std::move(viewer);
    filePath_ = filePath;
    // The new serial makes outcomes of earlier print commands miss this viewer.
    ++serial_;
    // 640 x 400 pixels of the 8 x 16 font give 80 x 25 cells.
    viewer_->resize(kWidth / 8, kHeight / 16);
    glutInitWindowSize(kWidth, kHeight);
    std::string title = std::filesystem::path(filePath).filename().string() + " - Lumivar Viewer";
    // glutCreateWindow makes the new window current, so the drawable read next and the callbacks
    // registered after it belong to the viewer's window.
    window_ = glutCreateWindow(title.c_str());
    xWindow_ = x11::currentDrawable();
    x11::watchWindow(xDisplay_, xWindow_);
    x11::setWindowClassAndPid(xDisplay_, xWindow_, "lumivar", "Lumivar");
    std::string utf8;
    // The title's bytes are taken as code page 437 and converted one at a time for the X title.
    for (char c : title) utf8 += cp437ToUtf8(static_cast<uint8_t>(c));
    x11::setUtf8Title(xDisplay_, xWindow_, utf8);
    renderer_ = std::make_unique<CellRenderer>();
    glutIgnoreKeyRepeat(0);
    glutDisplayFunc(cbDisplay);
    glutReshapeFunc(cbReshape);
    glutKeyboardFunc(cbKeyboard);
    glutSpecialFunc(cbSpecial);
    glutMouseFunc(cbMouse);
    glutMouseWheelFunc(cbWheel);
    // The main window is made current again so the main thread's later drawing does not go to the
    // viewer.
    glutSetWindow(mainWindow_);
}

void ViewerWindow::close() {
    if (!viewer_) return;
    glutDestroyWindow(window_);
    window_ = 0;
    xWindow_ = 0;
    renderer_.reset();
    viewer_.reset();
    glutSetWindow(mainWindow_);
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    // The waiting program thread is woken after the lock is released.
    closedChanged_.notify_all();
}

void ViewerWindow::command(TextViewer::Command command) {
    if (!viewer_) return;
    if (command == TextViewer::Command::Close) {
        close();
        return;
    }
    if (command == TextViewer::Command::Print) print();
    // Printing changes the status line, so the window is drawn again; after Close there is no
    // window left to draw.
    glutPostWindowRedisplay(window_);
}

void ViewerWindow::print() {
    // lp is tried first and lpr after it; the name found is also passed as the child's first
    // argument.
    std::optional<std::string> printer = findInPath("lp");
    std::string name = "lp";
    if (!printer) {
        printer = findInPath("lpr");
        name = "lpr";
    }
    if (!printer) {
        viewer_->setStatus("No print command (lp or lpr) is installed: the file cannot be printed.");
        return;
    }
    // A failing print command's own last words on standard error tell why.
    uint64_t serial = serial_;
    // The reaping thread holds its own reference to the mailbox, so it can still write the outcome
    // after this object is gone.
    auto mailbox = printMailbox_;
    auto done = [mailbox, serial, name](const ChildEnd& end) {
        // Example: lp ended by signal 9 with nothing on standard error gives "Printing with lp
        // failed: lp was ended by signal 9."
        std::string said = end.status == 0 ? "Sent to the printer with " + name + "."
                           : !end.lastErrorLine.empty()
                               ? "Printing with " + name + " failed: " + end.lastErrorLine
                               : "Printing with " + name + " failed: " + childEndText(name, end) + ".";
        std::lock_guard lock(mailbox->mutex);
        mailbox->result.emplace(serial, said);
    };
    bool started = spawnDetached(*printer, {name, filePath_}, done, ChildStderr::Captured);
    viewer_->setStatus(started ? "Printing with " + name + "..." : name + " could not be started.");
    // A failed start leaves an earlier awaited outcome still awaited.
    printing_ = printing_ || started;
}

void ViewerWindow::draw() {
    if (!viewer_ || !renderer_) return;
    int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    renderer_->begin(w, h);
    std::vector<Cell> cells = viewer_->render();
    CellGrid grid;
    grid.cols = viewer_->cols();
    grid.rows = viewer_->rows();
    grid.cells = cells.data();
    // The cells are drawn from the window's corner at 8 x 16 pixels each; pixels beyond whole
    // cells are not covered by the grid.
    renderer_->draw(grid, font_, 0, 0, static_cast<float>(grid.cols * 8), static_cast<float>(grid.rows * 16),
                    true);
    glutSwapBuffers();
}

void ViewerWindow::cbDisplay() {
    if (self_) self_->draw();
}

void ViewerWindow::cbReshape(int w, int h) {
    if (!self_ || !self_->viewer_) return;
    // Integer division drops partial cells; resize then raises the result to at least 20 x 4.
    self_->viewer_->resize(w / 8, h / 16);
    glutPostRedisplay();
}

void ViewerWindow::cbKeyboard(unsigned char ch, int, int) {
    if (!self_ || !self_->viewer_) return;
    self_->command(self_->viewer_->key(mapCharacterKey(ch, glutGetModifiers())));
}

void ViewerWindow::cbSpecial(int key, int, int) {
    if (!self_ || !self_->viewer_) return;
    KeyAction action = mapSpecialKey(key, glutGetModifiers());
    if (action.kind == KeyAction::Kind::CloseRequest) {  // Alt+F4 closes the viewer
        self_->close();
        return;
    }
    self_->command(self_->viewer_->key(action));
}

void ViewerWindow::cbMouse(int button, int state, int x, int y) {
    if (!self_ || !self_->viewer_ || state != GLUT_DOWN) return;
    // Only presses are handled, so each wheel step counts once; button 3 scrolls towards the
    // start.
    if (button == 3 || button == 4) {  // wheel reported as buttons
        self_->viewer_->wheel(button == 3 ? -1 : 1);
        glutPostRedisplay();
    } else if (button == GLUT_LEFT_BUTTON) {
        // Pixel coordinates become cell coordinates the same way as in cbReshape.
        self_->command(self_->viewer_->click(x / 8, y / 16));
    }
}

void ViewerWindow::cbWheel(int, int direction, int, int) {
    if (!self_ || !self_->viewer_) return;
    // A positive direction scrolls towards the start, the same as button 3.
    self_->viewer_->wheel(direction > 0 ? -1 : 1);
    glutPostRedisplay();
}

}  // namespace lum

// The text viewer's window: opened beside the main window for the program's viewer call, drawn
// from the viewer's cells, its keys, clicks and wheel turned into viewer commands, and the print
// command started for it (its outcome comes back through the print mailbox to the next look).
#include "platform/real/glut_backend.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <filesystem>

#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/real/spawn.hpp"
#include "platform/real/x11_window.hpp"

namespace lum {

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

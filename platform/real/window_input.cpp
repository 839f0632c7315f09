// The main window's input: the keyboard and the mouse turned into keys for the program, full-screen
// switching, close requests (from the keyboard or the window manager) and the error box's answers,
// and the mouse pointer shown or hidden.
#include "platform/real/glut_backend.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

namespace lum {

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

void GlutBackend::mainCloseRequest() {
    // The error box takes only Yes or No; after the take-over close requests are ignored.
    if (box_ || closeTakenOver_) return;
    // Before the program takes the close request over, it ends the program.
    closedEarly_ = true;
    exitCode_ = 0;
    ended_ = true;
    leaving_ = true;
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

}  // namespace lum

// The main window's picture: the screen painted into its texture, the cells that changed since the
// last look drawn again, the cursor and the error box over the screen, and the window's new size.
#include "platform/real/glut_backend.hpp"

// GLEW goes before every other OpenGL header.
// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <algorithm>
#include <optional>

#include "platform/real/frame_schedule.hpp"
#include "platform/real/x11_window.hpp"

namespace lum {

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
    if (grid.cells && shown_.cursorVisible && phases_.cursor == 0) {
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
        screenPicture_ = paintCells(grid, fontFor(grid.rows), phases_.text == 0);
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
    repaintCells(screenPicture_, grid, font, phases_.text == 0, cells);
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

double GlutBackend::drawScreenChanges(bool whole) {
    std::optional<ScreenSnapshot> next;
    const uint64_t generation = screen_.generation();
    if (generation != shownGeneration_) next = screen_.snapshot();
    const double t = now();
    const BlinkPhases phases = blinkPhasesAt(t);
    const PixelRect blinking = next ? blinkingCells(next->cells, next->cols, next->rows) : blinkingCells_;
    const Redraw redraw = redrawAtLook(shown_, next ? &*next : nullptr, blinking, phases_, phases);
    if (next) {
        shown_ = std::move(*next);
        shownGeneration_ = generation;
    }
    blinkingCells_ = blinking;
    phases_ = phases;
    if (settleFrames_ > 0) {
        --settleFrames_;
        whole = true;
    }
    if (whole || redraw.whole)
        requestFullRedraw();
    else if (!redraw.cells.empty())
        drawCells(redraw.cells);
    return t;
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

}  // namespace lum

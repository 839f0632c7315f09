// What the window needs below freeglut, straight from Xlib: close requests caught before freeglut
// sees them, and the window icon property.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.hpp"

namespace lum::x11 {

// Installs the event filters on freeglut's display (a Display*): WM_DELETE_WINDOW messages and
// Ctrl+Break presses are taken out of the event stream and kept as close requests for their
// window; freeglut never sees them (it would destroy the window). Main thread only.
void installCloseFilter(void* display);
// The windows that got a close request since the last call, oldest first.
std::vector<unsigned long> takeCloseRequests();

// The _NET_WM_ICON value of an image: width, height, then one 0xAARRGGBB number per pixel, rows
// from the top. Images larger than maxSide are scaled down (nearest pixel) to fit.
std::vector<unsigned long> iconCardinals(const IconImage& image, int maxSide = 256);
// Sets _NET_WM_ICON on a window; false when the image is empty.
bool setWindowIcon(void* display, unsigned long window, const IconImage& image);

// The display and drawable (the X window) of the current GLX context: freeglut's display and the
// window it made current.
void* currentDisplay();
unsigned long currentDrawable();
// Asks the server not to send a key release between the presses of a held key, so that a repeat is
// a second press without a release. False when the server cannot.
bool detectableAutoRepeat(void* display);

// Copies a rectangle (window pixels, top left origin, in a window `height` pixels high) of the
// current context's back buffer to the window (GLX_MESA_copy_sub_buffer); false when the display
// cannot, and then nothing is done.
bool canCopySubBuffer(void* display);
bool copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h, int height);

// Whether an X display can be opened (DISPLAY set and reachable).
bool displayAvailable();

// WM_CLASS (instance and class name) and _NET_WM_PID on a window, so that a desktop groups it,
// finds its icon and can offer to end the process.
void setWindowClassAndPid(void* display, unsigned long window, const char* instance, const char* className);
// _NET_WM_NAME and _NET_WM_ICON_NAME: the title in UTF-8.
void setUtf8Title(void* display, unsigned long window, const std::string& utf8);

// Watches a window for its destruction (DestroyNotify, or a BadWindow/BadDrawable error about it,
// which is then not fatal), for the rest of the run. Main thread only.
void watchWindow(void* display, unsigned long window);
// The watched windows that were destroyed since the last call (by us or from outside).
std::vector<unsigned long> takeDestroyedWindows();
// Calls `lost` (which must not return) when the connection to the display breaks.
void onDisplayLost(void (*lost)());

// The display connection's file descriptor, and whether events wait to be handled (flushing the
// requests made so far).
int connectionFd(void* display);
bool eventsPending(void* display);

}  // namespace lum::x11

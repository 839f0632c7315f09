/*
 * Hooks into Xlib beneath freeglut. Filters on event conversion for ClientMessage, KeyPress and
 * DestroyNotify, plus an error handler, record close requests and destroyed windows in file-level
 * vectors, and the main loop drains these vectors with takeCloseRequests and takeDestroyedWindows.
 * Each filter first calls the converter it replaced, and it only looks at events that converter
 * kept. installCloseFilter and watchWindow must run on the display before anything is recorded,
 * and onDisplayLost sets the I/O error handler. The other functions set window properties (icon,
 * class, pid, UTF-8 title), find the optional sub-buffer copy, and expose the connection's
 * descriptor and pending events for polling.
 */
#include "platform/real/x11_window.hpp"

// The standard headers go first: Xlibint.h defines min and max as macros.
// clang-format off
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/keysym.h>
#undef min
#undef max
// clang-format on

namespace lum::x11 {

namespace {

// Only the main thread touches these: the filters run inside Xlib's event reading, which freeglut
// does on the main thread.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
// The converter in place before filterClientMessage is always called first; a non-null value also
// tells installCloseFilter that the filters are already in place.
WireToEvent g_previousClientMessage = nullptr;
WireToEvent g_previousKeyPress = nullptr;
Atom g_wmProtocols = 0, g_wmDeleteWindow = 0;
// Zero when the keyboard map has no key for that keysym, and filterKeyPress tests for zero so an
// unmapped key never matches.
KeyCode g_pauseKey = 0, g_breakKey = 0;
// Windows named by close requests, in arrival order with duplicates kept, until takeCloseRequests
// empties the list.
std::vector<unsigned long> g_closeRequests;
WireToEvent g_previousDestroyNotify = nullptr;
XErrorHandler g_previousErrorHandler = nullptr;
// First error code of the GLX extension, or -1 when the display has no GLX, so that no error code
// is read as a GLX one.
int g_glxErrorBase = -1;
std::vector<unsigned long> g_watched, g_destroyed;
void (*g_lost)() = nullptr;

// Linear search over the windows given to watchWindow.
bool watched(unsigned long w) {
    return std::find(g_watched.begin(), g_watched.end(), w) != g_watched.end();
}

// A window can be reported twice, once by an error and once by its DestroyNotify, so it is listed
// once until the next takeDestroyedWindows.
void noteDestroyed(unsigned long w) {
    if (std::find(g_destroyed.begin(), g_destroyed.end(), w) == g_destroyed.end()) g_destroyed.push_back(w);
}

// The event is returned as converted, so freeglut still receives every destruction; only watched
// windows are recorded.
Bool filterDestroyNotify(Display* dpy, XEvent* out, xEvent* wire) {
    Bool keep = g_previousDestroyNotify(dpy, out, wire);
    if (keep && out->type == DestroyNotify && watched(out->xdestroywindow.window))
        noteDestroyed(out->xdestroywindow.window);
    return keep;
}

// Errors about a watched window that is gone (its destruction may be reported after drawing into
// it failed) are noted instead of ending the process; the rest go to the handler before us.
int filterError(Display* dpy, XErrorEvent* e) {
    const int code = e->error_code;
    // The error's offset within GLX's codes; with a base of 150, code 152 gives 2.
    const int glx = g_glxErrorBase >= 0 ? code - g_glxErrorBase : -1;
    const bool gone = code == BadWindow || code == BadDrawable || glx == 2 /* GLXBadDrawable */ ||
                      glx == 5 /* GLXBadCurrentWindow */ || glx == 11 /* GLXBadCurrentDrawable */ ||
                      glx == 12 /* GLXBadWindow */;
    // Returning 0 swallows the error. Other codes and unwatched resources go to the earlier
    // handler, and are ignored if there was none.
    if (gone && watched(e->resourceid)) {
        noteDestroyed(e->resourceid);
        return 0;
    }
    return g_previousErrorHandler ? g_previousErrorHandler(dpy, e) : 0;
}

// Set as Xlib's I/O error handler by onDisplayLost; the registered callback runs first.
int lostConnection(Display*) {
    if (g_lost) g_lost();
    _exit(1);  // not reached: the callback ends the process
}

// A WM_DELETE_WINDOW protocol message is recorded for its window and dropped by returning False,
// so freeglut never receives it; other client messages pass through unchanged.
Bool filterClientMessage(Display* dpy, XEvent* out, xEvent* wire) {
    Bool keep = g_previousClientMessage(dpy, out, wire);
    if (keep && out->type == ClientMessage && out->xclient.message_type == g_wmProtocols &&
        out->xclient.format == 32 && static_cast<Atom>(out->xclient.data.l[0]) == g_wmDeleteWindow) {
        g_closeRequests.push_back(out->xclient.window);
        return False;
    }
    return keep;
}

// Pause or Break held with Control becomes a close request for the event's window and is dropped,
// so the program never sees it as a key; without Control the press passes through.
Bool filterKeyPress(Display* dpy, XEvent* out, xEvent* wire) {
    Bool keep = g_previousKeyPress(dpy, out, wire);
    if (keep && out->type == KeyPress && (out->xkey.state & ControlMask) &&
        ((g_pauseKey && out->xkey.keycode == g_pauseKey) ||
         (g_breakKey && out->xkey.keycode == g_breakKey))) {
        g_closeRequests.push_back(out->xkey.window);
        return False;
    }
    return keep;
}

}  // namespace

// A second call does nothing, so the atoms and keycodes are looked up once per process.
void installCloseFilter(void* display) {
    auto* dpy = static_cast<Display*>(display);
    if (!dpy || g_previousClientMessage) return;
    g_wmProtocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    g_wmDeleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    g_pauseKey = XKeysymToKeycode(dpy, XK_Pause);
    g_breakKey = XKeysymToKeycode(dpy, XK_Break);
    g_previousClientMessage = XESetWireToEvent(dpy, ClientMessage, filterClientMessage);
    g_previousKeyPress = XESetWireToEvent(dpy, KeyPress, filterKeyPress);
}

// The swap hands over the list and leaves the global empty, so each request is returned exactly
// once.
std::vector<unsigned long> takeCloseRequests() {
    std::vector<unsigned long> out;
    out.swap(g_closeRequests);
    return out;
}

// Empty when a side is not positive or the buffer holds fewer than width*height*4 bytes. A 512x256
// image with maxSide 256 becomes 256x128, and each output pixel (x, y) takes the source pixel (2x,
// 2y).
std::vector<unsigned long> iconCardinals(const IconImage& image, int maxSide) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
        return {};
    int w = image.width, h = image.height;
    if (w > maxSide || h > maxSide) {
        // The longer side is scaled to maxSide, keeping the aspect ratio; std::max(1, …) keeps a
        // very thin image at least one pixel wide.
        double f = static_cast<double>(maxSide) / std::max(w, h);
        w = std::max(1, static_cast<int>(w * f));
        h = std::max(1, static_cast<int>(h * f));
    }
    std::vector<unsigned long> out;
    out.reserve(2 + static_cast<size_t>(w) * h);
    out.push_back(static_cast<unsigned long>(w));
    out.push_back(static_cast<unsigned long>(h));
    for (int y = 0; y < h; ++y) {
        // The 64-bit product cannot overflow, and sy stays below image.height because y < h.
        int sy = static_cast<int>(static_cast<long long>(y) * image.height / h);
        for (int x = 0; x < w; ++x) {
            int sx = static_cast<int>(static_cast<long long>(x) * image.width / w);
            const uint8_t* p = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
            // RGBA bytes packed as alpha, red, green, blue from the high byte down.
            out.push_back((static_cast<unsigned long>(p[3]) << 24) |
                          (static_cast<unsigned long>(p[0]) << 16) | (static_cast<unsigned long>(p[1]) << 8) |
                          p[2]);
        }
    }
    return out;
}

bool setWindowIcon(void* display, unsigned long window, const IconImage& image) {
    auto* dpy = static_cast<Display*>(display);
    std::vector<unsigned long> data = iconCardinals(image);
    if (!dpy || !window || data.empty()) return false;
    Atom netWmIcon = XInternAtom(dpy, "_NET_WM_ICON", False);
    // Format 32 properties are handed to Xlib as an array of longs, whatever their width.
    XChangeProperty(dpy, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(dpy);
    return true;
}

namespace {
using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer g_copySubBuffer = nullptr;
bool g_copySubBufferLooked = false;
}  // namespace

// The lookup happens once, on the first call with a display; the flag is set even when the
// extension is missing, so later calls return the cached answer.
bool canCopySubBuffer(void* display) {
    auto* dpy = static_cast<Display*>(display);
    if (!g_copySubBufferLooked && dpy) {
        g_copySubBufferLooked = true;
        const char* ext = glXQueryExtensionsString(dpy, DefaultScreen(dpy));
        if (ext && std::strstr(ext, "GLX_MESA_copy_sub_buffer"))
            g_copySubBuffer = reinterpret_cast<CopySubBuffer>(
                glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    }
    return g_copySubBuffer != nullptr;
}

bool copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h, int height) {
    if (!canCopySubBuffer(display) || w <= 0 || h <= 0) return false;
    // GL counts window rows from the bottom: in a 600-pixel-high window, a rectangle at y = 100
    // with h = 50 starts 450 rows up.
    g_copySubBuffer(static_cast<Display*>(display), drawable, x, height - (y + h), w, h);
    return true;
}

void* currentDisplay() {
    return glXGetCurrentDisplay();
}
unsigned long currentDrawable() {
    return glXGetCurrentDrawable();
}

// True only when the call succeeds and the server also reports support.
bool detectableAutoRepeat(void* display) {
    Bool supported = False;
    return display && XkbSetDetectableAutoRepeat(static_cast<Display*>(display), True, &supported) &&
           supported;
}

void setWindowClassAndPid(void* display, unsigned long window, const char* instance, const char* className) {
    auto* dpy = static_cast<Display*>(display);
    if (!dpy || !window) return;
    XClassHint hint;
    std::string name = instance, cls = className;  // XClassHint wants writable strings
    hint.res_name = name.data();
    hint.res_class = cls.data();
    XSetClassHint(dpy, window, &hint);
    long pid = static_cast<long>(getpid());
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // _NET_WM_PID goes with the machine's name (WM_CLIENT_MACHINE).
    char host[256] = {};
    // The zeroed buffer and the length of sizeof host - 1 keep a terminating zero even if the name
    // is cut short.
    if (gethostname(host, sizeof host - 1) == 0) {
        XChangeProperty(dpy, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
    }
    XFlush(dpy);
}

void setUtf8Title(void* display, unsigned long window, const std::string& utf8) {
    auto* dpy = static_cast<Display*>(display);
    if (!dpy || !window) return;
    Atom type = XInternAtom(dpy, "UTF8_STRING", False);
    // Both properties get the same bytes, with type UTF8_STRING and format 8.
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
        XChangeProperty(dpy, window, XInternAtom(dpy, name, False), type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XFlush(dpy);
}

void watchWindow(void* display, unsigned long window) {
    auto* dpy = static_cast<Display*>(display);
    if (!dpy || !window) return;
    // The first watched window installs the DestroyNotify filter, reads the GLX error base and
    // installs filterError; later calls only extend the list.
    if (!g_previousDestroyNotify) {
        g_previousDestroyNotify = XESetWireToEvent(dpy, DestroyNotify, filterDestroyNotify);
        int event = 0;
        if (!glXQueryExtension(dpy, &g_glxErrorBase, &event)) g_glxErrorBase = -1;
        g_previousErrorHandler = XSetErrorHandler(filterError);
    }
    if (!watched(window)) g_watched.push_back(window);
}

std::vector<unsigned long> takeDestroyedWindows() {
    std::vector<unsigned long> out;
    out.swap(g_destroyed);
    return out;
}

// Replaces any earlier callback; the same handler is installed again on each call.
void onDisplayLost(void (*lost)()) {
    g_lost = lost;
    XSetIOErrorHandler(lostConnection);
}

int connectionFd(void* display) {
    return display ? ConnectionNumber(static_cast<Display*>(display)) : -1;
}

// XPending flushes output and reads what has arrived, so the loop does not sleep in poll while
// events already sit in Xlib's queue.
bool eventsPending(void* display) {
    return display && XPending(static_cast<Display*>(display)) > 0;
}

// A null name makes Xlib use DISPLAY; the connection is opened only as a test and closed at once.
bool displayAvailable() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    XCloseDisplay(dpy);
    return true;
}

}  // namespace lum::x11

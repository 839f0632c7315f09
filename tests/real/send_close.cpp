// Sends a window the close request a window manager sends when its close button is clicked: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. With --destroy it destroys the window
// instead, as another program on the display may.
//   lumivar-sendclose [--destroy] WINDOW_ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool destroy = argc == 3 && std::strcmp(argv[1], "--destroy") == 0;
    if (argc != 2 && !destroy) {
        std::fprintf(stderr, "usage: lumivar-sendclose [--destroy] WINDOW_ID\n");
        return 2;
    }
    Window window = std::strtoul(argv[argc - 1], nullptr, 0);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "lumivar-sendclose: no display\n");
        return 2;
    }
    if (destroy) {
        XDestroyWindow(dpy, window);
        XSync(dpy, False);
        XCloseDisplay(dpy);
        return 0;
    }
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(dpy, window, False, NoEventMask, &ev);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return ok ? 0 : 1;
}

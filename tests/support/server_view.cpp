// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the X server's screen with Xlib.
#include "support/server_view.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testing_support {

namespace {

// Looks at the screen and acts on it through a separate Xlib connection, held as a void pointer
// that each method casts back. Captures copy pixels from the root window, while title lookups go
// through the root's children and yield either a rectangle or a window id for a close request.
// Calls that change something end with XSync, so the server has handled them when they return. All
// but the constructor and destructor need a connected display.
Display* Of(void* display) {
    return static_cast<Display*>(display);
}

// Shifts the mask down to bit 0 and the pixel by as much: pixel 0x336699 with mask 0xFF00 shifts
// by 8 and gives 0x66. A zero mask gives 0.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<unsigned char>((pixel >> shift) & mask);
}

// A window that went in the meantime is no reason to end the test, as Xlib's own handler would.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

ServerView::ServerView() : m_display(XOpenDisplay(nullptr)) {
    // Xlib keeps one error handler for the whole process, so this one also serves the toolkit's
    // connection.
    XSetErrorHandler(&IgnoreError);
}

ServerView::~ServerView() {
    if (m_display != nullptr)
        XCloseDisplay(Of(m_display));
}

wxSize ServerView::ScreenSize() const {
    Display* const d = Of(m_display);
    return wxSize(DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
}

void ServerView::ClearRoot() const {
    Display* const d = Of(m_display);
    XClearWindow(d, DefaultRootWindow(d));
    XSync(d, False);
}

wxImage ServerView::Capture(const wxRect& rect) const {
    Display* const d = Of(m_display);
    const wxRect screen(wxPoint(0, 0), ScreenSize());
    // XGetImage fails for a rectangle that reaches off the screen, so such a request gets an
    // invalid image without asking the server.
    if (rect.IsEmpty() || !screen.Contains(rect))
        return wxImage();
    XImage* const x = XGetImage(d, DefaultRootWindow(d), rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
    if (x == nullptr)
        return wxImage();
    wxImage image(rect.width, rect.height);
    for (int row = 0; row < rect.height; ++row) {
        for (int column = 0; column < rect.width; ++column) {
            const unsigned long pixel = XGetPixel(x, column, row);
            image.SetRGB(column, row, Channel(pixel, x->red_mask), Channel(pixel, x->green_mask),
                         Channel(pixel, x->blue_mask));
        }
    }
    XDestroyImage(x);
    return image;
}

wxRect ServerView::TopLevel(const std::string& title) const {
    wxRect found;
    FindTopLevel(title, &found);
    return found;
}

unsigned long ServerView::TopLevelWindow(const std::string& title) const {
    wxRect unused;
    return FindTopLevel(title, &unused);
}

unsigned long ServerView::FindTopLevel(const std::string& title, wxRect* rect) const {
    Display* const d = Of(m_display);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(d, children[i], &name) && name != nullptr && title == name &&
            XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable) {
            // The search goes on after a match: XQueryTree lists children from bottom to top, so
            // the topmost of several windows with the same title wins. The position is relative to
            // the root, hence already in screen coordinates.
            found = children[i];
            *rect = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
        }
        if (name != nullptr)
            XFree(name);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

bool ServerView::Click(const wxPoint& at) const {
    Display* const d = Of(m_display);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        return false;
    // The pointer moves first because the button events carry no position. The last argument of
    // these calls is a delay, and CurrentTime is 0, so they happen at once.
    XTestFakeMotionEvent(d, DefaultScreen(d), at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(d, Button1, True, CurrentTime);
    XTestFakeButtonEvent(d, Button1, False, CurrentTime);
    XSync(d, False);
    return true;
}

void ServerView::RequestClose(unsigned long window) const {
    Display* const d = Of(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, which
    // decides itself whether to close.
    XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
}

} // namespace testing_support

// SPDX-License-Identifier: GPL-2.0-or-later
// The toolkit's cached visual pick, read and dropped over an Xlib connection of the host's own.
#include "screen_visual.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// The toolkit's name for its cached pick: the system visual's id, then the one with an alpha channel.
const char* const kCachedVisuals = "GDK_VISUALS";

} // namespace

ScreenVisual::ScreenVisual() {
    // A choice made in the environment stays.
    setenv("GDK_GL", "disable", 0);
    Display* const display = XOpenDisplay(nullptr);
    m_display = display;
    if (display == nullptr)
        return;
    const Window root = DefaultRootWindow(display);
    const Atom cached = XInternAtom(display, kCachedVisuals, True);
    if (cached == None)
        return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, root, cached, 0, 2, False, XA_INTEGER, &type, &format, &count, &after,
                                         &data) == Success;
    const VisualID ours = XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)));
    // Format 32 items come as longs, whatever their size on the wire.
    const bool other = read && type == XA_INTEGER && format == 32 && count >= 1 &&
                       static_cast<VisualID>(reinterpret_cast<const long*>(data)[0]) != ours;
    if (data != nullptr)
        XFree(data);
    if (other) {
        XDeleteProperty(display, root, cached);
        // Gone before the toolkit looks, while the connection stays open.
        XSync(display, False);
    }
}

ScreenVisual::~ScreenVisual() {
    if (m_display != nullptr)
        XCloseDisplay(static_cast<Display*>(m_display));
}

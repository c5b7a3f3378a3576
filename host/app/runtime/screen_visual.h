// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the host's windows on the X screen's default visual, so that the X server draws them without redirecting
// them into the window manager's frames, and keeps the X server from resetting while the toolkit connects.
#pragma once

class ScreenVisual {
public:
    // Before the toolkit opens the display. The toolkit otherwise picks the visual it would draw OpenGL with, and
    // keeps that pick for every later program on the screen's root window ("GDK_VISUALS"). Where it differs from
    // the default (a virtual X server's software OpenGL), the server redirects each window into its window
    // manager frame, and a window lying wholly over another stayed black on the screen. The host draws no OpenGL:
    // it turns the toolkit's OpenGL off and drops a cached pick that is not the default visual. Nothing happens
    // without an X display.
    ScreenVisual();
    // Only once the toolkit has a connection of its own: an X server started without -noreset (xvfb-run's) resets
    // when its last client goes, and refused the toolkit's connection while it did.
    ~ScreenVisual();
    ScreenVisual(const ScreenVisual&) = delete;
    ScreenVisual& operator=(const ScreenVisual&) = delete;

private:
    // Xlib's Display, kept opaque here: Xlib's header defines macros (None, Status, Bool) that clash with wx's.
    void* m_display = nullptr;
};

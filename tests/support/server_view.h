// SPDX-License-Identifier: GPL-2.0-or-later
// The screen as the X server shows it, read over a connection of its own, past the toolkit's buffers.
#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace testing_support {

// Reads the root window and finds top-level windows; it raises, maps and repaints nothing, except by the input
// it is told to give.
class ServerView {
public:
    ServerView();
    ~ServerView();
    ServerView(const ServerView&) = delete;
    ServerView& operator=(const ServerView&) = delete;

    // False when there is no X display to connect to.
    bool Ok() const { return m_display != nullptr; }
    wxSize ScreenSize() const;
    // Paints the root window with its own background again: earlier programs on the server may have left
    // drawings on it.
    void ClearRoot() const;
    // The pixels of the screen in `rect`; an invalid image when the server refuses.
    wxImage Capture(const wxRect& rect) const;
    // The screen rectangle of the mapped top-level window with this title; empty when there is none. Without
    // a window manager a top-level window is a child of the root window.
    wxRect TopLevel(const std::string& title) const;
    // The same window's identifier, for RequestClose; 0 when there is none.
    unsigned long TopLevelWindow(const std::string& title) const;

    // A press and release of the first mouse button at `at` on the screen, as the user's own (XTest); false
    // when the server lacks the extension.
    bool Click(const wxPoint& at) const;
    // Asks the top-level window `window` to close, as a window manager's close button does.
    void RequestClose(unsigned long window) const;

private:
    // The last mapped top-level window with this title and its rectangle; 0, and `rect` untouched, when none.
    unsigned long FindTopLevel(const std::string& title, wxRect* rect) const;

    void* m_display; // the Xlib display, kept out of this header: its macros clash with the test framework's
};

} // namespace testing_support

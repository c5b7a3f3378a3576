// SPDX-License-Identifier: GPL-2.0-or-later
// Target symbols on a screen of content scale 2, read back from the X server in device pixels: sharp edges.
// With SKARVO_SCALE_PICTURES set to a folder, the symbol as the screen shows it is written there, each device
// pixel three pixels wide (scale2-after.png).
#include <string>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "plugin/images/embedded_images.h"
#include "support/server_view.h"
#include "support/test_app.h"
#include "targets/target_symbol.h"

using testing_support::ServerView;
using testing_support::WaitFor;

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kGreenFill(0, 128, 0);
constexpr int kSide = 120;

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Black(const wxColour& colour) {
    constexpr int kDark = 24;
    return colour.Red() < kDark && colour.Green() < kDark && colour.Blue() < kDark;
}

// One upright green target in the middle of a white window, drawn as the radar window's canvas draws it.
class SymbolWindow : public wxWindow {
public:
    explicit SymbolWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kSide, kSide)) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            scale = dc.GetContentScaleFactor();
            TargetSymbol symbol;
            symbol.SetCanvas(wxPoint(kSide / 2, kSide / 2), kSide / 2);
            symbol.SetView(10.0, 0.0, false, 0);
            symbol.SetTarget(1, "", 0.0, 0.0, 0.0, 0.0, 0, 0, 0);
            symbol.Draw(dc);
        });
    }
    double scale = 0.0;
};

TEST(ContentScale, TheTriangleOutlineIsSharpInDevicePixels) {
    // Not an optional input: the toolkit reads the scale at start-up, and the suite always sets it for this test.
    ASSERT_EQ(wxString(wxGetenv("GDK_SCALE")), "2") << "run with GDK_SCALE=2, as the suite does";
    ServerView server;
    ASSERT_TRUE(server.Ok()) << "no X display";
    const std::string title = "Content scale";
    auto* const frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0));
    auto* const window = new SymbolWindow(frame);
    frame->SetClientSize(window->GetSize());
    frame->Show();
    wxImage image;
    // The fill's own green on the screen: the symbol is there, not only in the toolkit's buffers.
    const bool shown = WaitFor([&] {
        const wxRect onScreen = server.TopLevel(title);
        if (onScreen.IsEmpty())
            return false;
        image = server.Capture(onScreen);
        if (!image.IsOk())
            return false;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (At(image, x, y) == kGreenFill)
                    return true;
        return false;
    });
    ASSERT_TRUE(shown) << "the X server never showed the symbol";
    EXPECT_EQ(window->scale, 2.0);

    // Every row through the fill, from the white outside in to the fill from both sides: at most two device
    // pixels of black and at most one of anything between.
    int rows = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.GetWidth(); ++x)
            if (At(image, x, y) == kGreenFill) {
                last = x;
                if (first < 0)
                    first = x;
            }
        if (first < 0)
            continue;
        ++rows;
        for (const int step : {-1, 1}) {
            int black = 0;
            int fringe = 0;
            for (int x = step < 0 ? first - 1 : last + 1; x >= 0 && x < image.GetWidth(); x += step) {
                const wxColour colour = At(image, x, y);
                if (colour == kWhite)
                    break;
                if (colour == kGreenFill)
                    continue;
                ++(Black(colour) ? black : fringe);
            }
            EXPECT_LE(black, 2) << "row " << y << (step < 0 ? " left" : " right");
            EXPECT_LE(fringe, 1) << "row " << y << (step < 0 ? " left" : " right");
        }
    }
    // The upright triangle is 33 pixels tall with a filled body of about 30: twice that in device pixels.
    EXPECT_GT(rows, 50);

    wxString folder;
    if (wxGetEnv("SKARVO_SCALE_PICTURES", &folder) && !folder.empty()) {
        constexpr int kMagnified = 3;
        // Around the symbol's centre, the window's, in device pixels.
        const wxRect crop(kSide - kSide / 4, kSide - kSide * 3 / 8, kSide / 2, kSide * 3 / 4);
        const wxImage symbol = image.GetSubImage(crop.Intersect(wxRect(image.GetSize())));
        EXPECT_TRUE(
            symbol.Scale(symbol.GetWidth() * kMagnified, symbol.GetHeight() * kMagnified, wxIMAGE_QUALITY_NEAREST)
                .SaveFile(folder + "/scale2-after.png", wxBITMAP_TYPE_PNG));
    }

    // The toolbar's tool gets the double-size picture for this window, shown at the size of the usual one.
    DecodeHostBitmaps();
    const wxBitmap* const tool = ToolbarBitmapFor(frame);
    ASSERT_NE(tool, nullptr);
    EXPECT_NE(tool, ToolbarBitmap);
    EXPECT_EQ(tool->GetScaleFactor(), 2.0);
    EXPECT_EQ(tool->GetLogicalSize(), ToolbarBitmap->GetSize());
    EXPECT_EQ(tool->GetSize(), 2 * ToolbarBitmap->GetSize());
    // Without a window, and so wherever the scale is not known, the usual picture.
    EXPECT_EQ(ToolbarBitmapFor(nullptr), ToolbarBitmap);
    frame->Destroy();
}

} // namespace

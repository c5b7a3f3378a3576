// SPDX-License-Identifier: GPL-2.0-or-later
// Decodes the embedded pictures: the target images while the library loads, the host bitmaps on request.
#include "embedded_images.h"

#include <cstddef>
#include <memory>

#include <wx/mstream.h>

// Byte arrays generated at build time from the PNG files beside this source.
extern const unsigned char kTargetGreenPng[];
extern const std::size_t kTargetGreenPngSize;
extern const unsigned char kTargetRedPng[];
extern const std::size_t kTargetRedPngSize;
extern const unsigned char kTargetGreyPng[];
extern const std::size_t kTargetGreyPngSize;
extern const unsigned char kBaseStationIconPng[];
extern const std::size_t kBaseStationIconPngSize;
extern const unsigned char kToolbarBitmapPng[];
extern const std::size_t kToolbarBitmapPngSize;
extern const unsigned char kManagerBitmapPng[];
extern const std::size_t kManagerBitmapPngSize;
extern const unsigned char kTargetGreen2xPng[];
extern const std::size_t kTargetGreen2xPngSize;
extern const unsigned char kTargetRed2xPng[];
extern const std::size_t kTargetRed2xPngSize;
extern const unsigned char kTargetGrey2xPng[];
extern const std::size_t kTargetGrey2xPngSize;
extern const unsigned char kBaseStationIcon2xPng[];
extern const std::size_t kBaseStationIcon2xPngSize;
extern const unsigned char kToolbarBitmap2xPng[];
extern const std::size_t kToolbarBitmap2xPngSize;

namespace {

// The image index -1 asks the handler for its default image of the file.
constexpr int kDefaultImageIndex = -1;

// Definition order is the decoding order: the three triangle streams, their images, then the house.
wxMemoryInputStream greenStream(kTargetGreenPng, kTargetGreenPngSize);
wxMemoryInputStream redStream(kTargetRedPng, kTargetRedPngSize);
wxMemoryInputStream greyStream(kTargetGreyPng, kTargetGreyPngSize);

} // namespace

wxImage* TargetIconTable[kAlertStateCount] = {
    new wxImage(greenStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex),
    new wxImage(redStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex),
    new wxImage(greyStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex),
};

namespace {
wxMemoryInputStream baseStationStream(kBaseStationIconPng, kBaseStationIconPngSize);
} // namespace

wxImage* BaseStationIcon = new wxImage(baseStationStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex);

namespace {
wxMemoryInputStream green2xStream(kTargetGreen2xPng, kTargetGreen2xPngSize);
wxMemoryInputStream red2xStream(kTargetRed2xPng, kTargetRed2xPngSize);
wxMemoryInputStream grey2xStream(kTargetGrey2xPng, kTargetGrey2xPngSize);
wxMemoryInputStream baseStation2xStream(kBaseStationIcon2xPng, kBaseStationIcon2xPngSize);
} // namespace

wxImage* TargetIconTable2x[kAlertStateCount] = {
    new wxImage(green2xStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex),
    new wxImage(red2xStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex),
    new wxImage(grey2xStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex),
};
wxImage* BaseStationIcon2x = new wxImage(baseStation2xStream, wxBITMAP_TYPE_ANY, kDefaultImageIndex);

wxBitmap* ToolbarBitmap = nullptr;
wxBitmap* ManagerBitmap = nullptr;
wxBitmap* ToolbarBitmap2x = nullptr;

namespace {

wxBitmap* DecodeBitmap(const unsigned char* png, std::size_t size, double scale = 1.0) {
    wxMemoryInputStream stream(png, size);
    const auto image = std::make_unique<wxImage>(stream, wxBITMAP_TYPE_ANY, kDefaultImageIndex);
    return new wxBitmap(*image, wxBITMAP_SCREEN_DEPTH, scale);
}

// Frees the pictures when the library unloads, so that unloading leaves nothing behind.
struct PictureRelease {
    ~PictureRelease() {
        for (wxImage*& image : TargetIconTable) {
            delete image;
            image = nullptr;
        }
        delete BaseStationIcon;
        BaseStationIcon = nullptr;
        for (wxImage*& image : TargetIconTable2x) {
            delete image;
            image = nullptr;
        }
        delete BaseStationIcon2x;
        BaseStationIcon2x = nullptr;
        delete ToolbarBitmap;
        ToolbarBitmap = nullptr;
        delete ManagerBitmap;
        ManagerBitmap = nullptr;
        delete ToolbarBitmap2x;
        ToolbarBitmap2x = nullptr;
    }
} pictureRelease;

} // namespace

void DecodeHostBitmaps() {
    // A second plug-in object in the same load must not leak the first one's bitmaps.
    delete ManagerBitmap;
    delete ToolbarBitmap;
    delete ToolbarBitmap2x;
    ManagerBitmap = DecodeBitmap(kManagerBitmapPng, kManagerBitmapPngSize);
    ToolbarBitmap = DecodeBitmap(kToolbarBitmapPng, kToolbarBitmapPngSize);
    ToolbarBitmap2x = DecodeBitmap(kToolbarBitmap2xPng, kToolbarBitmap2xPngSize, 2.0);
}

wxBitmap* ToolbarBitmapFor(const wxWindow* window) {
    if (window != nullptr && window->GetContentScaleFactor() >= 2.0 && ToolbarBitmap2x != nullptr)
        return ToolbarBitmap2x;
    return ToolbarBitmap;
}

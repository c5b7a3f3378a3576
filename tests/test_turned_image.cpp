// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass's own turn of an icon gives the bytes of wxImage::Rotate with interpolation.
#include <cstddef>
#include <cstring>
#include <string>

#include "plugin/images/embedded_images.h"
#include "support/test_app.h"
#include "targets/turned_image.h"

namespace {

// Bytes of one pixel in a wxImage.
constexpr std::size_t kChannels = 3;

// Size, colours and alpha, edge pixels included; the message names the first difference.
testing::AssertionResult SameImage(const wxImage& expected, const wxImage& actual) {
    // This check must come first: the loop takes its pixel count from the expected image and
    // indexes both buffers with it, so a smaller actual image would be read past its end.
    if (expected.GetSize() != actual.GetSize())
        return testing::AssertionFailure() << "size " << actual.GetWidth() << "x" << actual.GetHeight()
                                           << " instead of " << expected.GetWidth() << "x" << expected.GetHeight();
    // Once both sides agree here, testing the expected image alone is enough to know whether the
    // alpha planes can be read.
    if (expected.HasAlpha() != actual.HasAlpha())
        return testing::AssertionFailure() << "alpha channel present: " << actual.HasAlpha();
    const int pixels = expected.GetWidth() * expected.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        // wxImage keeps colours and alpha in separate buffers, so pixel i starts at byte 3 * i
        // here but at plain i in the alpha plane.
        const bool rgb =
            std::memcmp(expected.GetData() + kChannels * i, actual.GetData() + kChannels * i, kChannels) == 0;
        const bool alpha = !expected.HasAlpha() || expected.GetAlpha()[i] == actual.GetAlpha()[i];
        if (!rgb || !alpha)
            return testing::AssertionFailure()
                   << "pixel (" << i % expected.GetWidth() << ", " << i / expected.GetWidth() << ") differs";
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST(TurnedImage, EveryIconAtEveryTenthOfADegreeBothWaysMatchesWxRotate) {
    struct Icon {
        const char* what;
        const wxImage* image;
    };
    const Icon icons[] = {{"green", TargetIconTable[0]},
                          {"red", TargetIconTable[1]},
                          {"grey", TargetIconTable[2]},
                          {"house", BaseStationIcon}};
    // The turn the target symbol asks for: minus the course on the display, in radians by its own factor.
    constexpr double kDegreesToRadians = 0.01745329251993889;
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.what);
        ASSERT_TRUE(icon.image->HasAlpha());
        const wxPoint pivot(icon.image->GetWidth() / 2, icon.image->GetHeight() / 2);
        // Counting whole tenths keeps rounding from building up over the 7201 angles; -905, for
        // instance, becomes -90.5 degrees.
        for (int tenths = -3600; tenths <= 3600; ++tenths) {
            const double angle = tenths / 10.0 * kDegreesToRadians;
            // The assertion ends the whole test at the first mismatch, so one wrong angle doesn't
            // bring thousands of messages.
            ASSERT_TRUE(SameImage(icon.image->Rotate(angle, pivot, true), TurnedImage(*icon.image, angle, pivot)))
                << tenths / 10.0 << " degrees";
        }
    }
}

TEST(TurnedImage, OddAnglesPivotsAndImagesWithoutAlphaOrWithAMask) {
    // A copy is stripped, since the table's own icon must keep its alpha for the test above.
    wxImage opaque = TargetIconTable[1]->Copy();
    opaque.ClearAlpha();
    wxImage masked = opaque.Copy();
    masked.SetMaskColour(0, 0, 0);
    struct Case {
        const char* what;
        const wxImage* image;
        double angle;
        wxPoint pivot;
    };
    // Angles are in radians: 0.7 is about 40 degrees, 1.0e6 is some 159155 full turns, and the
    // cosine of 1e-12 rounds to exactly 1.
    const Case cases[] = {
        {"no alpha", &opaque, 0.7, wxPoint(8, 16)},
        {"mask", &masked, 2.1, wxPoint(8, 16)},
        {"pivot off the image", TargetIconTable[0], 1.0, wxPoint(-20, 50)},
        {"a large turn", TargetIconTable[2], 1.0e6, wxPoint(8, 16)},
        {"a tiny turn", TargetIconTable[0], 1e-12, wxPoint(8, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A mismatch here is recorded and the remaining cases still run.
        EXPECT_TRUE(SameImage(c.image->Rotate(c.angle, c.pivot, true), TurnedImage(*c.image, c.angle, c.pivot)));
    }
}

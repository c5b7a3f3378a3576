// SPDX-License-Identifier: GPL-2.0-or-later
// The embedded pictures decode to the sizes and looks the symbols and the host rely on.
#include "plugin/images/embedded_images.h"
#include "plugin/skarvo_pi.h"
#include "support/test_app.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

} // namespace

TEST(Images, TargetImagesAreDecodedWhileLoadingWithTheirSizes) {
    struct Case {
        const wxImage* image;
        int width, height;
        Pixel fill;
    };
    const Case cases[] = {
        {TargetIconTable[0], 17, 33, {0, 128, 0, 255}},
        {TargetIconTable[1], 17, 33, {255, 0, 0, 255}},
        {TargetIconTable[2], 16, 32, {179, 179, 179, 255}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.image, nullptr);
        ASSERT_TRUE(c.image->IsOk());
        EXPECT_EQ(c.image->GetWidth(), c.width);
        EXPECT_EQ(c.image->GetHeight(), c.height);
        ASSERT_TRUE(c.image->HasAlpha());
        // Filled in the middle, transparent in the top corners, apex on the top edge.
        const Pixel mid = At(*c.image, c.width / 2, c.height * 2 / 3);
        EXPECT_EQ(mid.r, c.fill.r);
        EXPECT_EQ(mid.g, c.fill.g);
        EXPECT_EQ(mid.b, c.fill.b);
        EXPECT_EQ(At(*c.image, 0, 0).a, 0);
        EXPECT_EQ(At(*c.image, c.width - 1, 0).a, 0);
        EXPECT_GT(At(*c.image, (c.width - 1) / 2, 0).a, 0);
    }
    // Every triangle turns about the first one's centre.
    EXPECT_EQ(TargetIconTable[0]->GetWidth() / 2, 8);
    EXPECT_EQ(TargetIconTable[0]->GetHeight() / 2, 16);
}

TEST(Images, BaseStationIsAHollowHouse) {
    ASSERT_NE(BaseStationIcon, nullptr);
    ASSERT_TRUE(BaseStationIcon->IsOk());
    EXPECT_EQ(BaseStationIcon->GetWidth(), 19);
    EXPECT_EQ(BaseStationIcon->GetHeight(), 23);
    EXPECT_EQ(At(*BaseStationIcon, 9, 15).a, 0) << "inside is transparent";
    const Pixel wall = At(*BaseStationIcon, 1, 15);
    EXPECT_EQ(wall.r + wall.g + wall.b, 0);
    EXPECT_NEAR(wall.a, 178, 10) << "about 70 % opaque";
}

TEST(Images, HostBitmapsAreDecodedByCreatePi) {
    orvenna_plugin* const plugin = create_pi(nullptr);
    ASSERT_NE(ToolbarBitmap, nullptr);
    ASSERT_NE(ManagerBitmap, nullptr);
    EXPECT_EQ(ToolbarBitmap->GetWidth(), 32);
    EXPECT_EQ(ToolbarBitmap->GetHeight(), 32);
    EXPECT_EQ(ManagerBitmap->GetWidth(), 32);
    EXPECT_EQ(ManagerBitmap->GetHeight(), 32);

    // The manager picture has no rim; the toolbar tile does.
    const wxImage toolbar = ToolbarBitmap->ConvertToImage();
    const wxImage manager = ManagerBitmap->ConvertToImage();
    EXPECT_EQ(At(toolbar, 16, 0).r, 172);
    EXPECT_GE(At(manager, 16, 0).r, 226);
    EXPECT_EQ(At(toolbar, 16, 16).g, 177) << "green centre";
    destroy_pi(plugin);
}

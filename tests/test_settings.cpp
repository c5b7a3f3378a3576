// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's eight settings and the host's four AIS display settings in a real configuration file.
#include "plugin/skarvo_pi.h"
#include "support/plugin_test.h"

using testing_support::PluginTest;

namespace {

class SettingsTest : public PluginTest {
protected:
    wxConfigBase& Store() { return m_store.Config(); }
};

} // namespace

TEST_F(SettingsTest, EmptyStoreGivesTheDefaults) {
    plugin->Init();
    EXPECT_TRUE(plugin->m_showIcon);
    EXPECT_TRUE(plugin->m_useAis);
    EXPECT_FALSE(plugin->m_northUp);
    EXPECT_EQ(plugin->m_frameWidth, 300);
    EXPECT_EQ(plugin->m_frameHeight, 300);
    EXPECT_EQ(plugin->m_frameX, 50);
    EXPECT_EQ(plugin->m_frameY, 170);
    EXPECT_EQ(plugin->m_rangeIndex, 4);
    EXPECT_EQ(Store().GetPath(), "/Settings");
}

TEST_F(SettingsTest, StoredValuesAreLoaded) {
    Store().SetPath("/Settings");
    Store().Write("ShowRADARIcon", false);
    Store().Write("UseRevAvuzo", false);
    Store().Write("NorthUp", true);
    Store().Write("RADARDialogSizeX", 420);
    Store().Write("RADARDialogSizeY", 380);
    Store().Write("RADARDialogPosX", -20);
    Store().Write("RADARDialogPosY", 900);
    Store().Write("RADARRange", 8);
    Store().SetPath("/");
    m_store.Reload();
    Host().SetConfig(&m_store.Config());

    plugin->Init();
    EXPECT_FALSE(plugin->m_showIcon);
    EXPECT_FALSE(plugin->m_useAis);
    EXPECT_TRUE(plugin->m_northUp);
    EXPECT_EQ(plugin->m_frameWidth, 420);
    EXPECT_EQ(plugin->m_frameHeight, 380);
    EXPECT_EQ(plugin->m_frameX, -20);
    EXPECT_EQ(plugin->m_frameY, 900);
    EXPECT_EQ(plugin->m_rangeIndex, 8);
}

TEST_F(SettingsTest, StoredRangeOutsideTheTableFallsBackToTheDefault) {
    struct Case {
        const char* stored;
        int loaded;
    };
    const Case cases[] = {{"0", 0}, {"8", 8}, {"3", 3}, {"9", 4}, {"-1", 4}, {"4294967300", 4}, {"banana", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store().Write("/Settings/RADARRange", wxString(c.stored));
        plugin->m_config = &Store();
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_rangeIndex, c.loaded);
    }
}

TEST_F(SettingsTest, SaveWritesAllEightKeysInTheSettingsGroup) {
    plugin->Init();
    plugin->m_showIcon = false;
    plugin->m_useAis = true;
    plugin->m_northUp = true;
    plugin->m_frameWidth = 333;
    plugin->m_frameHeight = 444;
    plugin->m_frameX = 12;
    plugin->m_frameY = 34;
    plugin->m_rangeIndex = 6;
    Store().SetPath("/elsewhere");
    EXPECT_TRUE(plugin->SaveConfig());
    EXPECT_EQ(Store().GetPath(), "/Settings");

    m_store.Reload();
    wxConfigBase& reread = m_store.Config();
    reread.SetPath("/Settings");
    EXPECT_EQ(reread.GetNumberOfEntries(), 8u);
    EXPECT_EQ(reread.ReadBool("ShowRADARIcon", true), false);
    EXPECT_EQ(reread.ReadBool("UseRevAvuzo", false), true);
    EXPECT_EQ(reread.ReadBool("NorthUp", false), true);
    EXPECT_EQ(reread.ReadLong("RADARDialogSizeX", 0), 333);
    EXPECT_EQ(reread.ReadLong("RADARDialogSizeY", 0), 444);
    EXPECT_EQ(reread.ReadLong("RADARDialogPosX", 0), 12);
    EXPECT_EQ(reread.ReadLong("RADARDialogPosY", 0), 34);
    EXPECT_EQ(reread.ReadLong("RADARRange", 0), 6);
}

TEST_F(SettingsTest, NoStoreMeansNothingLoadedOrSaved) {
    plugin->m_config = nullptr;
    plugin->m_frameX = 77;
    EXPECT_FALSE(plugin->LoadConfig());
    EXPECT_FALSE(plugin->SaveConfig());
    EXPECT_EQ(plugin->m_frameX, 77);
}

TEST_F(SettingsTest, HostAisSettingsAbsentGiveTheHostDefaults) {
    plugin->Init();
    EXPECT_TRUE(plugin->GetShowMooredTargets());
    EXPECT_EQ(plugin->GetMooredTargetMaxSpeed(), 0.0);
    EXPECT_TRUE(plugin->GetShowCOGArrows());
    EXPECT_EQ(plugin->GetCogArrowMinutes(), 6);
    EXPECT_EQ(Store().GetPath(), "/Settings/AIS");
}

TEST_F(SettingsTest, HostAisSettingsAreReadAfreshOnEveryCall) {
    plugin->Init();
    Store().SetPath("/Settings/AIS");
    Store().Write("bShowMooredTargets", false);
    Store().Write("MooredTargetMaxSpeedKnots", 0.4);
    Store().Write("bShowCOGArrows", false);
    Store().Write("CogArrowMinutes", 12);
    Store().SetPath("/");
    EXPECT_FALSE(plugin->GetShowMooredTargets());
    EXPECT_DOUBLE_EQ(plugin->GetMooredTargetMaxSpeed(), 0.4);
    EXPECT_FALSE(plugin->GetShowCOGArrows());
    EXPECT_EQ(plugin->GetCogArrowMinutes(), 12);

    Store().Write("/Settings/AIS/CogArrowMinutes", 3);
    EXPECT_EQ(plugin->GetCogArrowMinutes(), 3);
}

TEST_F(SettingsTest, HostAisReadersWithoutStoreGiveTheDefaults) {
    plugin->m_config = nullptr;
    EXPECT_TRUE(plugin->GetShowMooredTargets());
    EXPECT_EQ(plugin->GetMooredTargetMaxSpeed(), 0.0);
    EXPECT_TRUE(plugin->GetShowCOGArrows());
    EXPECT_EQ(plugin->GetCogArrowMinutes(), 6);
}

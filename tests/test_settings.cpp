// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's eight settings, its own-ship heading switch and the host's four AIS display settings in a real
// configuration file.
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/log.h>

#include "plugin/skarvo_pi.h"
#include "support/plugin_test.h"

using testing_support::PluginTest;

namespace {

class SettingsTest : public PluginTest {
protected:
    wxConfigBase& Store() { return m_store.Config(); }

    // Writes the texts as a hand-edited file would hold them, restarts the store from the file and points the
    // plug-in at it.
    void StoreTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [key, text] : entries)
            Store().Write(wxString(key), wxString(text));
        m_store.Reload();
        Host().SetConfig(&m_store.Config());
        plugin->m_config = &m_store.Config();
    }
};

// Every message the toolkit logs while it is installed.
class RecordingLog : public wxLog {
public:
    RecordingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
        messages.push_back(message);
    }

private:
    wxLog* const m_previous;
};

// The widest and the tallest display, as the plug-in measures them.
wxSize LargestDisplay() {
    wxSize largest(0, 0);
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        largest.IncTo(wxDisplay(i).GetGeometry().GetSize());
    return largest;
}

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

TEST_F(SettingsTest, KeepLabelsClearIsOffUnlessStoredOnAndOddTextsGiveOff) {
    struct Case {
        const char* stored; // nullptr: absent
        bool loaded;
    };
    const Case cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"banana", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored == nullptr ? "absent" : c.stored);
        Store().DeleteEntry("/Settings/KeepLabelsClear");
        if (c.stored != nullptr)
            Store().Write("/Settings/KeepLabelsClear", wxString(c.stored));
        plugin->m_config = &Store();
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_keepLabelsClear, c.loaded);
    }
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

// Off by default and left out of the store until it is first switched on, so that a store of a user who never
// does keeps its eight keys.
TEST_F(SettingsTest, TheOwnHeadingSwitchIsStoredOnceItWasOn) {
    plugin->Init();
    EXPECT_FALSE(plugin->m_showOwnHeading);
    const struct {
        const char* what;
        bool on;
        std::size_t entries;
    } steps[] = {{"never on", false, 8}, {"on", true, 9}, {"off again: stored as off", false, 9}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        plugin->m_showOwnHeading = step.on;
        EXPECT_TRUE(plugin->SaveConfig());
        m_store.Reload();
        Store().SetPath("/Settings");
        EXPECT_EQ(Store().GetNumberOfEntries(), step.entries);
        EXPECT_EQ(Store().Exists("ShowOwnShipHeading"), step.entries == 9);
        EXPECT_EQ(Store().ReadBool("ShowOwnShipHeading", false), step.on);
        plugin->m_config = &Store();
        plugin->m_showOwnHeading = !step.on;
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_showOwnHeading, step.on) << "read back";
    }
    // A hand-edited value that is not a bool is off, as an absent one.
    for (const char* text : {"yes", "2", ""}) {
        SCOPED_TRACE(text);
        StoreTexts({{"/Settings/ShowOwnShipHeading", text}});
        plugin->m_showOwnHeading = true;
        plugin->LoadConfig();
        EXPECT_FALSE(plugin->m_showOwnHeading);
    }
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

// Sizes from 1 up to the largest display are kept exactly; anything else gives a window without a usable scope,
// so the default is loaded and the bad value is not saved back either.
TEST_F(SettingsTest, StoredSizeOutsideTheDisplaysFallsBackToTheDefault) {
    const wxSize largest = LargestDisplay();
    ASSERT_GT(largest.GetWidth(), 300);
    const std::string widest = std::to_string(largest.GetWidth());
    const std::string tallest = std::to_string(largest.GetHeight());
    struct Case {
        std::string stored;
        int loaded;
    };
    const std::vector<Case> widths = {{"1", 1},
                                      {"17", 17},
                                      {"420", 420},
                                      {widest, largest.GetWidth()},
                                      {" 640 ", 640},
                                      {"0", 300},
                                      {"-5", 300},
                                      {"100000", 300},
                                      {"2147483648", 300},
                                      {"99999999999999999999", 300},
                                      {"wide", 300},
                                      {"", 300},
                                      {"12px", 300},
                                      {std::to_string(largest.GetWidth() + 1), 300}};
    for (const Case& c : widths) {
        SCOPED_TRACE("width " + c.stored);
        StoreTexts({{"/Settings/RADARDialogSizeX", c.stored}, {"/Settings/RADARDialogSizeY", c.stored}});
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_frameWidth, c.loaded);
    }
    const std::vector<Case> heights = {{"1", 1},       {tallest, largest.GetHeight()},
                                       {"40000", 300}, {"0", 300},
                                       {"-1", 300},    {std::to_string(largest.GetHeight() + 1), 300}};
    for (const Case& c : heights) {
        SCOPED_TRACE("height " + c.stored);
        StoreTexts({{"/Settings/RADARDialogSizeX", "300"}, {"/Settings/RADARDialogSizeY", c.stored}});
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_frameHeight, c.loaded);
    }
}

// A window reaching onto any display by a pixel stays where it was; one wholly off every display comes back at
// the default position. The size is the loaded one, after its own mending.
TEST_F(SettingsTest, StoredPositionOffEveryDisplayFallsBackToTheDefault) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    struct Case {
        std::string x, y, width;
        int loadedX, loadedY;
    };
    const std::string right = std::to_string(screen.GetRight());
    const std::string pastRight = std::to_string(screen.GetRight() + 1);
    const std::string bottom = std::to_string(screen.GetBottom());
    const std::string pastBottom = std::to_string(screen.GetBottom() + 1);
    const std::vector<Case> cases = {
        {"-20", "900", "420", -20, 900},
        {"-299", "0", "300", -299, 0},
        {right, bottom, "300", screen.GetRight(), screen.GetBottom()},
        {"-300", "170", "300", 50, 170},
        {pastRight, "170", "300", 50, 170},
        {"100", pastBottom, "300", 50, 170},
        {"100000", "40000", "300", 50, 170},
        {"2147483000", "2147483000", "300", 50, 170},
        {"-2147483648", "-2147483648", "300", 50, 170},
        {"2147483648", "500", "300", 50, 500},
        {"-999", "180", "0", 50, 170},
        {"left", "200", "300", 50, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + "," + c.y + " width " + c.width);
        StoreTexts({{"/Settings/RADARDialogPosX", c.x},
                    {"/Settings/RADARDialogPosY", c.y},
                    {"/Settings/RADARDialogSizeX", c.width}});
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_frameX, c.loadedX);
        EXPECT_EQ(plugin->m_frameY, c.loadedY);
    }
}

// The toolkit writes bools as 0 and 1; anything else is not a bool and gives the default, as an absent key does.
TEST_F(SettingsTest, StoredBoolsThatAreNotBoolsGiveTheDefault) {
    struct Case {
        std::string stored;
        bool showIcon, northUp;
    };
    const Case cases[] = {{"0", false, false},  {"1", true, true},          {" 1 ", true, true},   {"2", true, false},
                          {"-1", true, false},  {"banana", true, false},    {"true", true, false}, {"", true, false},
                          {"1.0", true, false}, {"4294967297", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreTexts({{"/Settings/ShowRADARIcon", c.stored},
                    {"/Settings/UseRevAvuzo", c.stored},
                    {"/Settings/NorthUp", c.stored}});
        plugin->LoadConfig();
        EXPECT_EQ(plugin->m_showIcon, c.showIcon);
        EXPECT_EQ(plugin->m_useAis, c.showIcon);
        EXPECT_EQ(plugin->m_northUp, c.northUp);
    }
}

// Mended values are what the next save writes: the store heals at the first close.
TEST_F(SettingsTest, MendedValuesAreSavedInPlaceOfTheBadOnes) {
    StoreTexts({{"/Settings/RADARDialogSizeX", "100000"},
                {"/Settings/RADARDialogSizeY", "0"},
                {"/Settings/RADARDialogPosX", "-90000"},
                {"/Settings/RADARDialogPosY", "12"},
                {"/Settings/NorthUp", "2"},
                {"/Settings/ShowRADARIcon", "banana"}});
    plugin->Init();
    ASSERT_TRUE(plugin->SaveConfig());
    m_store.Reload();
    wxConfigBase& reread = m_store.Config();
    reread.SetPath("/Settings");
    EXPECT_EQ(reread.Read("RADARDialogSizeX", ""), "300");
    EXPECT_EQ(reread.Read("RADARDialogSizeY", ""), "300");
    EXPECT_EQ(reread.Read("RADARDialogPosX", ""), "50");
    EXPECT_EQ(reread.Read("RADARDialogPosY", ""), "170");
    EXPECT_EQ(reread.Read("NorthUp", ""), "0");
    EXPECT_EQ(reread.Read("ShowRADARIcon", ""), "1");
}

// The toolkit's typed reads log "Invalid value 2 for a boolean key", which a host shows in a modal box at
// exit; the plug-in's reads of the same texts log nothing.
TEST_F(SettingsTest, BadStoredValuesAreReadWithoutAnyLogMessage) {
    StoreTexts({{"/Settings/ShowRADARIcon", "banana"},
                {"/Settings/NorthUp", "2"},
                {"/Settings/RADARDialogSizeX", "2147483648"},
                {"/Settings/RADARRange", "99999999999999999999"},
                {"/Settings/AIS/bShowMooredTargets", "7"},
                {"/Settings/AIS/bShowCOGArrows", "yes"},
                {"/Settings/AIS/MooredTargetMaxSpeedKnots", "fast"},
                {"/Settings/AIS/CogArrowMinutes", "2147483648"}});
    {
        RecordingLog log;
        Store().ReadBool("/Settings/NorthUp", false);
        ASSERT_FALSE(log.messages.empty()) << "the recorder does not see the toolkit's warning";
    }
    RecordingLog log;
    plugin->Init();
    plugin->GetShowMooredTargets();
    plugin->GetMooredTargetMaxSpeed();
    plugin->GetShowCOGArrows();
    plugin->GetCogArrowMinutes();
    for (const wxString& message : log.messages)
        ADD_FAILURE() << "logged: " << message.utf8_str();
}

// A store may hold a character no encoding has (beyond U+10FFFF) when the bytes it read encode none: such text
// is no number, and reading it must not assert while converting it.
TEST_F(SettingsTest, AValueNoEncodingHoldsIsNoNumber) {
    StoreTexts({});
    const wxString beyond(wxUniChar(0x12DFBB));
    Store().Write("/Settings/RADARDialogSizeY", beyond);
    Store().Write("/Settings/NorthUp", beyond);
    Store().Write("/Settings/AIS/CogArrowMinutes", "1" + beyond);
    plugin->LoadConfig();
    EXPECT_EQ(plugin->m_frameHeight, 300);
    EXPECT_FALSE(plugin->m_northUp);
    EXPECT_EQ(plugin->GetCogArrowMinutes(), 6);
    // This fixture's store is a file, which cannot take such a character.
    for (const char* key : {"/Settings/RADARDialogSizeY", "/Settings/NorthUp", "/Settings/AIS/CogArrowMinutes"})
        Store().DeleteEntry(key);
}

// The host's AIS settings as the target pass reads them: values the host could mean are kept exactly, the rest
// (negative, not a number, more than a day of travel, too large to read) give the host's defaults.
TEST_F(SettingsTest, HostAisSettingsTheHostCouldNotMeanGiveTheDefaults) {
    struct MinutesCase {
        std::string stored;
        int loaded;
    };
    const MinutesCase minutes[] = {{"12", 12},         {"0", 0},   {"1440", 1440},    {" 30", 30},
                                   {"1441", 6},        {"-3", 6},  {"2147483647", 6}, {"2147483648", 6},
                                   {"-2147483649", 6}, {"nan", 6}, {"6.5", 6},        {"soon", 6}};
    for (const MinutesCase& c : minutes) {
        SCOPED_TRACE("minutes " + c.stored);
        StoreTexts({{"/Settings/AIS/CogArrowMinutes", c.stored}});
        EXPECT_EQ(plugin->GetCogArrowMinutes(), c.loaded);
    }
    struct SpeedCase {
        std::string stored;
        double loaded;
    };
    const SpeedCase speeds[] = {{"0.4", 0.4}, {"0", 0.0},  {"12", 12.0},   {"1e3", 1000.0}, {"nan", 0.0}, {"-nan", 0.0},
                                {"inf", 0.0}, {"-1", 0.0}, {"1e400", 0.0}, {"slow", 0.0},   {"", 0.0}};
    for (const SpeedCase& c : speeds) {
        SCOPED_TRACE("speed " + c.stored);
        StoreTexts({{"/Settings/AIS/MooredTargetMaxSpeedKnots", c.stored}});
        EXPECT_EQ(plugin->GetMooredTargetMaxSpeed(), c.loaded);
    }
    struct FlagCase {
        std::string stored;
        bool loaded;
    };
    const FlagCase flags[] = {{"0", false}, {"1", true}, {"2", true}, {"off", true}};
    for (const FlagCase& c : flags) {
        SCOPED_TRACE("flag " + c.stored);
        StoreTexts({{"/Settings/AIS/bShowMooredTargets", c.stored}, {"/Settings/AIS/bShowCOGArrows", c.stored}});
        EXPECT_EQ(plugin->GetShowMooredTargets(), c.loaded);
        EXPECT_EQ(plugin->GetShowCOGArrows(), c.loaded);
    }
    EXPECT_EQ(Store().GetPath(), "/Settings/AIS");
}

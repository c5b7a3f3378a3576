// SPDX-License-Identifier: GPL-2.0-or-later
// The installed skarvo-host: `cmake --install` into a fresh prefix puts exactly the shipped files in place, and
// the host run from there, after the prefix was moved, finds its module and German catalogue without being told,
// or says which file it missed.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripting/host_command_line.h"
#include "scripting/host_options.h"
#include "support/host_run.h"

using namespace testing_support;

namespace {

const std::string kModule = "lib/orvenna/libskarvo_pi.so";
const std::string kGermanCatalogue = "share/locale/de/LC_MESSAGES/orvenna-skarvo_pi.mo";
const std::string kGermanHostCatalogue = "share/locale/de/LC_MESSAGES/skarvo-host.mo";
constexpr double kInstallTimeLimitSeconds = 120.0;

// Every file below `root`, by its path relative to it.
std::set<std::string> FilesUnder(const std::string& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), root).string());
    return files;
}

// The catalogue file the report names for `domain`; empty when it names none.
std::string CatalogueFile(const HostReport& report, const std::string& domain) {
    for (const std::vector<std::string>& line : report.All("catalogfile"))
        if (line.size() == 2 && line[0] == domain)
            return line[1];
    return std::string();
}

// The build installed into a temporary prefix, which is then renamed: nothing the install wrote can point the
// host back to where it was installed, let alone to the build folder.
class InstalledHost : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string staged = folder.File("staged");
        const ChildResult install = RunChild(SKARVO_CMAKE_COMMAND, {"--install", SKARVO_BUILD_DIR, "--prefix", staged},
                                             kInstallTimeLimitSeconds);
        ASSERT_FALSE(install.timedOut);
        ASSERT_EQ(install.exitCode, 0) << install.output;
        std::filesystem::rename(staged, prefix);
    }

    // The installed host, German, with the radar window open, writing its pictures and report; no --plugin.
    ChildResult RunGerman() {
        return RunChild(prefix + "/bin/skarvo-host",
                        {"--lang", "de", "--open", "--config", folder.File("settings.ini"), "--screenshot",
                         folder.File("radar.png"), "--when", "radar", "--report", report},
                        kHostTimeLimitSeconds);
    }

    TempFolder folder;
    const std::string prefix = folder.File("moved");
    const std::string report = folder.File("report.txt");
};

} // namespace

TEST_F(InstalledHost, InstallsExactlyTheShippedFiles) {
    std::set<std::string> expected = {"bin/skarvo-host",
                                      kModule,
                                      "share/doc/skarvo/README.md.gz",
                                      "share/doc/skarvo/LICENSE",
                                      "share/doc/skarvo/copyright",
                                      "share/doc/skarvo/changelog.gz",
                                      "share/man/man1/skarvo-host.1.gz"};
    // Every catalogue the build compiled, whatever its language or domain.
    for (const std::string& catalogue : FilesUnder(std::string(SKARVO_BUILD_DIR) + "/locale"))
        expected.insert("share/locale/" + catalogue);
    EXPECT_TRUE(expected.count(kGermanCatalogue));
    EXPECT_TRUE(expected.count(kGermanHostCatalogue));
    EXPECT_EQ(FilesUnder(prefix), expected) << "no test, benchmark or test module is installed";
    EXPECT_EQ(ReadFile(prefix + "/share/doc/skarvo/LICENSE"), ReadFile(SKARVO_LICENSE));
}

TEST_F(InstalledHost, FindsItsModuleAndCatalogueWithoutOptions) {
    const ChildResult run = RunGerman();
    ASSERT_FALSE(run.timedOut) << run.output;
    // The host speaks German here: whether the radar window opened shows in its picture, not in its messages.
    const bool radarOpened = FileExists(folder.File("radar.png"));
    EXPECT_EQ(run.exitCode, radarOpened ? kExitOk : kExitScreenshotFailed) << run.output;
    EXPECT_EQ(run.output.find("LC_MESSAGES"), std::string::npos) << "no catalogue is missing: " << run.output;

    const HostReport facts = ReadReport(report);
    ASSERT_NE(facts.First("plugin"), nullptr) << run.output;
    EXPECT_EQ(facts.First("plugin")->at(0), prefix + "/" + kModule);
    ASSERT_NE(facts.First("catalog"), nullptr);
    EXPECT_EQ(*facts.First("catalog"), (std::vector<std::string>{"orvenna-skarvo_pi", "1"}));
    EXPECT_EQ(CatalogueFile(facts, "orvenna-skarvo_pi"), prefix + "/" + kGermanCatalogue);
    EXPECT_EQ(CatalogueFile(facts, "skarvo-host"), prefix + "/" + kGermanHostCatalogue);
    for (const std::vector<std::string>& directory : facts.All("catalogdir"))
        EXPECT_EQ(directory.at(0).rfind(prefix + "/", 0), 0u) << directory.at(0) << " is outside the prefix";
    ASSERT_NE(facts.First("tool"), nullptr) << "the installed module put its tool in the toolbar";
    EXPECT_EQ(facts.First("tool")->back(), "Skarvo");
}

// A missing catalogue costs the translation, not the run; the message names the file looked for.
TEST_F(InstalledHost, NamesTheCatalogueItMisses) {
    // wx also searches its own prefix, where an installed package would put the same catalogue.
    const std::string systemCatalogue = "/usr/" + kGermanCatalogue;
    if (FileExists(systemCatalogue))
        GTEST_SKIP() << systemCatalogue << " is installed on this machine and stands in for the missing one";
    std::filesystem::remove(prefix + "/" + kGermanCatalogue);
    const ChildResult run = RunGerman();
    ASSERT_FALSE(run.timedOut) << run.output;
    // The host speaks German here: whether the radar window opened shows in its picture, not in its messages.
    const bool radarOpened = FileExists(folder.File("radar.png"));
    EXPECT_EQ(run.exitCode, radarOpened ? kExitOk : kExitScreenshotFailed) << run.output;
    EXPECT_NE(run.output.find(prefix + "/" + kGermanCatalogue), std::string::npos) << "names the file looked for";
    const HostReport facts = ReadReport(report);
    ASSERT_NE(facts.First("catalog"), nullptr) << run.output;
    EXPECT_EQ(facts.First("catalog")->at(1), "0") << "the build's catalogue does not stand in for the missing one";
    EXPECT_EQ(CatalogueFile(facts, "orvenna-skarvo_pi"), "-");
    EXPECT_EQ(CatalogueFile(facts, "skarvo-host"), prefix + "/" + kGermanHostCatalogue) << "the host's is still there";
}

// A missing module ends the run; the message names the path tried.
TEST_F(InstalledHost, NamesTheModuleItMisses) {
    std::filesystem::remove(prefix + "/" + kModule);
    const ChildResult run = RunGerman();
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, kExitPluginMissing) << run.output;
    EXPECT_NE(run.output.find(prefix + "/" + kModule), std::string::npos) << "names the path tried: " << run.output;
}

// Run from the build folder the host searches the build's catalogues, then the prefix's: each folder once.
TEST(BuildFolderHost, ReportsEachCatalogueFolderOnce) {
    TempFolder folder;
    const ChildResult run = RunHost({"--config", folder.File("settings.ini"), "--screenshot", folder.File("shot.png"),
                                     "--when", "radar", "--open", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    const HostReport facts = ReadReport(folder.File("report.txt"));
    std::multiset<std::string> directories;
    for (const std::vector<std::string>& directory : facts.All("catalogdir"))
        directories.insert(directory.at(0));
    ASSERT_FALSE(directories.empty()) << run.output;
    EXPECT_EQ(directories.count(std::string(SKARVO_BUILD_DIR) + "/locale"), 1u);
    for (const std::string& directory : directories)
        EXPECT_EQ(directories.count(directory), 1u) << directory;
}

TEST(Changelog, TopEntryIsTheProjectVersion) {
    const std::string changelog = ReadFile(SKARVO_CHANGELOG);
    ASSERT_FALSE(changelog.empty()) << "cannot read " << SKARVO_CHANGELOG;
    const std::string top = changelog.substr(0, changelog.find('\n'));
    EXPECT_EQ(top.rfind(std::string("skarvo (") + SKARVO_PROJECT_VERSION + ") ", 0), 0u) << top;
}

// The manual page keeps up with the host: every option that --help lists is described in it.
TEST(ManualPage, DescribesEveryOption) {
    const std::string manual = ReadFile(SKARVO_MANUAL_PAGE);
    ASSERT_FALSE(manual.empty()) << "cannot read " << SKARVO_MANUAL_PAGE;
    TempFolder folder;
    const ChildResult help = RunHost({"--help", "--config", folder.File("settings.ini")});
    ASSERT_FALSE(help.timedOut);
    // Each "--name" of the help text, up to the first character that cannot be part of an option's name.
    std::set<std::string> options;
    for (std::size_t at = help.output.find("--"); at != std::string::npos; at = help.output.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < help.output.size() &&
               (std::islower(static_cast<unsigned char>(help.output[end])) || help.output[end] == '-'))
            ++end;
        if (end > at + 2)
            options.insert(help.output.substr(at + 2, end - at - 2));
    }
    EXPECT_TRUE(options.count("plugin")) << help.output;
    for (const std::string& name : options)
        EXPECT_NE(manual.find("\\-\\-" + name), std::string::npos) << "--" << name << " is not in the manual page";
}

namespace {

// The manual page's source without roff's escaped hyphens: "\-\-after" reads "--after".
std::string PlainManual() {
    std::string text = ReadFile(SKARVO_MANUAL_PAGE);
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at + 1))
        text.erase(at, 1);
    return text;
}

// The paragraph of the OPTIONS section that describes `option`, from its tag line to the next paragraph.
std::string ManualEntry(const std::string& manual, const std::string& option) {
    for (const std::string& tag : {".BI --" + option + "=", ".B --" + option + "\n"}) {
        const std::size_t from = manual.find("\n" + tag);
        if (from == std::string::npos)
            continue;
        const std::size_t end = std::min(manual.find("\n.TP", from + 1), manual.find("\n.SH", from + 1));
        return manual.substr(from, end - from);
    }
    return std::string();
}

// The option name at `at` ("--name", letters and inner hyphens), without its dashes; empty when there is none.
std::string OptionAt(const std::string& text, std::size_t at) {
    if (text.compare(at, 2, "--") != 0)
        return std::string();
    std::size_t end = at + 2;
    while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-'))
        ++end;
    while (end > at + 2 && text[end - 1] == '-')
        --end;
    return text.substr(at + 2, end - at - 2);
}

// The pairs (option, the option it needs) of a sentence such as "--a, --b and --c only go with --d, --e only
// with --f": every option named goes with the next one named after "only with" or "only go with".
std::set<std::pair<std::string, std::string>> OnlyWithPairs(const std::string& sentence) {
    std::set<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> pending;
    bool needed = false;
    for (std::size_t at = 0; at < sentence.size(); ++at) {
        if (sentence.compare(at, 9, "only with") == 0 || sentence.compare(at, 12, "only go with") == 0) {
            needed = true;
            continue;
        }
        const std::string option = OptionAt(sentence, at);
        if (option.empty())
            continue;
        at += option.size() + 1;
        if (needed) {
            for (const std::string& each : pending)
                pairs.emplace(each, option);
            pending.clear();
            needed = false;
        } else {
            pending.push_back(option);
        }
    }
    return pairs;
}

std::set<std::pair<std::string, std::string>> TableOfNeeds() {
    std::set<std::pair<std::string, std::string>> pairs;
    for (const HostCommandLine::Need& need : HostCommandLine::Needs())
        pairs.emplace(need.option, need.needs);
    return pairs;
}

std::string Range(const HostCommandLine::Limit& limit) {
    char text[64];
    std::snprintf(text, sizeof text, "%g to %g", limit.lowest, limit.highest);
    return text;
}

} // namespace

// The numbers an option takes, as the manual page gives them, are the host's own.
TEST(ManualPage, GivesEachOptionTheRangeTheHostTakes) {
    const std::string manual = PlainManual();
    ASSERT_FALSE(manual.empty()) << "cannot read " << SKARVO_MANUAL_PAGE;
    for (const HostCommandLine::Limit& limit : HostCommandLine::Limits()) {
        const std::string entry = ManualEntry(manual, limit.option);
        ASSERT_FALSE(entry.empty()) << "--" << limit.option << " has no paragraph";
        EXPECT_NE(entry.find(Range(limit)), std::string::npos)
            << "--" << limit.option << " takes " << Range(limit) << ", the manual page says:" << entry;
    }
}

// What an option needs, the manual page says twice: in its paragraph ("With --screenshot: ...") and in the list
// under EXIT STATUS; the README once, beside status 2. All three are the host's table, no more and no less.
TEST(ManualPage, SaysWhatEachOptionNeedsAsTheHostDoes) {
    const std::string manual = PlainManual();
    ASSERT_FALSE(manual.empty()) << "cannot read " << SKARVO_MANUAL_PAGE;
    const std::set<std::pair<std::string, std::string>> table = TableOfNeeds();

    // Each paragraph whose second line reads "With" and its third ".BR --NEEDS :".
    std::set<std::pair<std::string, std::string>> paragraphs;
    for (const std::string& tag : {std::string("\n.BI "), std::string("\n.B ")}) {
        for (std::size_t at = manual.find(tag); at != std::string::npos; at = manual.find(tag, at + 1)) {
            const std::string option = OptionAt(manual, at + tag.size());
            if (option.empty())
                continue;
            const std::string entry = ManualEntry(manual, option);
            const std::string with = "\nWith\n.BR ";
            const std::size_t second = entry.find('\n', 1);
            if (second == std::string::npos || entry.compare(second, with.size(), with) != 0)
                continue;
            const std::string needs = OptionAt(entry, second + with.size());
            if (!needs.empty() && entry.compare(second + with.size() + 2 + needs.size(), 2, " :") == 0)
                paragraphs.emplace(option, needs);
        }
    }
    EXPECT_EQ(paragraphs, table) << "the options' paragraphs";

    const std::size_t status = manual.find(".SH EXIT STATUS");
    ASSERT_NE(status, std::string::npos);
    const std::size_t list = manual.find("only with", status);
    ASSERT_NE(list, std::string::npos) << "no list of what options need";
    const std::size_t sentence = manual.rfind(". ", list);
    EXPECT_EQ(OnlyWithPairs(manual.substr(sentence, manual.find(".SH", list) - sentence)), table)
        << "the list under EXIT STATUS";

    const std::string readme = ReadFile(SKARVO_README);
    const std::size_t usage = readme.find("2 for options it cannot run with (");
    ASSERT_NE(usage, std::string::npos) << "the README does not say what status 2 is for";
    EXPECT_EQ(OnlyWithPairs(readme.substr(usage, readme.find("),", usage) - usage)), table) << "the README's status 2";
}

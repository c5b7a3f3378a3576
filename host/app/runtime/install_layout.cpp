// SPDX-License-Identifier: GPL-2.0-or-later
// The build folder's or the install prefix's plug-in module and catalogues, as the stand-in host finds them.
#include "install_layout.h"

#include <cstdlib>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/translation.h>

namespace {

// Symbolic links resolved, so that a build folder reached through a link is still recognised.
wxString RealPath(const wxString& path) {
    char* const resolved = realpath(path.fn_str(), nullptr);
    if (resolved == nullptr)
        return path;
    const wxString result(resolved, *wxConvFileName);
    std::free(resolved);
    return result;
}

// `relative` taken from `directory`, without "..": the paths in messages and the report read plainly.
wxString Beside(const wxString& directory, const wxString& relative) {
    wxFileName name(directory + wxFileName::GetPathSeparator() + relative);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

wxString WithoutTrailingSeparator(const wxString& path) {
    wxString result = path;
    while (result.length() > 1 && result.EndsWith("/"))
        result.RemoveLast();
    return result;
}

// Catalogues hold translations from English: English asks for none.
bool WantsTranslation(const wxString& language) {
    return !language.empty() && !language.StartsWith("en") && language != "C" && language != "POSIX";
}

// The language the texts of `domain` are shown in: the one asked for, else the one wx chose.
wxString LanguageInUse(const wxString& domain, const wxString& language, wxTranslations* translations) {
    if (!language.empty() || translations == nullptr)
        return language;
    return translations->GetBestTranslation(domain);
}

// The host's catalogue first, then the plug-in's.
std::vector<wxString> WithHostCatalog(const std::vector<wxString>& domains) {
    std::vector<wxString> all{InstallLayout::kHostCatalog};
    all.insert(all.end(), domains.begin(), domains.end());
    return all;
}

} // namespace

InstallLayout InstallLayout::ForExecutable(const wxString& executablePath) {
    InstallLayout layout;
    const wxString directory = wxFileName(RealPath(executablePath)).GetPath();
    layout.m_inBuildFolder = directory == WithoutTrailingSeparator(RealPath(SKARVO_BUILD_BIN_DIR));
    if (layout.m_inBuildFolder) {
        layout.m_defaultPlugin = SKARVO_DEFAULT_PLUGIN;
        // The build's catalogues first, then those beside the executable and under the configured prefix.
        // The build's own folder is both the first and the second of these: each is searched and reported once.
        for (const wxString& folder : {wxString(SKARVO_BUILD_LOCALE_DIR), Beside(directory, "locale"),
                                       Beside(directory, "../share/locale"), wxString(SKARVO_INSTALL_LOCALE_DIR)})
            if (layout.m_catalogDirectories.Index(WithoutTrailingSeparator(folder)) == wxNOT_FOUND)
                layout.m_catalogDirectories.Add(WithoutTrailingSeparator(folder));
    } else {
        // Only the prefix's own files: a build folder elsewhere on the machine must not stand in for them.
        layout.m_defaultPlugin = Beside(directory, SKARVO_INSTALLED_PLUGIN);
        layout.m_catalogDirectories.Add(Beside(directory, SKARVO_INSTALLED_LOCALE_DIR));
    }
    return layout;
}

wxArrayString InstallLayout::CatalogCandidates(const wxString& domain, const wxString& language) const {
    wxArrayString names;
    if (language.empty())
        return names;
    names.Add(language);
    const wxString bare = language.BeforeFirst('.').BeforeFirst('@').BeforeFirst('_');
    if (bare != language)
        names.Add(bare);
    wxArrayString files;
    for (const wxString& directory : m_catalogDirectories)
        for (const wxString& name : names)
            files.Add(directory + "/" + name + "/LC_MESSAGES/" + domain + ".mo");
    return files;
}

wxString InstallLayout::FindCatalog(const wxString& domain, const wxString& language) const {
    for (const wxString& file : CatalogCandidates(domain, language))
        if (wxFileName::FileExists(file))
            return file;
    return wxString();
}

wxArrayString InstallLayout::MissingCatalogMessages(const std::vector<wxString>& domains, const wxString& language,
                                                    wxTranslations* translations) const {
    wxArrayString messages;
    if (!WantsTranslation(language))
        return messages;
    for (const wxString& domain : WithHostCatalog(domains)) {
        if (translations != nullptr && translations->IsLoaded(domain))
            continue;
        wxString tried;
        for (const wxString& file : CatalogCandidates(domain, language))
            tried << (tried.empty() ? "" : ", ") << file;
        // TRANSLATORS: a language code such as "nl", a catalogue name, then the files looked for.
        messages.Add(wxString::Format(_("No \"%s\" translation of %s: looked for %s. The texts stay in English."),
                                      language, domain, tried));
    }
    return messages;
}

wxString InstallLayout::ReportLines(const wxString& pluginPath, const std::vector<wxString>& domains,
                                    const wxString& language, wxTranslations* translations) const {
    wxString text;
    text << "plugin " << pluginPath << "\n";
    for (const wxString& directory : m_catalogDirectories)
        text << "catalogdir " << directory << "\n";
    for (const wxString& domain : WithHostCatalog(domains)) {
        const wxString file = FindCatalog(domain, LanguageInUse(domain, language, translations));
        text << "catalogfile " << domain << " " << (file.empty() ? wxString("-") : file) << "\n";
    }
    return text;
}

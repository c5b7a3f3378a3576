// SPDX-License-Identifier: GPL-2.0-or-later
// Where skarvo-host finds the plug-in module and the message catalogues: in the build folder it was built in, or
// under the prefix it is installed in, relative to its own executable.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxTranslations;

class InstallLayout {
public:
    // The stand-in host's own catalogue; the plug-in registers its own.
    static constexpr const char* kHostCatalog = "skarvo-host";

    // The layout for the executable at `executablePath`: the build's own files when it is the executable in the
    // build folder, else those of the prefix it sits in (<prefix>/bin/skarvo-host).
    static InstallLayout ForExecutable(const wxString& executablePath);

    bool InBuildFolder() const { return m_inBuildFolder; }
    // The module loaded when no --plugin is given.
    const wxString& DefaultPlugin() const { return m_defaultPlugin; }
    // The folders searched for catalogues, in order; each holds <lang>/LC_MESSAGES/<domain>.mo.
    const wxArrayString& CatalogDirectories() const { return m_catalogDirectories; }

    // The files that would hold `domain` in `language`, in lookup order: the full name first, then the bare
    // language ("de" for "de_AT.UTF-8").
    wxArrayString CatalogCandidates(const wxString& domain, const wxString& language) const;
    // The first of them that exists; empty when none does.
    wxString FindCatalog(const wxString& domain, const wxString& language) const;

    // One message per catalogue, the host's own and those of `domains`, that `translations` could not load
    // although a language other than English was asked for; each names the files looked for.
    wxArrayString MissingCatalogMessages(const std::vector<wxString>& domains, const wxString& language,
                                         wxTranslations* translations) const;
    // Report lines "plugin PATH", "catalogdir DIR" per folder searched and "catalogfile DOMAIN PATH" (or "-") per
    // catalogue (the host's own first, then those of `domains`), for the language in use.
    wxString ReportLines(const wxString& pluginPath, const std::vector<wxString>& domains, const wxString& language,
                         wxTranslations* translations) const;

private:
    bool m_inBuildFolder = false;
    wxString m_defaultPlugin;
    wxArrayString m_catalogDirectories;
};

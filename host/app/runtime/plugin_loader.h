// SPDX-License-Identifier: GPL-2.0-or-later
// Loads a plug-in library the way the host does: the library, the two entry points, the interface version check.
#pragma once

#include <wx/dynlib.h>
#include <wx/string.h>

#include "host/orvenna_plugin_18.h"

class PluginLoader {
public:
    // Interface versions this host drives: major 1, minor 8 and later.
    static constexpr int kSupportedMajor = 1;
    static constexpr int kMinimumMinor = 8;

    PluginLoader() = default;
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;
    // Destroys the plug-in if it still exists. The library stays mapped until the process ends: windows that
    // the plug-in closed may be deleted later than destroy_pi, and their code lives in the library.
    ~PluginLoader();

    // Opens the library, resolves create_pi and destroy_pi, creates the plug-in and checks its interface
    // version. False with `Error()` set when any step fails; nothing is left behind then but the mapping.
    bool Load(const wxString& path, void* hostPointer);
    const wxString& Error() const { return m_error; }

    enum class Failure { kNone, kMissing, kUnloadable, kNoEntryPoints, kNotCreated, kUnsupportedVersion };
    Failure LastFailure() const { return m_failure; }

    orvenna_plugin* Plugin() const { return m_plugin; }

    // Calls destroy_pi once.
    void Destroy();

private:
    wxDllType m_handle = nullptr;
    create_t* m_create = nullptr;
    destroy_t* m_destroy = nullptr;
    orvenna_plugin* m_plugin = nullptr;
    wxString m_error;
    Failure m_failure = Failure::kNone;
};

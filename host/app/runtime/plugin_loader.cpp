// SPDX-License-Identifier: GPL-2.0-or-later
// The library and the entry points of a plug-in, through wxDynamicLibrary.
#include "plugin_loader.h"

#include <dlfcn.h>

#include <wx/filename.h>
#include <wx/intl.h>

PluginLoader::~PluginLoader() {
    Destroy();
}

bool PluginLoader::Load(const wxString& path, void* hostPointer) {
    m_error.clear();
    m_failure = Failure::kNone;
    if (!wxFileName::FileExists(path)) {
        m_error = wxString::Format(_("plug-in library not found: %s"), path);
        m_failure = Failure::kMissing;
        return false;
    }
    // The path as given, symbols resolved now, not global: the module resolves the host's symbols from the
    // executable. Quiet: wx would log its own sentence (a dialog, in a session) beside the loader's one message.
    wxDynamicLibrary library;
    if (!library.Load(path, wxDL_VERBATIM | wxDL_NOW | wxDL_QUIET)) {
        // wx hands the system's reason on only inside that log message; quiet, it is still the last error.
        const char* const reason = dlerror();
        m_error = wxString::Format(_("cannot load the plug-in library %s: %s"), path,
                                   reason != nullptr ? wxString::FromUTF8(reason) : _("unknown error"));
        m_failure = Failure::kUnloadable;
        return false;
    }
    // HasSymbol first: GetSymbol logs a missing symbol as well.
    if (library.HasSymbol("create_pi"))
        m_create = reinterpret_cast<create_t*>(library.GetSymbol("create_pi"));
    if (library.HasSymbol("destroy_pi"))
        m_destroy = reinterpret_cast<destroy_t*>(library.GetSymbol("destroy_pi"));
    // Never unloaded, whatever follows (see the destructor's comment in the header).
    m_handle = library.Detach();
    if (m_create == nullptr || m_destroy == nullptr) {
        m_error = wxString::Format(_("%s is not a plug-in: it lacks the entry point %s"), path,
                                   m_create == nullptr ? "create_pi" : "destroy_pi");
        m_create = nullptr;
        m_destroy = nullptr;
        m_failure = Failure::kNoEntryPoints;
        return false;
    }
    m_plugin = m_create(hostPointer);
    if (m_plugin == nullptr) {
        m_error = wxString::Format(_("the plug-in in %s could not be created"), path);
        m_failure = Failure::kNotCreated;
        return false;
    }
    const int major = m_plugin->GetAPIVersionMajor();
    const int minor = m_plugin->GetAPIVersionMinor();
    if (major != kSupportedMajor || minor < kMinimumMinor) {
        m_error = wxString::Format(_("the plug-in in %s uses interface version %d.%d; this host supports %d.%d "
                                     "and later %d.x"),
                                   path, major, minor, kSupportedMajor, kMinimumMinor, kSupportedMajor);
        m_failure = Failure::kUnsupportedVersion;
        Destroy();
        return false;
    }
    return true;
}

void PluginLoader::Destroy() {
    if (m_plugin != nullptr && m_destroy != nullptr)
        m_destroy(m_plugin);
    m_plugin = nullptr;
}

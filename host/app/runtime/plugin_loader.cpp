// SPDX-License-Identifier: GPL-2.0-or-later
// dlopen and the entry points of a plug-in library.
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
    // RTLD_GLOBAL is not needed: the module resolves the host's symbols from the executable.
    m_handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* const reason = dlerror();
        m_error = wxString::Format(_("cannot load the plug-in library %s: %s"), path,
                                   reason != nullptr ? wxString::FromUTF8(reason) : _("unknown error"));
        m_failure = Failure::kUnloadable;
        return false;
    }
    m_create = reinterpret_cast<create_t*>(dlsym(m_handle, "create_pi"));
    m_destroy = reinterpret_cast<destroy_t*>(dlsym(m_handle, "destroy_pi"));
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

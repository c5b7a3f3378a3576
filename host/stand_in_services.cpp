// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's answers to its plug-in's service calls.
#include "stand_in_services.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include "scheme_colours.h"

// Answers service calls from the state the owner sets and the lists kept here. Tool changes reach
// the list before the listener, and colours follow the shared scheme. After Detach, tools are
// still recorded but reported to nobody, and target requests give null; the settings store stays.
void StandInServices::Detach() {
    m_chartWindow = nullptr;
    m_targetSource = nullptr;
    m_toolListener = nullptr;
}

int StandInServices::InsertTool(const InsertedTool& request) {
    InsertedTool tool = request;
    // Ids are not reused: if 1000 is removed, the next tool still gets 1001.
    tool.id = m_nextToolId++;
    m_tools.push_back(tool);
    if (m_toolListener != nullptr)
        m_toolListener->ToolInserted(tool);
    return tool.id;
}

void StandInServices::RemoveTool(int toolId) {
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it) {
        if (it->id == toolId) {
            m_tools.erase(it);
            break;
        }
    }
    // Runs even when no tool had this id, so listeners must tolerate unknown ids.
    if (m_toolListener != nullptr)
        m_toolListener->ToolRemoved(toolId);
}

AisTargetArray* StandInServices::TargetArray() {
    // Calling an empty std::function would throw, hence the test first. An empty record list still
    // yields an array, not null.
    const std::vector<AisTargetSnapshot>* const records = m_targetSource ? m_targetSource() : nullptr;
    if (records == nullptr)
        return nullptr;
    auto* array = new AisTargetArray;
    array->Alloc(records->size());
    for (const AisTargetSnapshot& record : *records)
        array->Add(new AisTargetSnapshot(record));
    return array;
}

void StandInServices::AddCatalog(const wxString& catalog) {
    m_catalogs.push_back(catalog);
#ifdef SKARVO_LOCALE_DIR
    // The build's own catalogues, as an installed host would find them under share/locale.
    if (m_buildCatalogues)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(SKARVO_LOCALE_DIR);
#endif
    if (wxTranslations* translations = wxTranslations::Get())
        translations->AddCatalog(catalog);
}

void StandInServices::DimeWindow(wxWindow* window) {
    // Captures the shared pointer, not the scheme's value, so a window shown later gets the scheme
    // current then.
    SchemeColours::DimeNowOrWhenShown(window, [scheme = m_scheme] { return *scheme; });
}

bool StandInServices::GlobalColour(const wxString& name, wxColour* colour) {
    const wxColour found = SchemeColours::Named(*m_scheme, name);
    if (!found.IsOk() || colour == nullptr)
        return false;
    *colour = found;
    return true;
}

void StandInServices::RequestRefresh(wxWindow* window) {
    if (window != nullptr)
        window->Refresh();
}

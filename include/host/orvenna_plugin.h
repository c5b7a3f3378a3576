// SPDX-License-Identifier: GPL-2.0-or-later
// The base class of every plug-in: the callbacks the host drives, in the host's virtual slot order.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/string.h>
#include <wx/window.h>

#include "plugin_records.h"

class wxNotebook;

// What a plug-in asks of the host, as bits of the value its Init returns; the host keeps the numbering.
enum PluginCapability : int {
    kInstallsToolbarTool = 1 << 2,
    kWantsPreferencesDialog = 1 << 3,
    kWantsConfiguration = 1 << 4,
    kWantsPositionFixes = 1 << 8,
    kWantsAisSentences = 1 << 9,
    kWantsColourSchemes = 1 << 10,
    kWantsAisTargets = 1 << 11,
};

// The host supplies the constructor, the destructor and every default body; the class holds no data.
// Never reorder the operations: the host calls them by slot.
class orvenna_plugin {
public:
    explicit orvenna_plugin(void* pluginManager);
    virtual ~orvenna_plugin();

    virtual int Init();
    virtual bool DeInit();

    virtual int GetAPIVersionMajor();
    virtual int GetAPIVersionMinor();
    virtual int GetPlugInVersionMajor();
    virtual int GetPlugInVersionMinor();
    virtual wxBitmap* GetPlugInBitmap();

    virtual wxString GetCommonName();
    virtual wxString GetShortDescription();
    virtual wxString GetLongDescription();

    virtual void SetDefaults();
    virtual int GetToolbarToolCount();
    virtual int GetToolboxPanelCount();
    virtual void SetupToolboxPanel(int pageSelection, wxNotebook* notebook);
    virtual void OnCloseToolboxPanel(int pageSelection, int okApplyCancel);
    virtual void ShowPreferencesDialog(wxWindow* parent);

    virtual bool RenderOverlay(wxMemoryDC* dc, PlugIn_ViewPort* viewPort);
    virtual void SetCursorLatLon(double lat, double lon);
    virtual void SetCurrentViewPort(PlugIn_ViewPort& viewPort);
    virtual void SetPositionFix(PlugIn_Position_Fix& fix);
    virtual void SetNMEASentence(wxString& sentence);
    virtual void SetAISSentence(wxString& sentence);
    virtual void ProcessParentResize(int x, int y);
    virtual void SetColorScheme(PI_ColorScheme scheme);
    virtual void OnToolbarToolCallback(int id);
    virtual void OnContextMenuItemCallback(int id);
    virtual void UpdateAuiStatus();
    virtual wxArrayString GetDynamicChartClassNameArray();
};

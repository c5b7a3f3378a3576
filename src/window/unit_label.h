// SPDX-License-Identifier: GPL-2.0-or-later
// A unit written after a control ("Miles"): a plain text that labels nothing for a screen reader.
#pragma once

#include <wx/stattext.h>

// GTK ties every text to the next control that takes the focus as its label; for a unit after its control that
// is the control beyond it, which a screen reader would then read by the unit.
class UnitLabel : public wxStaticText {
public:
    UnitLabel(wxWindow* parent, const wxString& text) : wxStaticText(parent, wxID_ANY, text) {}

#if defined(__WXGTK__)
protected:
    bool GTKWidgetNeedsMnemonic() const override;
#endif
};

// SPDX-License-Identifier: GPL-2.0-or-later
// The words the scope writes: its captions and compass letters, as the reader's language has them.
#pragma once

#include <wx/string.h>

struct ScopeCaptions {
    wxString range;    // cut to 7 characters before the range
    wxString ring;     // cut to 8 characters before the distance between rings
    wxString northUp;  // orientation caption
    wxString courseUp; // orientation caption
    wxString north;
    wxString south;
    wxString west;
    wxString east;
    // Written while relative vectors are chosen and own course or speed is unknown.
    wxString relativeVectorsNeedOwnMotion;
    // The safe-distance ring's label, with %s for its distance in nautical miles.
    wxString safeDistance;

    // Each through the current translation catalogue, the English literal where it has none.
    static ScopeCaptions Translated();
};

// SPDX-License-Identifier: GPL-2.0-or-later
// A unit after its control labels nothing.
#include "unit_label.h"

#if defined(__WXGTK__)
bool UnitLabel::GTKWidgetNeedsMnemonic() const {
    return false;
}
#endif

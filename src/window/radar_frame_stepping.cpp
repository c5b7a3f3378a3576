// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's steps from the wheel and the keys: the range by one entry, the bearing line by degrees.
#include <algorithm>
#include <cmath>

#include "host/compass_degrees.h"
#include "plugin/skarvo_pi.h"
#include "radar_frame.h"
#include "range_table.h"

void RadarFrame::StepRange(int steps) const {
    int current = m_rangeComboBox->GetSelection();
    if (!RangeTable::Contains(current))
        current = RangeTable::Contains(m_plugin->m_rangeIndex) ? m_plugin->m_rangeIndex : RangeTable::kDefaultIndex;
    const int wanted = std::clamp(current + steps, 0, RangeTable::kCount - 1);
    if (wanted == m_rangeComboBox->GetSelection())
        return;
    ChooseRange(wanted);
}

// A drag leaves the angle between 0 and 360; so does a turn.
void RadarFrame::TurnBearingLine(double degrees) {
    if (!m_bearingLineCheckBox->GetValue() || !std::isfinite(m_bearingAngle + degrees))
        return;
    m_bearingAngle = NormaliseDeg(m_bearingAngle + degrees);
    Refresh(true, nullptr);
}

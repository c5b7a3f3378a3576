// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's display choices beyond the first switches: their values, the choices offered, and their keys.
#pragma once

#include <cstddef>

#include <wx/confbase.h>

// Every choice is off by default, and each key is written only once it has been chosen (or was already stored),
// so that the store of a user who never chooses one keeps the keys it always had. A stored value that is not one
// of the choices reads as off.
struct DisplaySettings {
    // A ring around each target in alarm and a cross through each lost one.
    enum class DangerMarks { Off = 0, Marked = 1, Flashing = 2 };

    // The choices offered, off first.
    static constexpr int kVectorMinutesChoices[] = {0, 1, 3, 6, 12, 30};
    static constexpr double kSafeDistanceChoicesNm[] = {0.0, 0.1, 0.25, 0.5, 1.0, 2.0};
    static constexpr int kPastPositionChoices[] = {0, 1, 3, 6};

    DangerMarks dangerMarks = DangerMarks::Off;
    // By day, texts at 4.5:1 against the scope, lines and symbols at 3:1.
    bool strongDayContrast = false;
    // The safe-distance ring's radius; 0 for none.
    double safeDistanceNm = 0.0;
    // Vectors relative to own ship instead of over ground.
    bool relativeVectors = false;
    // The vectors' length in minutes in place of the host's; 0 for the host's.
    int vectorMinutes = 0;
    // The past-position trail's length in minutes; 0 for none.
    int pastPositionMinutes = 0;

    bool operator==(const DisplaySettings& other) const {
        return dangerMarks == other.dangerMarks && strongDayContrast == other.strongDayContrast &&
               safeDistanceNm == other.safeDistanceNm && relativeVectors == other.relativeVectors &&
               vectorMinutes == other.vectorMinutes && pastPositionMinutes == other.pastPositionMinutes;
    }

    // From the store's current group.
    void Load(wxConfigBase& store);
    // Into the store's current group.
    void Save(wxConfigBase& store) const;
};

// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's colours: the day's fixed ones, and those a dimmed scheme moves to stand out from its background.
#include "scope_palette.h"

namespace {

constexpr unsigned char kGreyLevel = 128;
constexpr unsigned char kFull = 255;

// Own ship's marks: dark blue by day on the light grey scope; cyan once the scope is dark, dimmer at night.
wxColour OwnShipColour(PI_ColorScheme scheme) {
    constexpr unsigned char kDayBlue = 200;
    constexpr unsigned char kDuskCyan = 230;
    constexpr unsigned char kNightGreen = 160;
    constexpr unsigned char kNightBlue = 170;
    switch (scheme) {
    case PI_GLOBAL_COLOR_SCHEME_DUSK:
        return {0, kDuskCyan, kDuskCyan};
    case PI_GLOBAL_COLOR_SCHEME_NIGHT:
        return {0, kNightGreen, kNightBlue};
    default:
        return {0, 0, kDayBlue};
    }
}

// The marks' magenta by day.
wxColour DayMarks() {
    constexpr unsigned char kMagenta = 160;
    return {kMagenta, 0, kMagenta};
}

// The safe-distance ring's brown orange by day, dark enough for its label to be legible on the day's scope.
wxColour DaySafeDistance() {
    constexpr unsigned char kRed = 140;
    constexpr unsigned char kGreen = 70;
    return {kRed, kGreen, 0};
}

} // namespace

wxColour ScopePalette::Grey() {
    return {kGreyLevel, kGreyLevel, kGreyLevel, wxALPHA_OPAQUE};
}

wxColour ScopePalette::Black() {
    return {0, 0, 0};
}

wxColour ScopePalette::White() {
    return {kFull, kFull, kFull};
}

wxColour ScopePalette::DayTarget(int state) {
    switch (state) {
    case kAlertDanger:
        return {kFull, 0, 0, wxALPHA_OPAQUE};
    case kAlertLost:
        return Grey();
    default:
        return {0, kGreyLevel, 0, wxALPHA_OPAQUE};
    }
}

ScopePalette::ScopePalette()
    : m_lines(Grey()), m_text(Grey()), m_ownShip(OwnShipColour(PI_GLOBAL_COLOR_SCHEME_DAY)), m_marks(DayMarks()),
      m_safeDistance(DaySafeDistance()) {
    for (int state = 0; state < kAlertStateCount; ++state)
        m_targetVectors[state] = DayTarget(state);
}

ScopePalette::ScopePalette(PI_ColorScheme scheme, const wxColour& background, const wxColour& hostText, bool strongDay)
    : ScopePalette() {
    m_ownShip = OwnShipColour(scheme);
    if (scheme != PI_GLOBAL_COLOR_SCHEME_DUSK && scheme != PI_GLOBAL_COLOR_SCHEME_NIGHT) {
        if (!strongDay || !background.IsOk())
            return;
        // In sunlight the screen loses contrast: nothing caps how dark the colours become on the light scope.
        m_text = ScopeTextColours(
            SchemeContrast(background, White(), ScopeTextColours::kLegibleContrast).StandingOut(Grey()));
        m_contrast.emplace(background, White());
    } else {
        m_text = ScopeTextColours(background, hostText, Grey());
        // Lines and symbols need less contrast than text, and are never brighter than the dialogs' text.
        m_contrast.emplace(background, hostText);
    }
    m_lines = m_contrast->StandingOut(Grey());
    m_marks = m_contrast->StandingOut(DayMarks());
    m_safeDistance = m_contrast->StandingOut(DaySafeDistance());
    for (int state = 0; state < kAlertStateCount; ++state)
        m_targetVectors[state] = m_contrast->StandingOut(DayTarget(state));
}

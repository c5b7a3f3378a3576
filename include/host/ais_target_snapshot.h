// SPDX-License-Identifier: GPL-2.0-or-later
// One AIS target as the host hands it out, and the host's pointer array of them.
#pragma once

#include <cstddef>

#include <wx/dynarray.h>

// The class value of a fixed (base) station; other class values are the host's own.
constexpr int kFixedStationClass = 3;

// The host's alert states of a target, which index every table kept by alert state.
enum AlertState { kAlertNone = 0, kAlertDanger = 1, kAlertLost = 2 };
constexpr int kAlertStateCount = 3;

// The AIS rate-of-turn values for "not turning" and "no turn information".
constexpr int kRateOfTurnSteady = 0;
constexpr int kRateOfTurnUnknown = -128;

// The host fixes this layout; plug-ins read the fields at the asserted byte positions and write none.
struct AisTargetSnapshot {
    int identity;    // MMSI
    int targetClass; // kFixedStationClass marks a fixed (base) station
    int navStatus;
    int reserved0;
    double speedKnots;
    double courseDeg;
    double headingDeg;
    double latitude;
    double longitude;
    int rateOfTurn; // AIS value: > 0 starboard, < 0 port, kRateOfTurnSteady, kRateOfTurnUnknown
    char callSignText[8];
    char nameText[28]; // NUL-terminated when shorter than the field; plug-ins never read past its end
    double rangeNm;
    double bearingDeg;
    double cpaNm;       // not-a-number where the host computes no closest approach
    double tcpaMinutes; // likewise; negative once the closest approach lies in the past
    double lastReportAgeSeconds;
    int alertState; // an AlertState; other values are possible and mean nothing to a plug-in
};
static_assert(offsetof(AisTargetSnapshot, identity) == 0);
static_assert(offsetof(AisTargetSnapshot, targetClass) == 4);
static_assert(offsetof(AisTargetSnapshot, speedKnots) == 16);
static_assert(offsetof(AisTargetSnapshot, courseDeg) == 24);
static_assert(offsetof(AisTargetSnapshot, rateOfTurn) == 56);
static_assert(offsetof(AisTargetSnapshot, callSignText) == 60);
static_assert(offsetof(AisTargetSnapshot, nameText) == 68);
static_assert(offsetof(AisTargetSnapshot, nameText) + sizeof(AisTargetSnapshot::nameText) == 96);
static_assert(offsetof(AisTargetSnapshot, rangeNm) == 96);
static_assert(offsetof(AisTargetSnapshot, bearingDeg) == 104);
static_assert(offsetof(AisTargetSnapshot, alertState) == 136);

// The host computes no closest approach below this speed of a target relative to own ship: too uncertain to be of
// use, and below it GPS noise alone decides the result.
inline constexpr double kLeastRelativeSpeedForCpaKnots = 0.5;

// A fresh heap array with fresh heap records for every request; the receiver frees both.
WX_DEFINE_ARRAY_PTR(AisTargetSnapshot*, AisTargetArray);

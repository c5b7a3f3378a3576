// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in traffic: own ship under way among a fixed cast of targets plus generated ones, moving in real
// time by dead reckoning and reporting like AIS transponders do.
#pragma once

#include <string>
#include <vector>

#include "own_ship.h"
#include "target_tracker.h"

class TrafficScenario {
public:
    static constexpr int kDefaultTargetCount = 36;

    // `targetCount` vessels and stations in all (at least the fixed cast); the same count gives the same traffic.
    explicit TrafficScenario(int targetCount = kDefaultTargetCount);

    // Places own ship and every target at `nowSeconds` and reports them all once, except the lost one, which
    // was last heard minutes before.
    void Start(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker);
    // Moves everything on to `nowSeconds`; returns the MMSIs whose report fell due, in the order they reported.
    std::vector<int> Advance(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker);

    int TargetCount() const { return static_cast<int>(m_vessels.size()); }

private:
    struct Vessel {
        TrackedTarget truth;
        double reportIntervalSeconds = 10.0;
        double nextReportSeconds = 0.0;
        bool silent = false; // never heard again
    };

    void AddCast(const OwnShip& ownShip);
    void AddGenerated(int count, const OwnShip& ownShip);
    void Report(Vessel& vessel, double nowSeconds, TargetTracker& tracker) const;

    int m_targetCount;
    double m_lastSeconds = 0.0;
    std::vector<Vessel> m_vessels;
};

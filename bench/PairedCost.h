#pragma once

#include <functional>

// What an operation and its floor cost over rounds run in alternation, so
// that both see the same load on the machine: the medians of time and of
// minor page faults of each, and the shortest time of each.
struct PairedCost {
    double ms = 0;
    double fastestMs = 0;
    double faults = 0;
    double floorMs = 0;
    double fastestFloorMs = 0;
    double floorFaults = 0;

    // setup runs before each round of work and is not measured.
    static PairedCost measure(int rounds, const std::function<void()> &work, const std::function<void()> &floor,
                              const std::function<void()> &setup);
};

/*
 * In each round, runs floor, then the untimed setup, then work. The lists are then reduced to
 * medians and minimums.
 */
#include "PairedCost.h"

#include "OperationCost.h"

#include <algorithm>

PairedCost PairedCost::measure(int rounds, const std::function<void()> &work, const std::function<void()> &floor,
                               const std::function<void()> &setup)
{
    QList<double> times, floors, faults, floorFaults;
    for (int i = 0; i < rounds; ++i) {
        // The floor runs before setup, so only the timed work follows what setup did.
        const OperationCost f = OperationCost::of(floor);
        setup();
        const OperationCost w = OperationCost::of(work);
        times.append(w.ms);
        floors.append(f.ms);
        faults.append(w.faults);
        floorFaults.append(f.faults);
    }
    // The shortest times come from min_element on the unsorted lists; medians sort their own
    // copies.
    return {OperationCost::median(times),  *std::min_element(times.begin(), times.end()),
            OperationCost::median(faults), OperationCost::median(floors),
            *std::min_element(floors.begin(), floors.end()), OperationCost::median(floorFaults)};
}

/*
 * Measures one call of work by its wall time and by how much this process's minor-fault count from
 * getrusage grew over the call.
 */
#include "OperationCost.h"

#include <QElapsedTimer>

#include <algorithm>
#include <sys/resource.h>

namespace {

double minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

} // namespace

OperationCost OperationCost::of(const std::function<void()> &work)
{
    const double faults = minorFaults();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, minorFaults() - faults};
}

double OperationCost::median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count, takes the upper of the two middle values: with four values, index 2.
    return values[values.size() / 2];
}

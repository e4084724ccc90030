#include "CheckCost.h"

#include "platform/DocContainer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

struct Cost {
    double ms = 0;
    double faults = 0;
};

double minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

template<typename Work>
Cost cost(Work work)
{
    const double faults = minorFaults();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, minorFaults() - faults};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void reportCheckCost(const QString &path, int rounds)
{
    QList<double> checkMs, checkFaults, readMs, readFaults;
    for (int i = 0; i < rounds; ++i) {
        const Cost read = cost([&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != file.size())
                std::fprintf(stderr, "plain read failed\n");
        });
        DocContainer doc;
        if (!doc.open(path, true))
            std::fprintf(stderr, "open for writing failed: %s\n", qPrintable(doc.errorString()));
        const Cost check = cost([&] {
            if (!doc.isWhole())
                std::fprintf(stderr, "whole-container check failed\n");
        });
        checkMs.append(check.ms);
        checkFaults.append(check.faults);
        readMs.append(read.ms);
        readFaults.append(read.faults);
    }
    const double ms = median(checkMs), faults = median(checkFaults);
    const double floorMs = median(readMs), floorFaults = median(readFaults);
    std::printf("  %-22s %8.2f ms %6.0f minor faults   plain read %7.2f ms %6.0f minor faults"
                "   ratio %5.3f (time) %5.3f (faults)\n",
                "whole-container check", ms, faults, floorMs, floorFaults, ms / floorMs,
                faults / std::max(1.0, floorFaults));
}

/*
 * Each round times a plain read of the file, then opens the container for writing outside any
 * timing, then times only the isWhole check on it. The medians of both are printed on one line
 * with their ratios.
 */
#include "CheckCost.h"

#include "OperationCost.h"

#include "platform/DocContainer.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

void reportCheckCost(const QString &path, int rounds)
{
    QList<double> checkMs, checkFaults, readMs, readFaults;
    for (int i = 0; i < rounds; ++i) {
        const OperationCost read = OperationCost::of([&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != file.size())
                std::fprintf(stderr, "plain read failed\n");
        });
        // Made inside the loop, so each round opens the container afresh and it goes out of scope
        // at the end of the round.
        DocContainer doc;
        // A failed open is only reported, and the check is still timed.
        if (!doc.open(path, true))
            std::fprintf(stderr, "open for writing failed: %s\n", qPrintable(doc.errorString()));
        const OperationCost check = OperationCost::of([&] {
            if (!doc.isWhole())
                std::fprintf(stderr, "whole-container check failed\n");
        });
        checkMs.append(check.ms);
        checkFaults.append(check.faults);
        readMs.append(read.ms);
        readFaults.append(read.faults);
    }
    const double ms = OperationCost::median(checkMs), faults = OperationCost::median(checkFaults);
    const double floorMs = OperationCost::median(readMs), floorFaults = OperationCost::median(readFaults);
    // The fault floor is clamped to at least 1 in the faults ratio.
    std::printf("  %-22s %8.2f ms %6.0f minor faults   plain read %7.2f ms %6.0f minor faults"
                "   ratio %5.3f (time) %5.3f (faults)\n",
                "whole-container check", ms, faults, floorMs, floorFaults, ms / floorMs,
                faults / std::max(1.0, floorFaults));
}

#pragma once

#include <QList>

#include <functional>

// What one run of an operation cost: its time and the minor page faults it
// took (getrusage), each a first touch of a fresh page of memory. Where
// touching fresh memory is dear (a virtual machine, a desktop under memory
// pressure), the faults decide the time a user waits.
struct OperationCost {
    double ms = 0;
    double faults = 0;

    static OperationCost of(const std::function<void()> &work);
    static double median(QList<double> values);
};

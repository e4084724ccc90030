#pragma once

#include <QString>

// Prints what the check that a container is whole costs a save in place,
// next to a plain read of the same file: the medians over rounds of the time
// and of the minor page faults of each, and the check's share of the read.
// The container is opened for writing, as a save in place opens it, before
// the check is timed.
void reportCheckCost(const QString &path, int rounds);

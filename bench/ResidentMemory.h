#pragma once

#include <QtGlobal>

// The resident memory of a process, for the benchmarks that print it.
namespace ResidentMemory {

// In KiB, of the process pid (0: this process); 0 when it cannot be read.
long kib(qint64 pid = 0);
// The minor page faults of the process pid (0: this process) so far; -1 when
// they cannot be read.
long minorFaults(qint64 pid = 0);

} // namespace ResidentMemory

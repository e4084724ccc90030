#include "ResidentMemory.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace ResidentMemory {

long kib(qint64 pid)
{
    QFile statm(pid == 0 ? QStringLiteral("/proc/self/statm") : QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // Its second field: the pages resident.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

long minorFaults(qint64 pid)
{
    QFile stat(pid == 0 ? QStringLiteral("/proc/self/stat") : QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which ends in the last ")": state,
    // ppid, pgrp, session, tty, tpgid, flags, then minflt.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 7 ? fields.at(7).toLong() : -1;
}

} // namespace ResidentMemory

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

} // namespace ResidentMemory

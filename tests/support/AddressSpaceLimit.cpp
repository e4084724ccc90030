/*
 * Lowers the soft address-space limit to the current size plus headroom; the destructor puts back
 * the limit saved first.
 */
#include "AddressSpaceLimit.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace {

// The address space the process holds now, from the first field of statm.
rlim_t addressSpaceNow()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return rlim_t(fields.value(0).toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
}

} // namespace

AddressSpaceLimit::AddressSpaceLimit(rlim_t headroom)
{
    ::getrlimit(RLIMIT_AS, &m_previous);
    rlimit limited = m_previous;
    // Capped at the hard limit, which setrlimit would refuse to exceed; an unreadable statm gives
    // 0, leaving headroom alone.
    limited.rlim_cur = qMin(addressSpaceNow() + headroom, m_previous.rlim_max);
    ::setrlimit(RLIMIT_AS, &limited);
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    ::setrlimit(RLIMIT_AS, &m_previous);
}

/*
 * Keeps one process-wide handler that fails() asks; with none installed, or after remove(), every
 * step passes.
 */
#include "FaultPoint.h"

namespace {

FaultPoint::Handler &handler()
{
    static FaultPoint::Handler installed;
    return installed;
}

} // namespace

void FaultPoint::install(Handler h)
{
    handler() = std::move(h);
}

void FaultPoint::remove()
{
    handler() = {};
}

bool FaultPoint::fails(const QString &point, const QString &path)
{
    return handler() && handler()(point, path);
}

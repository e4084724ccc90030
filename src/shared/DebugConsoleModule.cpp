/*
 * Discards every trace line, so TRACE calls never have any effect.
 */
#include "shared/DebugConsoleModule.h"

namespace DebugConsoleModule {

void TRACE(const QString &)
{
}

} // namespace DebugConsoleModule

#pragma once

#include <QString>

// The trace hook: accepts one line of trace text and deliberately does nothing
// with it, so that tracing never changes what the program does.
namespace DebugConsoleModule {
void TRACE(const QString &text);
}

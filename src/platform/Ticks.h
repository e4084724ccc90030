#pragma once

#include <QtGlobal>

// Sixtieths of a second since the program started, from one monotonic timer.
class Ticks
{
public:
    static qint64 now();
    static constexpr qint64 kPerSecond = 60;
};

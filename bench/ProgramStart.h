#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

// Starting the real program for a measurement, from a prepared home.

struct Start
{
    double ms = 0;
    double residentMiB = 0;
    long minorFaults = 0;
};

// The environment of a start in home: its own HOME and XDG folders, the
// offscreen platform, the build tree's data, the start-up probe and the
// opening window's pause in ticks.
QProcessEnvironment startEnvironment(const QString &home, int pauseTicks);

// One start of the program until it reports its board window painted.
std::optional<Start> startOnce(const QString &program, const QProcessEnvironment &env);

// The program beside the benchmarks in the build tree, or QUORVANE_EXECUTABLE.
QString programPath();

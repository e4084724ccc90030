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

// Makes the folders of a start's home (its runtime folder owner-only, as
// the desktop makes it) and points the program's preference and support
// folders there.
void makeStartHome(const QString &home);

// The environment of a start in home: its own HOME and XDG folders, the
// offscreen platform, the build tree's data, the start-up probe and the
// opening window's pause in ticks.
QProcessEnvironment startEnvironment(const QString &home, int pauseTicks);

// One start of the program until it reports its board window painted.
std::optional<Start> startOnce(const QString &program, const QProcessEnvironment &env);

// Writes into the preference folder the preferences of a start: the board
// (日記.qzb in documents) opens at start, the first-run set-up is done, and
// the start-up reminders are on or off; their window, when the card
// documents give it something to show, closes itself at once.
bool saveStartPrefs(const QString &documents, bool reminders);

// The program beside the benchmarks in the build tree, or QUORVANE_EXECUTABLE.
QString programPath();

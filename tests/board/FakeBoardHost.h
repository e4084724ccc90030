#pragma once

#include "board/BoardHost.h"

#include <QStringList>

// A board window stand-in that records what the board asks of it.
class FakeBoardHost final : public BoardHost
{
public:
    int mode = 0;
    bool cardBase = false;
    bool modifiedMark = false;
    int draws = 0;
    int listRefills = 0;
    QList<qint32> renumbered; // the last compaction's new indices
    int commits = 0;
    int separatorY = -1;
    int separatorX = -1;
    QString title;
    QStringList created;
    int cancelAfter = -1; // steps until the user cancels; -1 never
    int steps = 0;        // calls of the progress callback

    QObject *window() override { return nullptr; }
    bool isCardBase() const override { return cardBase; }
    int viewMode() const override { return mode; }
    void setModifiedMark(bool changed) override { modifiedMark = changed; }
    void drawCalendar() override { ++draws; }
    void refreshRecordList() override { ++listRefills; }
    void recordsRenumbered(const QList<qint32> &newIndex) override { renumbered = newIndex; }
    void commitEditors() override { ++commits; }
    void setSeparators(int y, int x) override
    {
        if (y > 0)
            separatorY = y;
        if (x > 0)
            separatorX = x;
    }
    void setTitle(const QString &t) override { title = t; }
    void fileCreated(const QString &path) override { created << path; }
    bool userCancelled() override
    {
        ++steps;
        return cancelAfter >= 0 && cancelAfter-- == 0;
    }
};

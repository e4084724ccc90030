#pragma once

#include "reminders/ReminderItem.h"

#include <QList>
#include <QString>

// The lines of the reminder window: the event lines in item order, an empty
// line after them when there were any, then the memo lines. Each line knows
// the item it stands for, so that the window can open its card.
class ReminderLines
{
public:
    struct Line {
        QString text;
        qint32 item = -1; // index into the items; -1 for an empty line
    };

    // The event lines; none when no item is an event.
    static QList<Line> events(const QList<ReminderItem> &items);
    // The memo lines, after the empty line that follows written event lines;
    // withText puts each memo's text under a heading of its file name.
    static QList<Line> memos(const QList<ReminderItem> &items, bool eventsWritten, bool withText);
    // The lines as stored text: each one followed by CR.
    static QString text(const QList<Line> &lines);
    // The heading for the given today: "2010年5月20日現在：".
    static QString title(qint32 year, qint32 month, qint32 day);
};

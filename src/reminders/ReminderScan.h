#pragma once

#include "reminders/ReminderItem.h"

#include <QDate>
#include <QList>
#include <QStringList>

class FolderWalk;

// The reminder scan: every card document of a folder walk is read as it is
// stored, password or not, and each of its pages that the reminder rule
// takes for the given today gives one item, in walk order and page order.
// A document that cannot be read is passed over and named in the summary;
// nothing is written to any document.
class ReminderScan
{
public:
    explicit ReminderScan(const QDate &today);

    // Walks the card documents; false when the walk was cancelled (the
    // items found so far stay).
    bool run(FolderWalk &walk);

    const QList<ReminderItem> &items() const { return m_items; }
    const QStringList &damaged() const { return m_damaged; }
    // Whether a card's shift ran before the first day of the card years.
    bool shiftStopped() const { return m_shiftStopped; }
    // How many event cards the scan could not judge, their dates lying after
    // the card years.
    qint64 pastCalendar() const { return m_pastCalendar; }
    // What the user should know of the documents and cards left out; empty
    // when none.
    QString summary() const;

private:
    // What the scan found in one document.
    struct Finding {
        bool damaged = false;
        bool shiftStopped = false;
        qint64 pastCalendar = 0;
        QList<ReminderItem> items;
    };
    // Reads one document; safe on any thread, and it owns nothing of the scan.
    static Finding scanDocument(const QString &path, const QDate &today);
    void take(const QString &path, const Finding &finding);

    QDate m_today;
    QList<ReminderItem> m_items;
    QStringList m_damaged;
    qint32 m_unreadable = 0;
    bool m_shiftStopped = false;
    qint64 m_pastCalendar = 0;
};

#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// The rule at the end of a version-2 zone file, in the form of the TZ
// variable ("JST-9", "EST5EDT,M3.2.0,M11.1.0"): it gives the times after the
// file's last transition, which files built "slim" leave out altogether.
class PosixZoneRule
{
public:
    // The time type in effect at a moment, and since when.
    struct Period {
        qint32 utoff = 0;            // seconds east of UTC
        QString name;                // "EST"
        std::optional<qint64> start; // seconds since 1970 UTC; none for a zone without summer time
    };

    // The rule of a footer's text; nullopt for an empty or unreadable one.
    static std::optional<PosixZoneRule> parse(const QByteArray &text);

    Period periodAt(qint64 now) const;

private:
    // When summer time starts or ends: a day and a local time.
    struct Change {
        char form = 'M'; // 'M' month.week.day, 'J' day of a year without 29 February, 'n' day from 0
        int month = 0, week = 0, weekday = 0, day = 0;
        qint64 time = 7200; // seconds after local midnight
    };

    QDate dateIn(int year, const Change &change) const;
    // The moment of change in year, in UTC, with utoff in effect before it.
    qint64 momentIn(int year, const Change &change, qint32 utoff) const;

    QString m_std, m_dst;
    qint32 m_stdOff = 0;
    qint32 m_dstOff = 0;
    bool m_hasDst = false;
    Change m_start, m_end;
};

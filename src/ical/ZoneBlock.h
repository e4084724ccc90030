#pragma once

#include <QString>
#include <QStringList>

// The VTIMEZONE block of one zone, as the lines the writer puts into a
// calendar file: the computer's own zone as found at start-up, the fixed block
// of Asia/Tokyo, or any other zone of the system's zone database described as
// it is in effect now. Every block has one STANDARD part.
class ZoneBlock
{
public:
    // The block's lines; empty when the zone is not known. stamp is the
    // LAST-MODIFIED time.
    static QStringList lines(const QString &tzid, const QString &stamp);
    // The zone that a block's TZID line names ("BEGIN:VTIMEZONE" first).
    static QString tzidOf(const QStringList &blockLines);

private:
    static QStringList block(const QString &tzid, const QString &stamp, const QString &dtstart,
                             const QString &offset, const QString &abbreviation);
    static QStringList fromDatabase(const QString &tzid, const QString &stamp);
};

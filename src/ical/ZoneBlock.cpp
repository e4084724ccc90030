#include "ZoneBlock.h"

#include "ContentLine.h"
#include "shared/Globals.h"
#include "util/TimeZone.h"

#include <QFileInfo>
#include <QRegularExpression>

// A zone that never changed its offset (UTC) has no transition to start its
// one period from: the period is given the start of the epoch.
QStringList ZoneBlock::block(const QString &tzid, const QString &stamp, const QString &dtstart,
                             const QString &offset, const QString &abbreviation)
{
    return {QStringLiteral("BEGIN:VTIMEZONE"),
            QStringLiteral("TZID:") + tzid,
            QStringLiteral("LAST-MODIFIED:") + stamp,
            QStringLiteral("BEGIN:STANDARD"),
            QStringLiteral("DTSTART:") + (dtstart.isEmpty() ? QStringLiteral("19700101T000000") : dtstart),
            QStringLiteral("TZOFFSETTO:") + offset,
            QStringLiteral("TZOFFSETFROM:+0000"),
            QStringLiteral("TZNAME:") + abbreviation,
            QStringLiteral("END:STANDARD"),
            QStringLiteral("END:VTIMEZONE")};
}

QStringList ZoneBlock::lines(const QString &tzid, const QString &stamp)
{
    using namespace Globals;
    if (gTzflg && tzid == gTzid)
        return block(gTzid, stamp, gTdtstart, gTzoffsetto, gTzonename);
    if (tzid == QLatin1String("Asia/Tokyo"))
        return block(tzid, stamp, QStringLiteral("19371231T150000"), QStringLiteral("+0900"), QStringLiteral("JST"));
    return fromDatabase(tzid, stamp);
}

// A zone name read from a file is used as a path below the database only
// when it is a plain zone name: no "..", no absolute path.
QStringList ZoneBlock::fromDatabase(const QString &tzid, const QString &stamp)
{
    static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    if (!zoneName.match(tzid).hasMatch())
        return {};
    TimeZone zone;
    const QString file = QString::fromLatin1(TimeZone::kZoneRoot) + tzid;
    if (!QFileInfo(file).isFile())
        return {};
    zone.z_GetZone(file);
    if (zone.TZOFFSETTO.isEmpty() || zone.TZNAME.isEmpty())
        return {};
    return block(tzid, stamp, zone.DTSTART, zone.TZOFFSETTO, zone.TZNAME);
}

QString ZoneBlock::tzidOf(const QStringList &blockLines)
{
    for (const QString &line : blockLines) {
        if (ContentLine::name(line) == QLatin1String("TZID"))
            return ContentLine::value(line).trimmed();
    }
    return {};
}

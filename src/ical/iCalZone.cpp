#include "iCal.h"

#include "LineReader.h"
#include "platform/AppPaths.h"
#include "shared/Globals.h"
#include "util/DecimalText.h"

#include <QFile>

#include <optional>

namespace {

qint32 number(const QString &text)
{
    return DecimalText::leadingNumber(text.toLatin1());
}

// Field n (from 1) of text at sep: empty past the last field.
QString field(const QString &text, QChar sep, qsizetype n)
{
    return text.section(sep, n - 1, n - 1);
}

// Offsets and shifts are whole hours; a number beyond a day is no offset
// and counts as none, so that no sum with it can overflow.
constexpr qint32 kMaxHours = 24;

qint32 hours(const QString &text)
{
    const qint32 value = number(text);
    return value >= -kMaxHours && value <= kMaxHours ? value : 0;
}

// Where a daylight rule's start or end falls in a year.
struct Change {
    qint32 month = 0;
    qint32 day = 0; // 0 when the month lacks the occurrence named
};

// The change of a rule's start or end part ("month/week/weekday"): week "l"
// is the month's last Sunday, week n the n-th weekday of the month. Nothing
// for a part whose month, week or weekday is out of range.
std::optional<Change> changeOf(const QString &part, qint32 year)
{
    using namespace Globals;
    const qint32 month = number(field(part, QLatin1Char('/'), 1));
    if (month < 1 || month > 12)
        return std::nullopt;
    const QString week = field(part, QLatin1Char('/'), 2).trimmed();
    if (week.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0) {
        const qint32 last = gDayCount(year, month);
        return Change{month, last - gCalcDow(year, month, last)};
    }
    const qint32 n = number(week);
    const qint32 weekday = number(field(part, QLatin1Char('/'), 3));
    if (n < 1 || n > 5 || weekday < 0 || weekday > 6)
        return std::nullopt;
    return Change{month, gWeekDow(year, month, 10 * n + weekday, true)};
}

} // namespace

QString iCal::zoneTableFile()
{
    return AppPaths::resourceFolder() + QStringLiteral("reference/tzone");
}

bool iCal::z_i_LoadTzone(const QString &file)
{
    using namespace Globals;
    gGetTimeZone();
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    QList<QByteArray> lines = LineReader::split(bytes);
    // An empty file still holds one (empty) line.
    if (lines.isEmpty())
        lines.append(QByteArray());
    gTzName.clear();
    gTzTime.clear();
    gTzDSTd.clear();
    gTzDSTf.clear();
    for (const QByteArray &bytesOfLine : lines) {
        if (bytesOfLine.startsWith("//"))
            continue;
        const QString line = QString::fromUtf8(bytesOfLine);
        gTzName.append(field(line, QLatin1Char(','), 1));
        gTzTime.append(hours(field(line, QLatin1Char(','), 2)));
        gTzDSTd.append(field(line, QLatin1Char(','), 3));
        gTzDSTf.append(hours(field(line, QLatin1Char(','), 4)));
    }
    return true;
}

qint32 iCal::z_i_TimeZone2(qint32 zone, qint32 year, qint32 month, qint32 day)
{
    using namespace Globals;
    // A zone outside the tables counts as GMT without summer time.
    const qint32 base = gZuru - gTzTime.value(zone);
    const QString rule = gTzDSTd.value(zone);
    if (rule.isEmpty())
        return base;
    // A rule that names no month or day of the calendar keeps standard time.
    const std::optional<Change> start = changeOf(field(rule, QLatin1Char('-'), 1), year);
    const std::optional<Change> end = changeOf(field(rule, QLatin1Char('-'), 2), year);
    if (!start || !end)
        return base;
    const qint32 summer = base - gTzDSTf.value(zone);
    if (month < start->month || month > end->month)
        return base;
    if (month > start->month && month < end->month)
        return summer;
    if (month == start->month)
        return day < start->day ? base : summer;
    return day >= end->day ? base : summer;
}

void iCal::z_i_SetDays(const QString &date, const QString &rule, qint32 &year, qint32 &month, qint32 &day,
                       qint32 &weekday, qint32 &weekdayFlag, qint32 &ordinal, qint32 &repeat)
{
    static const QStringList kWeekdays = {QStringLiteral("SU"), QStringLiteral("MO"), QStringLiteral("TU"),
                                          QStringLiteral("WE"), QStringLiteral("TH"), QStringLiteral("FR"),
                                          QStringLiteral("SA")};
    repeat = 0;
    weekdayFlag = 0;
    ordinal = 0;
    weekday = 0;
    const qsizetype parts = rule.count(QLatin1Char(';')) + 1;
    for (qsizetype i = 1; i <= parts; ++i) {
        const QString part = field(rule, QLatin1Char(';'), i);
        const QString key = field(part, QLatin1Char('='), 1).trimmed().toUpper();
        const QString value = field(part, QLatin1Char('='), 2).trimmed().toUpper();
        if (key == QLatin1String("FREQ")) {
            if (value == QLatin1String("WEEKLY"))
                repeat = 1;
            else if (value == QLatin1String("MONTHLY"))
                repeat = 3;
            else if (value == QLatin1String("YEARLY"))
                repeat = 5;
        } else if (key == QLatin1String("INTERVAL")) {
            if (value == QLatin1String("2"))
                repeat = repeat == 1 ? 2 : repeat == 3 ? 4 : 0;
            else if (value != QLatin1String("1"))
                repeat = 0;
        } else if (key == QLatin1String("BYDAY")) {
            const QByteArray bytes = value.toLatin1();
            ordinal = !bytes.isEmpty() && bytes.at(0) >= '0' && bytes.at(0) <= '9' ? bytes.at(0) - '0' : 0;
            const qsizetype found = kWeekdays.indexOf(QString::fromLatin1(bytes.mid(1, 2)));
            if (found >= 0) {
                weekdayFlag = 1;
                weekday = qint32(found);
            }
        }
    }
    const QByteArray digits = date.toLatin1();
    year = DecimalText::leadingNumber(digits.mid(0, 4));
    month = DecimalText::leadingNumber(digits.mid(4, 2));
    day = weekdayFlag == 1 ? 32 + ordinal : DecimalText::leadingNumber(digits.mid(6, 2));
}

QString iCal::z_i_TimeZone(const QString &, const QString &, qint32 &, qint32 &, qint32 &, const QString &)
{
    return {};
}

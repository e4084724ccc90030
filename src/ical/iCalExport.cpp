#include "iCal.h"

#include "shared/Globals.h"

#include <QFileInfo>

namespace {

const char *const kWeekdayCodes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// A card day beyond 31 names a weekday of the month (33..38 the first to the
// sixth such weekday, 39..44 the weekday in the first to the sixth row of the
// month's Sunday-first grid).
bool isWeekdayDay(qint32 day)
{
    return day > 31;
}

// The rule of a weekday-in-month day, which the program repeats every month
// on its code. The n-th weekday is a BYDAY ordinal; the weekday in grid row n
// lies, whatever weekday the 1st is, among the seven days
// 7n - 12 + weekday .. 7n - 6 + weekday, each month exactly on that weekday
// of the seven, or on none when the row lacks it.
QString weekdayInMonthRule(qint32 day, qint32 weekday)
{
    const QLatin1String code(kWeekdayCodes[weekday]);
    if (day <= 38)
        return QStringLiteral("FREQ=MONTHLY;INTERVAL=1;BYDAY=%1%2").arg(day - 32).arg(code);
    const qint32 row = day - 38;
    QStringList days;
    for (qint32 d = qMax(1, 7 * row - 12 + weekday); d <= qMin(31, 7 * row - 6 + weekday); ++d)
        days << QString::number(d);
    if (days.isEmpty())
        return {};
    return QStringLiteral("FREQ=MONTHLY;INTERVAL=1;BYDAY=%1;BYMONTHDAY=%2").arg(code, days.join(QLatin1Char(',')));
}

} // namespace

QString iCal::ExportStart(qint32 year, qint32 month, qint32 day, qint32 weekday)
{
    const qint32 resolved = Globals::gDayWeekDow(year, month, day, weekday);
    if (resolved < 1)
        return {};
    return QStringLiteral("TZID=%1:%2%3%4T000000")
        .arg(QLatin1String(kExportZone))
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(resolved, 2, 10, QLatin1Char('0'));
}

// The occurrences the rule gives are the program's own: a weekday-in-month
// day repeats monthly whatever its repeat kind; the month-end and year-end
// kinds have no rule (a calendar's rule would add the start date to them).
QString iCal::ExportRule(qint32 repeat, qint32 day, qint32 weekday)
{
    static const char *const kRules[] = {"",
                                         "FREQ=WEEKLY;INTERVAL=1",
                                         "FREQ=WEEKLY;INTERVAL=2",
                                         "FREQ=MONTHLY;INTERVAL=1",
                                         "FREQ=MONTHLY;INTERVAL=2",
                                         "FREQ=YEARLY;INTERVAL=1"};
    if (repeat < 1)
        return {};
    if (isWeekdayDay(day))
        return day >= 33 && day <= 44 && weekday >= 0 && weekday <= 6 ? weekdayInMonthRule(day, weekday) : QString();
    return repeat <= 5 ? QLatin1String(kRules[repeat]) : QString();
}

bool iCal::ExportCard(const QString &file, CardKind kind, qint32 year, qint32 month, qint32 day, qint32 weekday,
                      qint32 repeat, const QString &heading, const QString &body)
{
    pFI = file;
    const QString start = ExportStart(year, month, day, weekday);
    if (kind != CardKind::Other && start.isEmpty())
        return fail(QStringLiteral("カードの日付がこの月にないため、カレンダーに書き出せません。"));
    if (kind == CardKind::Event)
        SetDBevent(start, start, heading, body, {}, {}, {}, ExportRule(repeat, day, weekday), {});
    else if (kind == CardKind::Memo)
        SetDBtodo(start, heading, body, {}, {}, {}, {}, {});
    return QFileInfo::exists(file) ? SaveFileAppend() : SaveFile(file);
}

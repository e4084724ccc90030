#include "iCal.h"

#include "shared/Globals.h"

#include <QFileInfo>

namespace {

const char *const kWeekdayCodes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// A card day beyond 31 names a weekday of the month (33..38 the first to the
// sixth such weekday, 39..44 the weekday in the first to the sixth week row).
bool isWeekdayDay(qint32 day)
{
    return day > 31;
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

// A monthly or yearly repeat of a weekday-in-month day repeats on that
// weekday ("the second Tuesday"), not on the date of the first occurrence.
QString iCal::ExportRule(qint32 repeat, qint32 year, qint32 month, qint32 day, qint32 weekday)
{
    static const char *const kRules[] = {"",
                                         "FREQ=WEEKLY;INTERVAL=1",
                                         "FREQ=WEEKLY;INTERVAL=2",
                                         "FREQ=MONTHLY;INTERVAL=1",
                                         "FREQ=MONTHLY;INTERVAL=2",
                                         "FREQ=YEARLY;INTERVAL=1"};
    if (repeat < 1 || repeat > 5)
        return {};
    QString rule = QLatin1String(kRules[repeat]);
    const qint32 resolved = Globals::gDayWeekDow(year, month, day, weekday);
    if (repeat >= 3 && isWeekdayDay(day) && resolved > 0 && weekday >= 0 && weekday <= 6) {
        rule += QStringLiteral(";BYDAY=%1%2").arg((resolved - 1) / 7 + 1).arg(QLatin1String(kWeekdayCodes[weekday]));
        if (repeat == 5)
            rule += QStringLiteral(";BYMONTH=%1").arg(month);
    }
    return rule;
}

bool iCal::ExportCard(const QString &file, CardKind kind, qint32 year, qint32 month, qint32 day, qint32 weekday,
                      qint32 repeat, const QString &heading, const QString &body)
{
    pFI = file;
    const QString start = ExportStart(year, month, day, weekday);
    if (kind != CardKind::Other && start.isEmpty())
        return fail(QStringLiteral("カードの日付がこの月にないため、カレンダーに書き出せません。"));
    if (kind == CardKind::Event)
        SetDBevent(start, start, heading, body, {}, {}, {}, ExportRule(repeat, year, month, day, weekday), {});
    else if (kind == CardKind::Memo)
        SetDBtodo(start, heading, body, {}, {}, {}, {}, {});
    return QFileInfo::exists(file) ? SaveFileAppend() : SaveFile(file);
}

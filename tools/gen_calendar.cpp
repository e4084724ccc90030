// Writes the calendar data files "days" and "almanacDB".
// Usage: gen_calendar <data sources folder> <output folder> <version text>

#include "calendar/AlmanacTable.h"
#include "calendar/CalendarFiles.h"
#include "calendar/HolidayTable.h"
#include "calendar/OldCalendar.h"
#include "common/OutputFiles.h"

#include <QDir>
#include <QStringList>

int main(int argc, char **argv)
{
    // Exactly three arguments are needed; otherwise fail reports usage and its value becomes the
    // exit code.
    if (argc != 4)
        return OutputFiles::fail(QStringLiteral("usage: gen_calendar <sources> <output> <version>"));
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString version = QString::fromUtf8(argv[3]);

    QString error;
    HolidayTable holidays;
    AlmanacTable almanac;
    // Both tables must load before anything is written; the first failure's message goes to fail.
    if (!holidays.load(sources.filePath("holidays.tsv"), &error)
        || !almanac.load(sources.filePath("almanac.tsv"), CalendarFiles::kFirstYear, CalendarFiles::kLastYear, &error))
        return OutputFiles::fail(error);

    // Uses the same year range the almanac was loaded with.
    const OldCalendar oldCalendar(CalendarFiles::kFirstYear, CalendarFiles::kLastYear);
    // days is written first, and almanacDB only if that succeeds; a failed write exits with 1
    // without calling fail here.
    if (!OutputFiles::write(output.filePath("days"), CalendarFiles::days(holidays, oldCalendar, almanac))
        || !OutputFiles::write(output.filePath("almanacDB"), CalendarFiles::almanacDB(almanac, version)))
        return 1;
    return 0;
}

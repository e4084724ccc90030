/*
 * Reads name and rule records and works out each item's day of the month for every year from
 * firstYear to lastYear. Items are appended to m_items in file order, and that position is the
 * number CalendarFiles gives the item.
 */
#include "calendar/AlmanacTable.h"

#include "calendar/DayRule.h"
#include "common/Tsv.h"

bool AlmanacTable::load(const QString &path, int firstYear, int lastYear, QString *error)
{
    QList<Tsv::Record> records;
    if (!Tsv::read(path, &records, error))
        return false;
    // The count is checked before any rule is parsed, so an oversized file fails without computing
    // a single date.
    if (records.size() > kMaxItems) {
        *error = path + QStringLiteral(": more than %1 items").arg(kMaxItems);
        return false;
    }
    for (const Tsv::Record &r : records) {
        DayRule rule;
        if (r.fields.size() != 2 || !rule.parse(r.fields[1])) {
            *error = Tsv::where(path, r, QStringLiteral("expected name, rule"));
            return false;
        }
        Item item;
        item.name = r.fields[0];
        // The month comes from the first year; the loop then checks every year, the first
        // included, against it.
        item.month = rule.dateIn(firstYear).month();
        for (int year = firstYear; year <= lastYear; ++year) {
            const QDate day = rule.dateIn(year);
            // A sun rule with an offset can move the day into a neighbouring month or year, and
            // either would break the month and day pair stored for that year.
            if (day.month() != item.month || day.year() != year) {
                *error = Tsv::where(path, r, QStringLiteral("falls outside its month in %1").arg(year));
                return false;
            }
            item.days.append(day.day());
        }
        m_items.append(item);
    }
    return true;
}

/*
 * Loads numbered holiday rules with their year ranges, then builds each year's holidays in three
 * steps. First come the statutory days of the rules in force that year, then substitute holidays,
 * then citizens' holidays. Both later steps test neighbours only against the statutory map and
 * insert into the result map. The citizens' step also skips days already in that result.
 */
#include "calendar/HolidayTable.h"

#include "common/Tsv.h"

namespace {

// The 2007 revision of the holiday law: a substitute holiday moves on past
// further holidays, and a day between two holidays is a holiday even on a
// Sunday.
constexpr int kRevision2007 = 2007;

bool isSunday(const QDate &d)
{
    return d.dayOfWeek() == Qt::Sunday;
}

} // namespace

bool HolidayTable::load(const QString &path, QString *error)
{
    QList<Tsv::Record> records;
    if (!Tsv::read(path, &records, error))
        return false;
    for (const Tsv::Record &r : records) {
        Rule rule;
        bool ok = r.fields.size() == 5;
        if (ok) {
            bool n = false, f = false, l = false;
            rule.number = r.fields[0].toInt(&n);
            rule.firstYear = r.fields[2].toInt(&f);
            rule.lastYear = r.fields[3].toInt(&l);
            // The name in the second field is not read; only the number, the two years and the
            // rule are kept.
            ok = n && f && l && rule.number >= 1 && rule.number <= 19 && rule.day.parse(r.fields[4]);
        }
        if (!ok) {
            *error = Tsv::where(path, r, QStringLiteral("expected number, name, first year, last year, rule"));
            return false;
        }
        m_rules.append(rule);
    }
    return true;
}

QMap<QDate, int> HolidayTable::holidays(int year) const
{
    const QMap<QDate, int> fixedByLaw = statutory(year);
    QMap<QDate, int> days = fixedByLaw;
    addSubstitutes(days, fixedByLaw, year);
    addCitizens(days, fixedByLaw, year);
    return days;
}

QMap<QDate, int> HolidayTable::statutory(int year) const
{
    QMap<QDate, int> days;
    for (const Rule &rule : m_rules) {
        if (year >= rule.firstYear && year <= rule.lastYear)
            days.insert(rule.day.dateIn(year), rule.number);
    }
    return days;
}

void HolidayTable::addSubstitutes(QMap<QDate, int> &days, const QMap<QDate, int> &statutory, int year)
{
    for (auto it = statutory.begin(); it != statutory.end(); ++it) {
        if (!isSunday(it.key()))
            continue;
        // From 2007 the substitute moves past further statutory days: a Sunday May 3 followed by
        // holidays on May 4 and 5 gives May 6. Before 2007, a Sunday holiday followed by another
        // holiday gets no substitute.
        QDate next = it.key().addDays(1);
        if (year >= kRevision2007) {
            while (statutory.contains(next))
                next = next.addDays(1);
        } else if (statutory.contains(next)) {
            continue;
        }
        // A substitute that would fall on January 1 of the next year is not added to either year.
        if (next.year() == year)
            days.insert(next, kSubstitute);
    }
}

void HolidayTable::addCitizens(QMap<QDate, int> &days, const QMap<QDate, int> &statutory, int year)
{
    for (auto it = statutory.begin(); it != statutory.end(); ++it) {
        // A day is a citizens' holiday when the statutory days on both sides are holidays and it
        // is not already one; for example, statutory days on September 21 and 23 make September 22
        // one.
        const QDate between = it.key().addDays(1);
        if (!statutory.contains(between.addDays(1)) || days.contains(between))
            continue;
        // Before 2007, such a day that fell on a Sunday stayed an ordinary Sunday.
        if (year < kRevision2007 && isSunday(between))
            continue;
        days.insert(between, kCitizens);
    }
}

/*
 * Collects texts under day keys from a tab-separated source and writes them out as one binary
 * table. load() resets the day slots for the chosen kind. addEntry() then sends each record to a
 * calendar-day slot, a monthly slot or the rule list. file() serialises the result afterwards.
 */
#include "tables/DayTexts.h"

#include "common/Tsv.h"
#include "platform/BinaryStream.h"

#include <QDate>
#include <QRegularExpression>

namespace {

constexpr int kCalendarDays = 366;
constexpr int kWithMonthly = 397;
const QByteArray kCR("\r");

} // namespace

int DayTexts::dayNumber(int month, int day)
{
    // Year 2000 is a leap year, so February 29 is valid and the numbering runs from 1 to 366; for
    // example, March 1 gives 61.
    return QDate(2000, month, day).dayOfYear();
}

bool DayTexts::load(const QString &path, Kinds kinds, QString *error)
{
    m_kinds = kinds;
    // There is one extra slot because index 0 stays unused, giving 367 or 398 entries.
    m_days = QList<QByteArray>((kinds == Kinds::CalendarDays ? kCalendarDays : kWithMonthly) + 1);
    QList<Tsv::Record> records;
    if (!Tsv::read(path, &records, error))
        return false;
    for (const Tsv::Record &r : records) {
        // A record fails if it has a field count other than two, an empty text, or a key that
        // addEntry rejects; loading stops at the first such record.
        if (r.fields.size() != 2 || r.fields[1].isEmpty() || !addEntry(r.fields[0], r.fields[1])) {
            *error = Tsv::where(path, r, QStringLiteral("expected a day key and a text"));
            return false;
        }
    }
    return true;
}

bool DayTexts::addEntry(const QString &key, const QString &text)
{
    static const QRegularExpression day(QStringLiteral("^(\\d{1,2}|\\*)/(\\d{1,2})$"));
    static const QRegularExpression rule(QStringLiteral("^(\\d{1,2})/([1-5])/([0-6])$"));
    const QByteArray entry = text.toUtf8() + kCR;
    const bool extended = m_kinds == Kinds::WithMonthlyAndRules;
    if (const auto m = day.match(key); m.hasMatch()) {
        const int d = m.captured(2).toInt();
        if (m.captured(1) == "*") {
            if (!extended || d < 1 || d > 31)
                return false;
            m_days[kCalendarDays + d] += entry;
            return true;
        }
        const int month = m.captured(1).toInt();
        // The date is checked against leap year 2000, so "2/30" and "13/1" fail while "2/29"
        // passes.
        if (!QDate::isValid(2000, month, d))
            return false;
        m_days[dayNumber(month, d)] += entry;
        return true;
    }
    // A rule key only counts when extended is true, so CalendarDays rejects it by falling through
    // to false.
    if (const auto m = rule.match(key); m.hasMatch() && extended) {
        const int month = m.captured(1).toInt();
        if (month < 1 || month > 12)
            return false;
        // The key "5/2/0" becomes "0520": a zero-padded month, then n and w, followed by a tab and
        // the text.
        const QByteArray digits = QStringLiteral("%1%2%3").arg(month, 2, 10, QLatin1Char('0'))
                                      .arg(m.captured(2), m.captured(3)).toLatin1();
        m_rules.append(digits + '\t' + entry);
        return true;
    }
    return false;
}

QByteArray DayTexts::file(const QString &version) const
{
    BinaryStream out;
    out.writePString(version.toUtf8());
    // The loop starts at 1 to skip the unused slot, so exactly 366 or 397 blocks are written,
    // empty ones included.
    for (qsizetype i = 1; i < m_days.size(); ++i)
        out.writeBlock(m_days[i]);
    if (m_kinds == Kinds::WithMonthlyAndRules) {
        out.writeInt32(qint32(m_rules.size()));
        for (const QByteArray &rule : m_rules)
            out.writeBlock(rule);
    }
    return out.data();
}

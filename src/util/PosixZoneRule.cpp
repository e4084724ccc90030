/*
 * Parses a POSIX TZ rule string and finds the offset and abbreviation in force at a given moment.
 * parse reads the standard name and offset, then, when present, the summer name, an optional
 * summer offset and the two change rules. It fails on any text left over. periodAt computes the
 * start and end changes for the moment's year and the years on either side. It sorts those six
 * moments and takes the last one not after the moment.
 */
#include "PosixZoneRule.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Reads the text of a rule from its start; every reader moves pos past what
// it took and fails without moving it.
class Reader
{
public:
    explicit Reader(const QByteArray &text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool take(char c)
    {
        if (atEnd() || m_text.at(m_pos) != c)
            return false;
        ++m_pos;
        return true;
    }

    // An abbreviation: three or more letters, or anything between < and >.
    std::optional<QString> name()
    {
        qsizetype end = m_pos;
        if (take('<')) {
            end = m_text.indexOf('>', m_pos);
            if (end < 0)
                return std::nullopt;
            const QString quoted = QString::fromLatin1(m_text.mid(m_pos, end - m_pos));
            m_pos = end + 1;
            return quoted;
        }
        while (end < m_text.size() && std::isalpha(uchar(m_text.at(end))))
            ++end;
        // An unquoted name needs at least three letters; with fewer it fails and pos stays where
        // it was.
        if (end - m_pos < 3)
            return std::nullopt;
        const QString letters = QString::fromLatin1(m_text.mid(m_pos, end - m_pos));
        m_pos = end;
        return letters;
    }

    std::optional<int> number()
    {
        qsizetype end = m_pos;
        // At most four digits are read; any further digits are left for the next reader, where
        // they make parse fail.
        while (end < m_text.size() && std::isdigit(uchar(m_text.at(end))) && end - m_pos < 4)
            ++end;
        if (end == m_pos)
            return std::nullopt;
        const int value = m_text.mid(m_pos, end - m_pos).toInt();
        m_pos = end;
        return value;
    }

    // [+-]hh[:mm[:ss]] in seconds.
    std::optional<qint64> time()
    {
        const bool negative = take('-');
        if (!negative)
            take('+');
        qint64 seconds = 0;
        // Hours come first, and minutes and seconds are read only after a colon: "-5:30" gives
        // -(5*3600 + 30*60) = -19800.
        for (int part = 0, unit = 3600; part < 3; ++part, unit /= 60) {
            if (part > 0 && !take(':'))
                break;
            const std::optional<int> value = number();
            if (!value)
                return std::nullopt;
            seconds += qint64(*value) * unit;
        }
        return negative ? -seconds : seconds;
    }

private:
    QByteArray m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<PosixZoneRule> PosixZoneRule::parse(const QByteArray &text)
{
    Reader in(text);
    PosixZoneRule rule;
    const std::optional<QString> standard = in.name();
    const std::optional<qint64> standardOffset = in.time();
    if (!standard || !standardOffset)
        return std::nullopt;
    rule.m_std = *standard;
    // "EST5" reads 18000 here and stores -18000, that is, seconds east of UTC.
    rule.m_stdOff = qint32(-*standardOffset); // the text counts west of UTC
    if (in.atEnd())
        return rule;
    const std::optional<QString> summer = in.name();
    // A summer name that ends the text, as in "EST5EDT", is refused, because no default change
    // dates are supplied.
    if (!summer || in.atEnd()) // summer time without its dates
        return std::nullopt;
    rule.m_dst = *summer;
    // Without a summer offset in the text, summer time is one hour ahead of standard time.
    rule.m_dstOff = rule.m_stdOff + 3600;
    if (!in.take(',')) {
        const std::optional<qint64> summerOffset = in.time();
        if (!summerOffset || !in.take(','))
            return std::nullopt;
        rule.m_dstOff = qint32(-*summerOffset);
    }
    const auto change = [&in](Change *into) {
        if (in.take('M')) {
            into->form = 'M';
            int fields[3] = {}; // month, week, weekday
            for (int i = 0; i < 3; ++i) {
                const std::optional<int> field = in.number();
                if (!field || (i < 2 && !in.take('.')))
                    return false;
                fields[i] = *field;
            }
            // Weekday 0 is Sunday and week 5 means the last such weekday. No field can be
            // negative, because number reads digits only.
            if (fields[0] < 1 || fields[0] > 12 || fields[1] < 1 || fields[1] > 5 || fields[2] > 6)
                return false;
            into->month = fields[0];
            into->week = fields[1];
            into->weekday = fields[2];
        } else {
            // Without J the day is zero-based (0 to 365); with J it is one-based and never counts
            // 29 February.
            into->form = in.take('J') ? 'J' : 'n';
            const auto day = in.number();
            if (!day || *day > 365 || (into->form == 'J' && *day < 1))
                return false;
            into->day = *day;
        }
        if (in.take('/')) {
            const std::optional<qint64> time = in.time();
            if (!time)
                return false;
            into->time = *time;
        }
        return true;
    };
    if (!change(&rule.m_start) || !in.take(',') || !change(&rule.m_end) || !in.atEnd())
        return std::nullopt;
    rule.m_hasDst = true;
    return rule;
}

QDate PosixZoneRule::dateIn(int year, const Change &change) const
{
    if (change.form == 'J') {
        // Day 60 is always 1 March: 29 February is never counted.
        const QDate date = QDate(year, 1, 1).addDays(change.day - 1);
        // In 2024, J60 first lands on 29 February and is moved on to 1 March.
        return QDate::isLeapYear(year) && change.day >= 60 ? date.addDays(1) : date;
    }
    if (change.form == 'n')
        return QDate(year, 1, 1).addDays(change.day);
    const QDate first(year, change.month, 1);
    // dayOfWeek gives 1 (Monday) to 7 (Sunday), and % 7 turns Sunday into 0 as in the rule. For
    // M3.2.0 in 2024, 1 March is a Friday (5), so the first Sunday is (0 - 5 + 7) % 7 = 2 days on,
    // 3 March. Week 2 is then 10 March.
    QDate date = first.addDays((change.weekday - first.dayOfWeek() % 7 + 7) % 7 + 7 * (change.week - 1));
    while (date.month() != change.month)
        date = date.addDays(-7); // week 5: the last such day of the month
    return date;
}

qint64 PosixZoneRule::momentIn(int year, const Change &change, qint32 utoff) const
{
    const QDateTime midnight(dateIn(year, change), QTime(0, 0), Qt::UTC);
    // change.time is wall-clock time in the offset before the change, so subtracting utoff gives
    // UTC. The start uses the standard offset and the end uses the summer offset.
    return midnight.toSecsSinceEpoch() + change.time - utoff;
}

PosixZoneRule::Period PosixZoneRule::periodAt(qint64 now) const
{
    if (!m_hasDst)
        return {m_stdOff, m_std, std::nullopt};
    // The changes of the years around now; the last one not after now holds.
    const int year = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date().year();
    // Three years of changes cover moments near a year boundary and southern rules whose summer
    // spans New Year.
    std::array<std::pair<qint64, bool>, 6> changes; // moment, summer time from then on
    for (int i = 0; i < 3; ++i) {
        changes[size_t(2 * i)] = {momentIn(year - 1 + i, m_start, m_stdOff), true};
        changes[size_t(2 * i + 1)] = {momentIn(year - 1 + i, m_end, m_dstOff), false};
    }
    // Pairs sort by moment first, so the scan below sees the changes in time order.
    std::sort(changes.begin(), changes.end());
    // Starting at the earliest change keeps held defined even when now precedes all six moments.
    auto held = changes.begin();
    for (auto it = changes.begin(); it != changes.end() && it->first <= now; ++it)
        held = it;
    return held->second ? Period{m_dstOff, m_dst, held->first} : Period{m_stdOff, m_std, held->first};
}

/*
 * Parses one of three rule texts into a kind plus its numbers, then turns that rule into a date
 * for any year. parse must return true before dateIn is used.
 */
#include "calendar/DayRule.h"

#include "calendar/Astro.h"

#include <QRegularExpression>

bool DayRule::parse(const QString &text)
{
    static const QRegularExpression fixed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression monday(QStringLiteral("^(\\d{1,2}) monday ([1-5])$"));
    static const QRegularExpression sun(QStringLiteral("^sun (\\d{1,3})(?: ([+-]\\d{1,3}))?$"));
    const QString t = text.trimmed();
    if (const auto m = fixed.match(t); m.hasMatch()) {
        m_kind = Kind::Fixed;
        m_month = m.captured(1).toInt();
        m_day = m.captured(2).toInt();
        // The date is checked against 2000, a leap year, so "2/29" is accepted.
        return QDate::isValid(2000, m_month, m_day);
    }
    if (const auto m = monday.match(t); m.hasMatch()) {
        m_kind = Kind::Monday;
        m_month = m.captured(1).toInt();
        m_day = m.captured(2).toInt();
        // The pattern limits the Monday count to 1–5, and a fifth Monday can fall in the next
        // month.
        return m_month >= 1 && m_month <= 12;
    }
    if (const auto m = sun.match(t); m.hasMatch()) {
        m_kind = Kind::Sun;
        m_longitude = m.captured(1).toInt();
        m_offset = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        // The pattern allows up to three digits, so longitudes 360 to 999 are refused here; the
        // offset is limited only by its three digits.
        return m_longitude < 360;
    }
    return false;
}

QDate DayRule::dateIn(int year) const
{
    switch (m_kind) {
    case Kind::Fixed:
        return QDate(year, m_month, m_day);
    case Kind::Monday: {
        const QDate first(year, m_month, 1);
        // Counts the days from the 1st to the first Monday. A month starting on Wednesday (3)
        // gives (8 − 3) % 7 = 5, so the first Monday is the 6th; a month starting on Monday gives
        // 0.
        const int toMonday = (8 - first.dayOfWeek()) % 7;
        return first.addDays(toMonday + 7 * (m_day - 1));
    }
    case Kind::Sun:
        return Astro::sunLongitudeDate(year, m_longitude).addDays(m_offset);
    }
    return {};
}

#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A date of the old (lunisolar) calendar, read from the day-flag table: the
// table marks the first day of every old month with its number and whether it
// is a leap month, so a date's old day is its distance from the nearest mark
// on or before it. The moon's age is taken to be the old day.
class LunisolarDate
{
public:
    static constexpr qint32 kFirstYear = 1995;
    static constexpr qint32 kLastYear = 2019;

    qint32 month = 0;
    qint32 day = 0;
    bool leap = false;

    // The old date of year, month, day; nullopt for a date outside
    // 1995-2019 or when neither its month up to it nor the month before holds
    // a mark. January 1995 without a mark is the eleventh month's 29th day.
    static std::optional<LunisolarDate> of(qint32 year, qint32 month, qint32 day);

    // "閏8月5日", "11月29日".
    QString text() const;

    // The six-day cycle's name of an old month and day; a leap month counts as
    // the month of the same number, a month outside 1..12 as the twelfth.
    static QString sixDayName(qint32 month, qint32 day);
    // The traditional name of the moon of an old day, empty for most days.
    static QString moonName(qint32 day);
    // The picture of the moon of an old day 1..30 ("m01" .. "m30"), empty otherwise.
    static QString moonPictureName(qint32 day);

private:
    static std::optional<LunisolarDate> fromMark(qint32 word, qint32 day);
    static std::optional<qint32> lastMark(qint32 year, qint32 month, qint32 fromDay);
};

#pragma once

#include <QByteArray>
#include <QString>

class AlmanacTable;
class HolidayTable;
class OldCalendar;

// The byte images of the calendar data files.
namespace CalendarFiles {

constexpr int kFirstYear = 1995;
constexpr int kLastYear = 2019;
constexpr int kSlotsPerYear = 12 * 31;

// Bit fields of a day-flag word.
constexpr int kMonthStartBit = 0;
constexpr int kOldMonthBit = 6;
constexpr int kLeapBit = 10;
constexpr int kWeekdayBit = 11;
constexpr int kHolidayBit = 16;
constexpr int kAlmanacBit = 21;

// "days": one day-flag word per slot (month − 1) × 31 + day − 1 of each year;
// slots of dates that do not exist hold 0.
QByteArray days(const HolidayTable &holidays, const OldCalendar &oldCalendar, const AlmanacTable &almanac);

// "almanacDB": the version, then per item its name, month and one day a year.
QByteArray almanacDB(const AlmanacTable &almanac, const QString &version);

} // namespace CalendarFiles

#include "reminders/ReminderRule.h"

#include "card/CardPage.h"
#include "card/RepeatRule.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"

namespace {

// The weekday-in-month codes: the n-th such weekday, then the weekday of
// calendar row n.
constexpr qint32 kFirstCode = 33;
constexpr qint32 kLastCode = 44;

} // namespace

ReminderRule::Verdict ReminderRule::judge(const CardPage &page, const QDate &today)
{
    Verdict verdict;
    ReminderItem item;
    item.kind = page.num(CardPage::Kind);
    if (item.kind == 0)
        item.nday = eventDays(page, today, verdict);
    const bool reminded = item.kind == 0 ? item.nday.has_value() : item.kind == 1 && page.num(CardPage::Reminder) == 1;
    // The text is made only for a page that is reminded of, or would be but
    // for its year: most are not, and a body's text is decoded from its
    // styles.
    if (!reminded && !verdict.pastCalendar)
        return verdict;
    item.text = page.text(CardPage::Heading);
    if (item.text.isEmpty())
        item.text = Globals::gStyleText(page.value(CardPage::Body).toByteArray());
    if (item.text.isEmpty())
        verdict.pastCalendar = false;
    else if (reminded)
        verdict.item = item;
    return verdict;
}

std::optional<qint32> ReminderRule::eventDays(const CardPage &page, const QDate &today, Verdict &verdict)
{
    const bool paused = page.contains(CardPage::Pause) && page.num(CardPage::Pause) != 0;
    if (page.num(CardPage::Done) != 0 || paused)
        return std::nullopt;
    const QDate date = eventDate(page, verdict);
    if (!date.isValid())
        return std::nullopt;
    const qint32 passed = qint32(date.daysTo(today));
    if (passed >= 0)
        return passed;
    const qint32 advance = page.num(CardPage::Notice);
    return -passed <= advance ? std::optional(passed) : std::nullopt;
}

QDate ReminderRule::eventDate(const CardPage &page, Verdict &verdict)
{
    qint32 year = page.num(CardPage::Year);
    qint32 month = page.num(CardPage::Month);
    qint32 day = page.num(CardPage::Day);
    // The day after the calendar is told of, not judged: its weekday codes
    // and shifts are the calendar's.
    verdict.pastCalendar = year > RepeatRule::kLastYear && month >= 1 && month <= 12;
    if (year < RepeatRule::kFirstYear || year > RepeatRule::kLastYear || month < 1 || month > 12)
        return {};
    if (day > 31) {
        const qint32 weekday = page.num(CardPage::Weekday);
        const bool coded = day >= kFirstCode && day <= kLastCode && weekday >= 0 && weekday <= 6;
        day = coded ? Globals::gDayWeekDow(year, month, day, weekday) : 0;
    }
    if (day < 1 || day > Globals::gDayCount(year, month))
        return {};
    const qint32 shift = page.num(CardPage::Shift);
    if (page.num(CardPage::Day) <= 31 && RepeatRule::shifts(page.num(CardPage::Repeat)) && shift >= 1)
        verdict.shiftStopped = !Globals::gMinusShiftDay(year, month, day, shift);
    return QDate(year, month, day);
}

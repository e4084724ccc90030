#pragma once

#include "reminders/ReminderItem.h"

#include <QDate>

#include <optional>

class CardPage;

// Whether one card page is to be reminded of on a given day: an event card
// that is due, overdue or inside its advance warning, not done and not
// paused, or a memo card marked for the reminder. A date that does not exist
// (31 April, a weekday code that names no day) or lies outside the card
// years is never due; an event dated after them is one the rule cannot
// judge, and its verdict says so. The item has no file name or place yet.
// The rule runs on worker threads and tells the user nothing: what is to be
// told comes back in its verdict.
class ReminderRule
{
public:
    struct Verdict {
        std::optional<ReminderItem> item;
        // The card's shift ran before the first day of the card years and
        // stopped there.
        bool shiftStopped = false;
        // An event card the user would be reminded of by its date (not
        // done, not paused, with a text), dated after the last card year:
        // the calendar cannot place it, so it gives no item.
        bool pastCalendar = false;
    };

    static Verdict judge(const CardPage &page, const QDate &today);

private:
    static std::optional<qint32> eventDays(const CardPage &page, const QDate &today, Verdict &verdict);
    // The day the card stands for, shift and weekday code applied; invalid
    // when there is none.
    static QDate eventDate(const CardPage &page, Verdict &verdict);
};

#pragma once

#include "reminders/ReminderItem.h"

#include <QDate>

#include <optional>

class CardPage;

// Whether one card page is to be reminded of on a given day: an event card
// that is due, overdue or inside its advance warning, not done and not
// paused, or a memo card marked for the reminder. A date that does not exist
// (31 April, a weekday code that names no day) or lies outside the card
// years is never due. The item has no file name or place yet.
class ReminderRule
{
public:
    static std::optional<ReminderItem> item(const CardPage &page, const QDate &today);

private:
    static std::optional<qint32> eventDays(const CardPage &page, const QDate &today);
    // The day the card stands for, shift and weekday code applied; invalid
    // when there is none.
    static QDate eventDate(const CardPage &page);
};

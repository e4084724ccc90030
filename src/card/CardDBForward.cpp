// Collecting the finished event cards of a save for the diary board.
#include "CardDB.h"

#include "platform/Clock.h"
#include "platform/Ui.h"
#include "card/CardHost.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"

namespace {

// Whether the date names a day the diary board has.
bool isBoardDay(qint32 y, qint32 m, qint32 d)
{
    return y >= 1995 && y <= 2020 && m >= 1 && m <= 12 && d >= 1 && d <= Globals::gDayCount(y, m);
}

} // namespace

void CardDB::SaveForward()
{
    if (Globals::gPref.value(27) == 0)
        return;
    for (const qint32 index : pageOrder()) {
        CardPage &page = pPage[index];
        if (page.num(CardPage::Kind) != 0 || page.num(CardPage::Done) != 1 || page.num(CardPage::Forward) != 0)
            continue;
        if (!SaveForward2(index))
            continue;
        m_staged << page.text(CardPage::Heading) << pPath;
        page.insert(CardPage::Forward, 2);
    }
}

bool CardDB::SaveForward2(qint32 index)
{
    const CardPage &page = pPage[index];
    Ui::PostingDate date{page.num(CardPage::Year), page.num(CardPage::Month), page.num(CardPage::Day),
                         page.num(CardPage::Weekday)};
    if (Globals::gPref.value(64) == 1) {
        const QDate today = Clock::today();
        date = {today.year(), today.month(), today.day(), 0};
    } else if (Globals::gPref.value(64) == 2) {
        const std::optional<Ui::PostingDate> chosen = Ui::get().postingDate(page.text(CardPage::Heading), date);
        if (!chosen)
            return false;
        date = *chosen;
    }
    const qint32 day = Globals::gDayWeekDow(date.year, date.month, date.day, date.weekday);
    // A date that names no day of the board (a fifth Tuesday that the month
    // lacks, a 31st kept in a shorter month) cannot be posted: the card
    // stays uncollected.
    if (!isBoardDay(date.year, date.month, day))
        return false;
    m_staged << QString::number(date.year) << QString::number(date.month) << QString::number(day);
    return true;
}

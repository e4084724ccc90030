/*
 * Installs into BoardDB a reader that loads the card document at a path into a window-less CardDB.
 * It returns each page's dating, state and heading as CardPageInfo.
 */
#include "CardBaseReader.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"

namespace CardBaseReader {

void install()
{
    BoardDB::setCardReader([](const QString &path) -> std::optional<QList<CardPageInfo>> {
        CardDB card;
        card.pPath = path;
        // Reads older formats but no resources. A document that fails to load yields nullopt
        // rather than an empty list.
        if (!card.InitAppClass(true, false))
            return std::nullopt;
        QList<CardPageInfo> pages;
        // Pages are reported in array order.
        for (const CardPage &page : card.pPage) {
            CardPageInfo info;
            info.kind = page.num(CardPage::Kind);
            info.category = page.num(CardPage::Category);
            info.year = page.num(CardPage::Year);
            info.month = page.num(CardPage::Month);
            info.day = page.num(CardPage::Day);
            info.weekday = page.num(CardPage::Weekday);
            info.done = page.num(CardPage::Done);
            info.repeat = page.num(CardPage::Repeat);
            info.shift = page.num(CardPage::Shift);
            info.heading = page.text(CardPage::Heading);
            pages.append(info);
        }
        return pages;
    });
}

} // namespace CardBaseReader

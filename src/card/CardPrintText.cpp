/*
 * Builds a card window's printable text by walking the pages in order and turning each into a head
 * line, heading and styled body. headLine adds a date for kind 0 and a reminder mark for kind 1.
 * dateText resolves weekday codes and falls back to the page list's own wording when no real date
 * results.
 */
#include "card/CardPrintText.h"

#include "card/CardListRow.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"

#include <QDate>

using namespace Globals;

QString CardPrintText::compose(const QList<CardPage> &pages)
{
    QString text;
    for (qsizetype r = 0; r < pages.size(); ++r) {
        const CardPage &page = pages.at(r);
        if (r > 0)
            text += gCR;
        const qint32 kind = page.num(CardPage::Kind);
        if (kind < 0 || kind > 2)
            continue; // its place number is used up all the same
        // For example, a third page of kind 1 with Reminder 1 gives the head line "ページ3
        // ＊リマインダに表示".
        text += headLine(page, qint32(r) + 1) + gCR + page.text(CardPage::Heading) + gCR
                + gStyleText(page.bytes(CardPage::Body)) + gCR;
    }
    return text;
}

QString CardPrintText::headLine(const CardPage &page, qint32 n)
{
    const QString place = QStringLiteral("ページ") + QString::number(n);
    switch (page.num(CardPage::Kind)) {
    case 0:
        return place + QStringLiteral("  ") + dateText(page);
    case 1:
        return page.num(CardPage::Reminder) == 1 ? place + QStringLiteral("  ＊リマインダに表示") : place;
    default:
        return place;
    }
}

QString CardPrintText::dateText(const CardPage &page)
{
    const qint32 year = page.num(CardPage::Year);
    const qint32 month = page.num(CardPage::Month);
    const qint32 code = page.num(CardPage::Day);
    // Day codes above 31 are weekday-in-month codes, turned into a day of the month by using the
    // page's Weekday value.
    const qint32 day = code > 31 ? gDayWeekDow(year, month, code, page.num(CardPage::Weekday)) : code;
    const QDate date(year, month, day);
    if (!date.isValid())
        return CardListRow::dateText(page);
    return QStringLiteral("%1-%2-%3 (%4)")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(gDowString(date.dayOfWeek() % 7));
}

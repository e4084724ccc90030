/*
 * Builds the text of page-list cells from a page, and orders rows by a column's leading number,
 * with the user's order breaking ties.
 */
#include "CardListRow.h"

#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"
#include "util/DecimalText.h"

QString CardListRow::kindName(qint32 kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("出来事");
    case 1:
        return QStringLiteral("メモ");
    case 2:
        return QStringLiteral("リンク");
    default:
        return {};
    }
}

QString CardListRow::firstLine(const CardPage &page)
{
    return Globals::gStyleText(page.bytes(CardPage::Body)).section(Globals::gCR, 0, 0);
}

QString CardListRow::dateText(const CardPage &page)
{
    // Only events (kind 0) carry a date; any other kind shows dashes.
    if (page.num(CardPage::Kind) != 0)
        return QStringLiteral("---");
    const qint32 day = page.num(CardPage::Day);
    const QString yearMonth = QStringLiteral("%1-%2-").arg(page.num(CardPage::Year))
                                  .arg(page.num(CardPage::Month), 2, 10, QLatin1Char('0'));
    // Days up to 31 are plain dates: year 2005, month 3, day 4 gives "2005-03-04"; larger values
    // are weekday-in-month codes, spelled out with their week and weekday.
    if (day <= 31)
        return yearMonth + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    return yearMonth + QStringLiteral("第") + Globals::gWeekString(day)
           + Globals::gDowString(page.num(CardPage::Weekday)) + QStringLiteral("曜");
}

qint32 CardListRow::sortValue(const QString &cell)
{
    return DecimalText::leadingNumber(cell.toUtf8());
}

bool CardListRow::lessThan(qint32 valueA, qint32 orderA, qint32 valueB, qint32 orderB)
{
    if (valueA != valueB)
        return valueA < valueB;
    return orderA < orderB;
}

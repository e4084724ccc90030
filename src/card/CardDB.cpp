/*
 * Defaults and small helpers of a card document. The constructor sizes the pages and both settings
 * lists, and InitPage, InitPref and InitPref2 reset them. wChanged mirrors the changed flag to the
 * window, and pageOrder gives the write order from the window's rows.
 */
#include "CardDB.h"

#include "card/CardHost.h"
#include "card/KeptCardPages.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"

#include <QSet>

// One empty page, 51 document settings and 21 window settings, all 0.
CardDB::CardDB()
    : pPage(1)
    , pPref(51, 0)
    , pPref2(21, 0)
{
}

CardDB::~CardDB()
{
    // Hands the page array to KeptCardPages on every destruction, including temporary copies.
    KeptCardPages::keep(pPage);
}

void CardDB::InitPage(qint32 year, qint32 month, qint32 day)
{
    CardPage page;
    const std::pair<qint32, QVariant> values[] = {
        {CardPage::Kind, 0}, {CardPage::Category, 0}, {CardPage::Created, Globals::gNowDate()},
        {CardPage::Modified, QString()}, {CardPage::Reserved5, 0}, {CardPage::Year, year},
        {CardPage::Month, month}, {CardPage::Day, day}};
    for (const auto &[key, value] : values)
        page.insert(key, value);
    // Zeroes every key from Weekday to Pause, so it relies on those keys being numbered
    // consecutively.
    for (qint32 key = CardPage::Weekday; key <= CardPage::Pause; ++key)
        page.insert(key, 0);
    page.insert(CardPage::Reminder, 0);
    page.insert(CardPage::OpenWith, QString());
    page.insert(CardPage::Link, QString());
    page.insert(CardPage::Body, QByteArray());
    page.insert(CardPage::BodyStyle, QByteArray());
    page.insert(CardPage::Heading, QString());
    const qint32 note[] = {10, 30, 220, 100, 0xFFCC00, 0xFFFF99};
    for (int i = 0; i < 6; ++i)
        page.insert(CardPage::NoteLeft + i, note[i]);
    pKmax = 0;
    page.insert(CardPage::KeywordCount, 0);
    // Only the first page is replaced, and any later pages stay.
    if (pPage.isEmpty())
        pPage.append(page);
    else
        pPage[0] = page;
}

void CardDB::InitPref()
{
    // Only settings 0 to 20 are reset, and 21 to 50 keep their values.
    for (int i = 0; i <= 20; ++i)
        pPref[i] = 0;
    pPref[1] = 1;
    pPref[2] = 1;
    pPref[3] = 1;
    pPref[16] = 0xFFCC00;
    pPref[17] = 0xFFFF99;
}

void CardDB::InitPref2()
{
    pPref2[0] = 20;
    for (int i = 1; i <= 6; ++i)
        pPref2[i] = 0;
    pPref2[20] = 0;
}

void CardDB::wChanged(bool changed)
{
    pChanged = changed;
    if (pCwin)
        pCwin->setModifiedMark(changed);
}

qint32 CardDB::wCheckVal23(const CardPage &page)
{
    // Any nonzero pause value reads as 1.
    return page.num(CardPage::Pause) != 0 ? 1 : 0;
}

QList<qint32> CardDB::pageOrder() const
{
    QList<qint32> order;
    if (!pCwin) {
        for (qint32 i = 0; i < pPage.size(); ++i)
            order.append(i);
        return order;
    }
    QSet<qint32> seen;
    // For example, rows {2, 0, 2, 7} with three pages give {2, 0}: the repeat and the out-of-range
    // index are dropped.
    for (const qint32 index : pCwin->pageRows()) {
        if (index >= 0 && index < pPage.size() && !seen.contains(index)) {
            seen.insert(index);
            order.append(index);
        }
    }
    return order;
}

bool CardDB::fail(const QString &error)
{
    // Records the error for errorString and returns false, so a caller can return its result
    // directly.
    m_error = error;
    return false;
}

void CardDB::caution(const QString &message) const
{
    // Without a window the caution has no parent.
    Globals::gCautionDlg1(pCwin ? pCwin->window() : nullptr, message);
}

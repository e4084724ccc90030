#pragma once

#include "card/CardPage.h"

#include <QList>
#include <QString>

// The plain text in which the cards of a card window are printed: one block
// per card in page-list order, blocks separated by an empty line, lines
// ending in CR. A block is a head line (place number, and an event's date or
// a memo's reminder mark), the heading and the body's text.
class CardPrintText
{
public:
    // pages: the card pages in page-list order.
    static QString compose(const QList<CardPage> &pages);
    // The head line of the card in place n (counted from 1).
    static QString headLine(const CardPage &page, qint32 n);

private:
    // "2005-03-14 (月)"; a weekday-in-month code resolved in its month, or,
    // when the month has no such day, as the page list shows it.
    static QString dateText(const CardPage &page);
};

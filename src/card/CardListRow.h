#pragma once

#include "card/CardPage.h"

#include <QString>

// The cells of a page-list row and the order of rows sorted by a column.
class CardListRow
{
public:
    // "出来事", "メモ", "リンク"; empty for any other kind.
    static QString kindName(qint32 kind);
    // The body's text up to its first line end.
    static QString firstLine(const CardPage &page);
    // An event's date ("2005-03-04", "2005-03-第二火曜"); "---" for memos and links.
    static QString dateText(const CardPage &page);
    // The value a cell sorts by: the number it begins with, 0 for none.
    static qint32 sortValue(const QString &cell);
    // A strict weak order of rows by their sort values; rows of equal value
    // keep the user's order (their order numbers).
    static bool lessThan(qint32 valueA, qint32 orderA, qint32 valueB, qint32 orderB);
};

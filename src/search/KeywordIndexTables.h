#pragma once

#include "search/KeywordIndexEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// The keyword index as it is stored: the distinct keywords in ascending
// order (exact, case-sensitive comparison: the order and the equality agree),
// for each keyword the start of its block in the pointer table, the pointer
// table itself and the document path of every index entry.
//
// A keyword's block is a count c followed by c / 2 pairs (entry number from
// 0, page position), in entry order and, within an entry, in the order of
// the page's keywords; the blocks follow one another without a gap.
class KeywordIndexTables
{
public:
    struct Page {
        QString path;
        qint32 page = 0;
        bool operator==(const Page &) const = default;
    };

    QStringList keywords;
    QList<qint32> starts;
    QList<qint32> pointers;
    QStringList paths;

    static KeywordIndexTables fromEntries(const QList<KeywordIndexEntry> &entries);

    // The position of the keyword equal to name; -1 when the index lacks it.
    qsizetype find(const QString &name) const;
    // The pages that carry keyword k, in block order.
    QList<Page> pagesOf(qsizetype k) const;
    // Whether the blocks follow one another through the whole pointer
    // table, each holding whole pairs that name existing entries: what a
    // reader needs to trust the tables. Linear in the size of the tables.
    bool isConsistent() const;

    bool operator==(const KeywordIndexTables &) const = default;
};

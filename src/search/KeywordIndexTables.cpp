#include "search/KeywordIndexTables.h"

#include <algorithm>

namespace {

// One keyword as it stands on a page: the sort keeps the entry order and
// the page's order among equal keywords, which is the order of the blocks.
struct Occurrence {
    const QString *word;
    qint32 entry;
    qint32 page;
};

} // namespace

KeywordIndexTables KeywordIndexTables::fromEntries(const QList<KeywordIndexEntry> &entries)
{
    QList<Occurrence> occurrences;
    KeywordIndexTables tables;
    tables.paths.reserve(entries.size());
    for (qsizetype e = 0; e < entries.size(); ++e) {
        tables.paths << entries.at(e).path;
        for (const QString &word : entries.at(e).keywords)
            occurrences.append({&word, qint32(e), entries.at(e).page});
    }
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const Occurrence &a, const Occurrence &b) { return *a.word < *b.word; });
    qsizetype block = -1;
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
        const Occurrence &o = occurrences.at(i);
        if (block < 0 || *o.word != tables.keywords.constLast()) {
            block = tables.pointers.size();
            tables.keywords << *o.word;
            tables.starts << qint32(block);
            tables.pointers << 0;
        }
        tables.pointers << o.entry << o.page;
        tables.pointers[block] += 2;
    }
    return tables;
}

qsizetype KeywordIndexTables::find(const QString &name) const
{
    return keywords.indexOf(name);
}

QList<KeywordIndexTables::Page> KeywordIndexTables::pagesOf(qsizetype k) const
{
    QList<Page> pages;
    if (k < 0 || k >= starts.size())
        return pages;
    const qint32 b = starts.at(k);
    const qint32 c = pointers.at(b);
    for (qint32 j = 1; j < c; j += 2)
        pages.append({paths.at(pointers.at(b + j)), pointers.at(b + j + 1)});
    return pages;
}

bool KeywordIndexTables::isConsistent() const
{
    if (starts.size() != keywords.size())
        return false;
    // The blocks follow one another as written, each where the one before
    // it ends and the last at the end of the table: no block overlaps
    // another, and each pair is checked once.
    qint64 next = 0;
    for (const qint32 b : starts) {
        if (b != next || b >= pointers.size())
            return false;
        const qint32 c = pointers.at(b);
        if (c < 0 || c % 2 != 0 || c >= pointers.size() - b)
            return false;
        for (qint32 j = 1; j < c; j += 2) {
            const qint32 entry = pointers.at(b + j);
            if (entry < 0 || entry >= paths.size() || pointers.at(b + j + 1) < 0)
                return false;
        }
        next = qint64(b) + 1 + c;
    }
    return next == pointers.size();
}

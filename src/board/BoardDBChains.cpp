// The day map's links to the chains of day records: which record of a date
// heads its chain, and how chains pass over deleted records.
#include "BoardDB.h"

#include <QHash>

namespace {

// One key per day word.
int dayKey(int row, int slot)
{
    return row * DayMap::kSlots + slot;
}

} // namespace

DayMap BoardDB::chainHeads(qint32 end) const
{
    // The live records of every date in index order, and for each record the
    // record of its own date that links to it.
    end = qMin(end, kMaxRecords + 1);
    QHash<int, QList<qint32>> byDate;
    QList<qint32> previous(qMax(end, 1), 0);
    for (qint32 k = 1; k < end; ++k) {
        const DayRecord &record = pRItem[k];
        int row, slot;
        if (record.isLive() && DayMap::locate(record.year, record.month, record.day, &row, &slot))
            byDate[dayKey(row, slot)].append(k);
    }
    for (qint32 k = 1; k < end; ++k) {
        const qint32 next = pRItem[k].next;
        if (pRItem[k].isLive() && next > 0 && next < end && next != k && previous[next] == 0
            && pRItem[next].isOn(pRItem[k].year, pRItem[k].month, pRItem[k].day))
            previous[next] = k;
    }
    DayMap heads = pCflg;
    heads.clearLinks();
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it) {
        const int row = it.key() / DayMap::kSlots;
        const int slot = it.key() % DayMap::kSlots;
        const QList<qint32> &records = it.value();
        const qint32 named = pCflg.link(row, slot);
        qint32 head = 0;
        if (records.contains(named)) {
            // The chain the day word names stays, from its first record on.
            head = named;
            for (qsizetype steps = 0; previous[head] != 0 && steps < records.size(); ++steps)
                head = previous[head];
        } else {
            // The last record of the date that no other record of it links
            // to: a record of its own, or the start of a chain.
            for (auto k = records.crbegin(); k != records.crend() && head == 0; ++k)
                if (previous[*k] == 0)
                    head = *k;
            if (head == 0)
                head = records.last();
        }
        heads.setLink(row, slot, head);
    }
    return heads;
}

QList<qint32> BoardDB::firstLiveTable(qint32 end) const
{
    // Each run of deleted records is walked once, however many links lead
    // into it, so that no damage makes this slower than a clean board.
    constexpr qint32 kUnknown = -1, kOnPath = -2;
    QList<qint32> table(qMax(end, 1), kUnknown);
    table[0] = 0;
    for (qint32 k = 1; k < end; ++k)
        if (pRItem[k].isLive())
            table[k] = k;
    QList<qint32> path;
    for (qint32 k = 1; k < end; ++k) {
        qint32 i = k;
        path.clear();
        while (i > 0 && i < end && table[i] == kUnknown) {
            table[i] = kOnPath;
            path.append(i);
            i = pRItem[i].next;
        }
        // A chain that leaves the records or runs round in a circle of
        // deleted records leads to no live one.
        const qint32 target = i > 0 && i < end && table[i] >= 0 ? table[i] : 0;
        for (qint32 walked : path)
            table[walked] = target;
    }
    return table;
}

void BoardDB::passOverDeletedRecords()
{
    const qint32 end = recordEnd();
    const QList<qint32> live = firstLiveTable(end);
    QList<std::pair<int, int>> namingDeleted;
    for (int row = 0; row < DayMap::kRows; ++row) {
        for (int slot = 0; slot < DayMap::kSlots; ++slot) {
            const qint32 link = pCflg.link(row, slot);
            if (link > 0 && link < end && !pRItem[link].isLive()) {
                namingDeleted.append({row, slot});
                pCflg.setLink(row, slot, firstLive(live, link));
            }
        }
    }
    for (qint32 k = 1; k < end; ++k)
        if (pRItem[k].isLive())
            pRItem[k].next = firstLive(live, pRItem[k].next);
    if (namingDeleted.isEmpty())
        return;
    const DayMap heads = chainHeads(end);
    for (const auto &[row, slot] : namingDeleted)
        pCflg.setLink(row, slot, heads.link(row, slot));
}

qint32 BoardDB::nextLiveOfDay(qint32 index) const
{
    const DayRecord &record = pRItem[index];
    const qint32 next = firstLive(firstLiveTable(recordEnd()), record.next);
    return next != index && next > 0 && pRItem[next].isOn(record.year, record.month, record.day) ? next : 0;
}

// The member "items": the day map and the day records, and the compaction
// that drops deleted records before they are written.
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "board/MemberStream.h"
#include "board/RecordArrays.h"
#include "platform/SharedBytes.h"
#include "util/DecimalText.h"
#include "util/Enigma.h"

#include <array>

namespace {

// A record's line begins with six numbers: next, year, month, day and the
// two colours.
constexpr size_t kNumberFields = 6;
// Up to nine digits always fit in 32 bits.
constexpr qsizetype kPlainDigits = 9;

// The bytes of the items member put together at a time when it is written
// straight into its document.
constexpr qsizetype kItemsPieceBytes = 64 * 1024;

} // namespace

bool BoardDB::readRecord(MemberStream &in, QString (*decodeTag)(const QByteArray &), DayRecord *record)
{
    // The line's fields are looked at where they lie: a board holds tens of
    // thousands of records.
    const QByteArrayView line = in.readStringView();
    std::array<QByteArrayView, 7> fields;
    std::array<qint32, kNumberFields> numbers{};
    size_t field = 0;
    qsizetype start = 0;
    // The numbers are taken up in the same pass that finds the fields; a
    // field that is not a plain short run of digits is read the long way.
    qint32 value = 0;
    bool plain = true;
    for (qsizetype i = 0; i <= line.size() && field < fields.size(); ++i) {
        const char c = i < line.size() ? line[i] : '\t';
        if (c != '\t') {
            plain = plain && c >= '0' && c <= '9' && i - start < kPlainDigits;
            if (plain)
                value = value * 10 + (c - '0');
            continue;
        }
        fields[field] = line.sliced(start, i - start);
        if (field < kNumberFields)
            numbers[field] = plain ? value : DecimalText::leadingNumber(fields[field]);
        ++field;
        start = i + 1;
        value = 0;
        plain = true;
    }
    DayRecord &r = *record;
    r = DayRecord();
    r.next = numbers[0];
    r.year = numbers[1];
    r.month = numbers[2];
    r.day = numbers[3];
    r.textColor = numbers[4];
    r.backColor = fields[5].isEmpty() ? 0xFFFFFF : numbers[5];
    if (!fields[6].isEmpty())
        r.tag = decodeTag(fields[6].toByteArray());
    r.text = SharedBytes::part(in.data(), in.binary().readBlockView());
    int row, slot;
    // A deleted record (year 0) is kept in its slot, so that the indices
    // behind it hold; any other date without a day word is damage.
    return in.ok() && (!r.isLive() || DayMap::locate(r.year, r.month, r.day, &row, &slot));
}

bool BoardDB::loadItems(MemberStream &in, QList<DayRecord> &records, DayMap &map, bool scrambled)
{
    if (!map.read(in.binary()))
        return false;
    // Each record takes at least its line's length byte and two block lengths.
    const qint32 count = in.readCount(kMaxRecords);
    if (count < 0 || qint64(count) * 9 > in.binary().bytesLeft())
        return false;
    // Read into the array of a board gone before, already touched.
    records = RecordArrays::take(count + 1);
    for (qint32 k = 1; k <= count; ++k) {
        if (!readRecord(in, [](const QByteArray &tag) { return QString::fromUtf8(tag); }, &records[k]))
            return false;
        const QByteArrayView style = in.binary().readBlockView();
        if (!in.ok())
            return false;
        if (scrambled) {
            // The texts are decoded copies here, so the member is not kept:
            // records of one style share one copy of its bytes.
            records[k].text = Enigma::nDecode(records[k].text, Enigma::kDocumentKey);
            const QByteArray &previous = records[k - 1].styleData;
            records[k].styleData = QByteArrayView(previous) == style ? previous : style.toByteArray();
        } else {
            // Like the texts, the style data stays where the member holds it.
            records[k].styleData = SharedBytes::part(in.data(), style);
        }
    }
    return true;
}

bool BoardDB::LoadContentItem(const QByteArray &member, bool scrambled)
{
    MemberStream in(member);
    QList<DayRecord> records;
    DayMap map;
    if (!loadItems(in, records, map, scrambled))
        return false;
    pCflg = map;
    pRIcnt = qint32(records.size());
    // Moved, not shared: the repairs below change records in place.
    if (pRIcnt > 1)
        pRItem = std::move(records);
    repairLoadedLinks();
    return true;
}

void BoardDB::repairLoadedLinks()
{
    // Links that name no record point nowhere: a template board's day map, or
    // a chain left by damage. They are cut so that nothing walks past the
    // records or round in a circle.
    const qint32 last = pRIcnt - 1;
    for (int row = 0; row < DayMap::kRows; ++row)
        for (int slot = 0; slot < DayMap::kSlots; ++slot)
            if (pCflg.link(row, slot) > last)
                pCflg.setLink(row, slot, 0);
    bool anyDeleted = false;
    for (qint32 k = 1; k <= last; ++k) {
        qint32 &next = pRItem[k].next;
        if (next < 0 || next > last || next == k)
            next = 0;
        anyDeleted = anyDeleted || !pRItem[k].isLive();
    }
    // One walk over every chain: a link that leads back onto the path being
    // walked closes a circle and is cut; a record already walked ends the walk.
    enum : quint8 { Unvisited, OnPath, Done };
    QList<quint8> state(last + 1, Unvisited);
    for (qint32 k = 1; k <= last; ++k) {
        qint32 i = k;
        while (state[i] == Unvisited) {
            state[i] = OnPath;
            const qint32 next = pRItem[i].next;
            if (next == 0)
                break;
            if (state[next] == OnPath) {
                pRItem[i].next = 0;
                break;
            }
            i = next;
        }
        for (i = k; i != 0 && state[i] == OnPath; i = pRItem[i].next)
            state[i] = Done;
    }
    // Without a deleted record no link can lead to one.
    if (anyDeleted)
        passOverDeletedRecords();
}

QList<qint32> BoardDB::chain(qint32 first) const
{
    // Chains hold no circle once loaded, so a walk never takes more steps
    // than there are records; the bound only guards against a broken chain.
    QList<qint32> indices;
    const qint32 end = recordEnd();
    for (qint32 i = first; i > 0 && i < end && pRItem[i].isLive() && indices.size() < end;
         i = pRItem[i].next)
        indices.append(i);
    return indices;
}

QList<qint32> BoardDB::compactionMap() const
{
    // newIndex[k] for every old record k: its rank among the live records,
    // 0 for a deleted one.
    const qint32 end = recordEnd();
    QList<qint32> newIndex(end, 0);
    qint32 w = 1;
    for (qint32 k = 1; k < end; ++k)
        if (pRItem[k].isLive())
            newIndex[k] = w++;
    return newIndex;
}

qint32 BoardDB::SaveContentItemDel()
{
    const QList<qint32> newIndex = compactionMap();
    const qint32 live = qint32(std::count_if(newIndex.begin() + 1, newIndex.end(),
                                             [](qint32 i) { return i != 0; }));
    const qint32 end = qint32(newIndex.size());
    if (live == 0 || (live == end - 1 && end == pRIcnt))
        return live;
    // The chain links move with the records: a link to a deleted record
    // passes on to the first live record behind it.
    const QList<qint32> firstLiveOf = firstLiveTable(end);
    auto liveTarget = [&](qint32 next) { return newIndex[firstLive(firstLiveOf, next)]; };
    QList<DayRecord> kept(1);
    kept.reserve(live + 1);
    for (qint32 k = 1; k < end; ++k) {
        if (newIndex[k] == 0)
            continue;
        DayRecord record = pRItem[k];
        record.next = liveTarget(record.next);
        kept.append(record);
    }
    // Each day word follows its chain to the first live record, so that every
    // record reachable from its day before stays so.
    for (int row = 0; row < DayMap::kRows; ++row)
        for (int slot = 0; slot < DayMap::kSlots; ++slot)
            pCflg.setLink(row, slot, liveTarget(pCflg.link(row, slot)));
    pRItem = kept;
    pRIcnt = live + 1;
    pCflg = chainHeads(pRIcnt);
    if (pBwin)
        pBwin->recordsRenumbered(newIndex);
    return live;
}

QByteArray BoardDB::SaveContentItem()
{
    return itemsSource().whole();
}

MemberSource BoardDB::itemsSource()
{
    const qint32 count = SaveContentItemDel();
    return MemberSource::counted([this, count](const MemberSource::Put &put) { return writeItems(count, put); });
}

bool BoardDB::writeItems(qint32 count, const MemberSource::Put &put) const
{
    const bool scramble = pPref.value(10) > 0;
    const qint32 end = recordEnd();
    // Each line is put together in one buffer kept from record to record.
    QByteArray line;
    qint32 k = 1;
    bool first = true;
    while (first || (k < end && count > 0)) {
        // A piece at a time, in a buffer the library keeps, with room for
        // twice a piece, so that a record begun short of one fits without
        // growing it.
        MemberStream out;
        BinaryStream &bin = out.binary();
        bin.reserve(2 * kItemsPieceBytes);
        if (first) {
            pCflg.write(bin);
            out.writeNumber(count);
            first = false;
        }
        for (; k < end && count > 0 && bin.data().size() < kItemsPieceBytes; ++k) {
            const DayRecord &r = pRItem[k];
            if (!r.isLive())
                continue;
            line.resize(0);
            for (qint64 field : {qint64(r.next), qint64(r.year), qint64(r.month), qint64(r.day),
                                 qint64(quint32(r.textColor)), qint64(quint32(r.backColor))})
                DecimalText::append(line, field) += '\t';
            if (!r.tag.isEmpty())
                line += r.tag.toUtf8();
            out.writeString(line);
            bin.writeBlock(scramble ? Enigma::nEncode(r.text, Enigma::kDocumentKey) : r.text);
            bin.writeBlock(r.styleData);
        }
        if (!put(bin.data()))
            return false;
    }
    return true;
}

// Storing a day's text as its day record, and the repair of the day map.
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "platform/Ui.h"
#include "shared/DebugConsoleModule.h"
#include "shared/Globals.h"
#include "util/DecimalText.h"

namespace {

const QString kInconsistent = QStringLiteral(
    "内部データに矛盾が発生しました。「操作＞ボードの修復」メニューより修復を試みて下さい。"
    "修復できない場合は、開発元までお知らせ下さい。");
const QString kTooManyRecords =
    QStringLiteral("このボードにはこれ以上記録を追加できません（65535件まで）。");

QString twoDigits(qint32 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Builds the message detail as row : slot : linked index : the date the linked record holds (year
// padded to four digits, month and day to two) / the date asked for, unpadded. An index at or past
// the array's end is reported with a default DayRecord's date. For example: "3 : 12 : 57 :
// 2014-09-05 / 2014-9-6".
void BoardDB::tellInconsistency(int row, int slot, qint32 first, qint32 y, qint32 m, qint32 d) const
{
    const DayRecord named = first < pRItem.size() ? pRItem[first] : DayRecord();
    const QString details = QStringLiteral("%1 : %2 : %3 : %4-%5-%6 / %7-%8-%9")
                                .arg(row)
                                .arg(slot)
                                .arg(first)
                                .arg(named.year, 4, 10, QLatin1Char('0'))
                                .arg(twoDigits(named.month), twoDigits(named.day))
                                .arg(y)
                                .arg(m)
                                .arg(d);
    Ui::get().messageBox(kInconsistent + Globals::gCR + details);
}

// Every successful edit ends here: the board is marked changed, pChanged2 is cleared and an open
// window redraws its calendar.
void BoardDB::finishEdit()
{
    wChanged(true);
    pChanged2 = false;
    if (pBwin)
        pBwin->drawCalendar();
}

// pRIcnt is the next free index, since index 0 holds no record. With pRIcnt 5, the array grows to
// 6 elements, the day's link becomes 5, the record lands at 5 and pRIcnt becomes 6. A count
// outside 1 to kMaxRecords is refused before anything changes.
bool BoardDB::appendRecord(int row, int slot, const DayRecord &record)
{
    if (pRIcnt < 1 || pRIcnt > kMaxRecords) {
        Ui::get().messageBox(kTooManyRecords);
        return false;
    }
    pRItem.resize(pRIcnt + 1);
    pCflg.setLink(row, slot, pRIcnt);
    pRItem[pRIcnt] = record;
    ++pRIcnt;
    return true;
}

// Returns true only when the board changed. A date of 0/0/0, or one for which DayMap::locate finds
// no row and slot, is refused.
bool BoardDB::AddRDB2(qint32 year, qint32 month, qint32 day, const QByteArray &text,
                      const QByteArray &style, const QString &alignments, const QString &tag)
{
    int row, slot;
    if ((year == 0 && month == 0 && day == 0) || !DayMap::locate(year, month, day, &row, &slot))
        return false;
    const qint32 first = pCflg.link(row, slot);
    // Emptiness is judged on the plain text, so text that carries only styling counts as empty.
    const bool empty = plainText(text).isEmpty();
    if (first == 0) {
        // A day with no record gets one for empty text only when AddRDB2tag allows it.
        if (empty && !AddRDB2tag(year, month, day, tag))
            return false;
        DayRecord record;
        record.year = year;
        record.month = month;
        record.day = day;
        record.text = text;
        record.styleData = style;
        record.alignments = alignments;
        record.tag = tag;
        if (!appendRecord(row, slot, record))
            return false;
        finishEdit();
        return true;
    }
    // A link that runs past the records, or names a record of another date, means the map and the
    // records disagree: the user is told and nothing changes.
    if (first >= recordEnd() || !pRItem[first].isOn(year, month, day)) {
        tellInconsistency(row, slot, first, year, month, day);
        return false;
    }
    DayRecord &record = pRItem[first];
    if (empty && tag.isEmpty()) {
        // The records behind it in the day's chain stay reachable: the day
        // now starts with the next live one of them.
        pCflg.setLink(row, slot, nextLiveOfDay(first));
        // Year 0 marks the record deleted. It keeps its slot until SaveContentItemDel drops it
        // while saving.
        record.year = 0;
        finishEdit();
        return true;
    }
    // All three checks run before any field is written, because they compare against the record as
    // it stands. Only a change of text or tag counts, so new style data or alignments with the
    // same text and tag leave the record untouched and return false.
    const bool textChanged = AddRDB2txsy(first, text, style);
    const bool tagChanged = tag != record.tag;
    const bool alignChanged = AddRDB2aln(first, alignments);
    if (!textChanged && !tagChanged && !alignChanged)
        return false;
    if (textChanged) {
        record.text = text;
        record.styleData = style;
    }
    if (tagChanged)
        record.tag = tag;
    if (alignChanged)
        record.alignments = alignments;
    finishEdit();
    return true;
}

// Decides whether empty text may still create a record. This requires a window in view mode 4, and
// then either a non-empty tag or a tag already held by the day's first record.
bool BoardDB::AddRDB2tag(qint32 year, qint32 month, qint32 day, const QString &tag) const
{
    if (!pBwin || pBwin->viewMode() != 4)
        return false;
    if (!tag.isEmpty())
        return true;
    int row, slot;
    if (!DayMap::locate(year, month, day, &row, &slot))
        return false;
    const qint32 first = pCflg.link(row, slot);
    return first > 0 && first < recordEnd() && !pRItem[first].tag.isEmpty();
}

// Only the text bytes are compared; the style argument plays no part.
bool BoardDB::AddRDB2txsy(qint32 index, const QByteArray &text, const QByteArray &) const
{
    return pRItem[index].text != text;
}

bool BoardDB::AddRDB2aln(qint32, const QString &) const
{
    // A change of the paragraph alignments alone is no change of the record.
    return false;
}

// A record stored this way always starts with the board's initial style pStyleInit and no
// alignments; whether it was stored is not reported.
void BoardDB::AddRDBwzd(qint32 year, qint32 month, qint32 day, const QByteArray &text, const QString &tag)
{
    AddRDB2(year, month, day, text, pStyleInit, QString(), tag);
}

void BoardDB::RepaireBoard()
{
    // Editors are committed first, so text still open in the window reaches the records before the
    // map is compared.
    if (pBwin)
        pBwin->commitEditors();
    // Each date names the first record of its chain, so that no record of a
    // chain the day reached before is hidden by the repair.
    const DayMap rebuilt = chainHeads(qint32(pRItem.size()));
    const qint32 upperBound = qint32(pRItem.size()) - 1;
    // Bit 1 means the rebuilt day map differs; bit 2 means pRIcnt does not match the array's size.
    // For example, a differing map with 10 elements and pRIcnt 8 gives 3: the map is replaced,
    // pRIcnt becomes 10 and the message shows (3).
    const int result = (rebuilt == pCflg ? 0 : 1) + (pRIcnt - 1 != upperBound ? 2 : 0);
    if (result == 0) {
        caution(QStringLiteral("修復の必要はありませんでした。"));
        return;
    }
    if (result & 1)
        pCflg = rebuilt;
    if (result & 2)
        pRIcnt = upperBound + 1;
    caution(QStringLiteral("ボードを修復しました。保存して下さい。　(%1)").arg(result));
    wChanged(true);
}

// Lists pRIcnt, then each record's index, date, the tag's leading number and the first line of its
// plain text, then the links of row 19, slots 248 to 278. Each line is also traced.
QStringList BoardDB::xDumpItem() const
{
    QStringList lines{QStringLiteral("xDm pRIcnt=%1").arg(pRIcnt)};
    for (qint32 i = 1; i < recordEnd(); ++i) {
        const DayRecord &r = pRItem[i];
        lines << QStringLiteral("xDm item(%1)=%2/%3/%4/%5/%6")
                     .arg(i)
                     .arg(r.year)
                     .arg(r.month)
                     .arg(r.day)
                     .arg(DecimalText::leadingNumber(r.tag.toUtf8()))
                     .arg(plainText(r.text).section(Globals::gCR, 0, 0));
    }
    for (int d = 1; d <= 31; ++d)
        lines << QStringLiteral("xDm pnt 2014/9/%1=%2").arg(d).arg(pCflg.link(19, 247 + d));
    for (const QString &line : lines)
        DebugConsoleModule::TRACE(line);
    return lines;
}

// The record list of a board window: set-up, refill, the selected row and
// the current date, and what a change of the selection does.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/RecordListRows.h"
#include "board/window/RecordListItem.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "shared/StyledText.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Globals;

namespace {

constexpr int kIndexColumn = RecordListItem::kIndexColumn;
constexpr int kDateLength = 10; // "2005-03-15"

qint32 recordOf(const QTreeWidgetItem *row)
{
    return row ? row->text(kIndexColumn).toInt() : 0;
}

qint32 itemOf(const QTreeWidgetItem *row)
{
    return row ? row->data(kIndexColumn, Qt::UserRole).toInt() : 0;
}

} // namespace

void BoardWin::l1_InitListBox()
{
    ItemList->setHeaderLabels({QStringLiteral("年-月-日 (曜)"), QStringLiteral("内容")});
    ItemList->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    const QStringList widths = pBrd->pPrefS2.value(1).split(QLatin1Char(','));
    for (int column = 0; column < ItemList->columnCount(); ++column) {
        const int width = widths.value(column).toInt();
        if (column >= kIndexColumn || (width == 0 && column != 1 && !widths.value(column).isEmpty()))
            ItemList->setColumnHidden(column, true);
        else if (width > 0)
            ItemList->setColumnWidth(column, width);
        else if (column == 0)
            ItemList->setColumnWidth(0, 140);
    }
    ItemList->header()->setStretchLastSection(true);
    const int direction = pBrd->pPref2.value(8) == 0 ? 1 : pBrd->pPref2.value(8);
    pBrd->pPref2[8] = direction;
    // Turning sorting on sorts by the header's indicator: set first, the
    // rows of a long diary are sorted once, not twice.
    ItemList->header()->setSortIndicator(qBound(0, pBrd->pPref2.value(7), 1),
                                         direction < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    ItemList->setSortingEnabled(true);
}

QString BoardWin::l1_SetListItemSep() const
{
    return RecordListRows::itemSeparator(*pBrd);
}

void BoardWin::l1_SetListItem()
{
    if (!pBrd)
        return;
    if (isCardBase()) {
        l2_InitList();
        return;
    }
    // A list out of sight is filled when it is shown or read: a long diary's
    // rows cost time and memory that the calendar view never needs.
    if (!recordListShown()) {
        m_listStale = true;
        return;
    }
    fillRecordList();
    if (pMode == BoardLayout::kList)
        ItemList_Change();
}

bool BoardWin::recordListShown() const
{
    return pMode == BoardLayout::kList || pMode == BoardLayout::kThreePane;
}

void BoardWin::ensureRecordList()
{
    if (m_listStale && pBrd && !isCardBase())
        fillRecordList();
}

void BoardWin::fillRecordList()
{
    m_listStale = false;
    // The selection follows its record, wherever the refill puts its row;
    // the record's day is already shown, so nothing moves.
    const qint32 record = recordOf(ItemList->currentItem());
    const qint32 item = itemOf(ItemList->currentItem());
    const QSignalBlocker blocker(ItemList);
    ItemList->clear();
    if (ItemList->sortColumn() < 0)
        ItemList->sortByColumn(0, Qt::AscendingOrder);
    // The rows make their texts when they are shown: a long diary's list
    // costs its thousands of rows, not their texts.
    const auto division = std::make_shared<const RecordListRows::Division>(RecordListRows::division(*pBrd));
    QList<QTreeWidgetItem *> rows;
    QTreeWidgetItem *again = nullptr;
    for (const RecordListRows::Row &r : RecordListRows::rows(*pBrd)) {
        auto *row = new RecordListItem(r, division);
        rows << row;
        if (r.record == record && (!again || r.item == item))
            again = row;
    }
    // Rows added to a sorted list go in one by one, each to its place; added
    // unsorted, they go in at once and are sorted once, to the same order.
    const bool sorted = ItemList->isSortingEnabled();
    ItemList->setSortingEnabled(false);
    ItemList->addTopLevelItems(rows);
    ItemList->setSortingEnabled(sorted);
    ItemList->setCurrentItem(again);
    if (!again)
        ItemList->clearSelection();
}

void BoardWin::recordsRenumbered(const QList<qint32> &newIndex)
{
    // The rows keep their records: each takes its record's new index, and a
    // row of a record that is gone goes with it. Nothing is shown afresh.
    const QSignalBlocker blocker(ItemList);
    for (int i = ItemList->topLevelItemCount() - 1; i >= 0; --i) {
        auto *row = dynamic_cast<RecordListItem *>(ItemList->topLevelItem(i));
        if (!row)
            continue;
        const qint32 renumbered = newIndex.value(row->record(), 0);
        if (renumbered > 0)
            row->setRecord(renumbered);
        else
            delete row;
    }
}

void BoardWin::refillListGuarded()
{
    const bool guard = pER2;
    pER2 = true;
    l1_SetListItem();
    pER2 = guard;
}

bool BoardWin::l1_SetListDay()
{
    // A refill keeps the selected record's row, or no row when it is gone.
    if (ItemList->currentItem())
        ensureRecordList();
    const qint32 index = recordOf(ItemList->currentItem());
    if (index <= 0 || index >= pBrd->pRItem.size())
        return false;
    const DayRecord &record = pBrd->pRItem.at(index);
    setCurrentDate(record.year, record.month, record.day);
    return true;
}

void BoardWin::l1_SetListSelect()
{
    ensureRecordList();
    const QString date = dateText(pYYt, pMMt, pDDt).left(kDateLength);
    QTreeWidgetItem *chosen = nullptr;
    for (int i = 0; i < ItemList->topLevelItemCount() && !chosen; ++i) {
        if (ItemList->topLevelItem(i)->text(0).startsWith(date))
            chosen = ItemList->topLevelItem(i);
    }
    const bool guard = pER2;
    pER2 = true;
    ItemList->setCurrentItem(chosen);
    if (!chosen)
        ItemList->clearSelection();
    pER2 = guard;
}

void BoardWin::ItemList_Change()
{
    const QTreeWidgetItem *row = ItemList->currentItem();
    if (isCardBase()) {
        const qint32 kind = row ? row->text(3).toInt() : 0;
        const qint32 card = -kind;
        EditField2->setPlainText(kind < 0 && card < pBrd->pPItem.size() ? pBrd->pPItem.at(card).text : QString());
        return;
    }
    const qint32 index = recordOf(row);
    const bool known = index > 0 && index < pBrd->pRItem.size();
    if (pMode == BoardLayout::kList) {
        EditField2->setPlainText(
            known ? gStyleText(pBrd->pRItem.at(index).text).replace(gCR, QStringLiteral("\n")) : QString());
        return;
    }
    if (pMode != BoardLayout::kThreePane || pER2 || !known)
        return;
    const DayRecord record = pBrd->pRItem.at(index);
    i_ShowItemAll(record.year, record.month, record.day);
    pYYm = pYYt;
    pMMm = pMMt;
    c_InitCalCurrent();
}

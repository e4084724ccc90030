// The page list: one row per card page, selection with its commit, new and
// deleted pages, sorting the view and reordering the rows.
#include "card/window/CardWin.h"

#include "platform/WalkProgress.h"
#include "card/CardDB.h"
#include "card/CardListRow.h"
#include "controls/TextAreaJP2Undo.h"
#include "platform/Ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Column 4 holds the page's index in pPage and column 5 its order number, the user's order of the
// rows. Columns 1 to 3 hold the heading, first line and date.
constexpr int kKindColumn = 0;
constexpr int kPageColumn = 4;
constexpr int kOrderColumn = 5;
// Side of the square at the list's top right whose press restores the user's order.
constexpr int kCornerSize = 16;

// A row sorts by the number its cell in the sorted column begins with; rows
// of equal value keep the user's order, so that every sort is a strict order.
class PageRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override
    {
        // An item outside a tree compares by the order column.
        const int column = treeWidget() ? treeWidget()->sortColumn() : kOrderColumn;
        return CardListRow::lessThan(CardListRow::sortValue(text(column)), text(kOrderColumn).toInt(),
                                     CardListRow::sortValue(other.text(column)), other.text(kOrderColumn).toInt());
    }
};

} // namespace

qint32 CardWin::pageOfRow(qint32 row) const
{
    // Negative or out-of-range rows give no item, hence -1.
    const QTreeWidgetItem *item = row >= 0 ? PageList->topLevelItem(row) : nullptr;
    return item ? item->text(kPageColumn).toInt() : -1;
}

qint32 CardWin::rowOfPage(qint32 page) const
{
    for (int row = 0; row < PageList->topLevelItemCount(); ++row) {
        if (pageOfRow(row) == page)
            return row;
    }
    return -1;
}

qint32 CardWin::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = PageList->selectedItems();
    return selected.isEmpty() ? -1 : PageList->indexOfTopLevelItem(selected.first());
}

void CardWin::selectRow(qint32 row)
{
    QTreeWidgetItem *item = row >= 0 ? PageList->topLevelItem(row) : nullptr;
    if (item) {
        PageList->setCurrentItem(item);
        item->setSelected(true);
    } else {
        PageList->clearSelection();
    }
}

// ------------------------------------------------------------------ selection

void CardWin::PageList_Change()
{
    // pEblLB is set while the code itself changes the list, so those changes do not move the
    // editor.
    if (pEblLB)
        return;
    PageMove(selectedRow());
}

void CardWin::commitShown(bool ask)
{
    // pCrtIdx of -1 means no page is shown, so there is nothing to commit.
    if (pCrtIdx < 0)
        return;
    EditFieldMove();
    SetDictionaryChg(pCrtIdx, ask);
}

void CardWin::PageMove(qint32 row)
{
    // The shown page is committed before pCrtIdx changes, so edits land on the page they were made
    // on. Row -1 shows panel 1 with the buttons off.
    commitShown(true);
    if (row < 0) {
        SetBtnStat(false);
        showPanel(1);
        pCrtIdx = -1;
    } else {
        SetBtnStat(true);
        showPanel(0);
        const qint32 page = pageOfRow(row);
        SetControl(page);
        pCrtIdx = page;
    }
    ResetListItem();
}

// ------------------------------------------------------------------ rows

void CardWin::SetListItemCom(qint32 row, qint32 page)
{
    QTreeWidgetItem *item = PageList->topLevelItem(row);
    // Rows without an item, or with a page index outside pPage, are left as they are.
    if (!item || page < 0 || page >= pCrd->pPage.size())
        return;
    const CardPage &p = pCrd->pPage.at(page);
    item->setText(1, p.text(CardPage::Heading));
    item->setText(2, CardListRow::firstLine(p));
    item->setText(3, CardListRow::dateText(p));
}

void CardWin::SetListItemRef(qint32 row)
{
    QTreeWidgetItem *item = PageList->topLevelItem(row);
    const qint32 page = pageOfRow(row);
    if (!item || page < 0 || page >= pCrd->pPage.size())
        return;
    item->setText(kKindColumn, CardListRow::kindName(pCrd->pPage.at(page).num(CardPage::Kind)));
    SetListItemCom(row, page);
}

void CardWin::ResetListItem()
{
    WalkProgress walk(this, WalkProgress::Cancel::NotOffered);
    for (int row = 0; row < PageList->topLevelItemCount(); ++row) {
        SetListItemRef(row);
        walk.step();
    }
}

QTreeWidgetItem *CardWin::newRow(qint32 page)
{
    // Page and order numbers both start as the page index. Dropping onto a row is turned off, so
    // an internal move can only place rows between rows.
    auto *item = new PageRow(PageList);
    item->setText(kKindColumn, CardListRow::kindName(pCrd->pPage.at(page).num(CardPage::Kind)));
    item->setText(kPageColumn, QString::number(page));
    item->setText(kOrderColumn, QString::number(page));
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    return item;
}

void CardWin::SetListItemNew(qint32 page)
{
    QTreeWidgetItem *item = newRow(page);
    SetListItemCom(PageList->indexOfTopLevelItem(item), page);
    // Selecting under the guard keeps PageList_Change from moving the editor. The previous value
    // is restored, so an outer guard survives.
    const bool guard = pEblLB;
    pEblLB = true;
    selectRow(PageList->indexOfTopLevelItem(item));
    pEblLB = guard;
}

void CardWin::PageNew()
{
    const qint32 row = selectedRow();
    // The selected page is committed first, and its row is refreshed only when SetDictionaryChg
    // reports true.
    if (row >= 0) {
        pCrtIdx = pageOfRow(row);
        EditFieldMove();
        if (SetDictionaryChg(pCrtIdx, true))
            SetListItemCom(row, pCrtIdx);
    }
    showPanel(0);
    pCrd->pPage.append(CardPage());
    const qint32 page = qint32(pCrd->pPage.size()) - 1;
    NewControl();
    SetDictionary(page);
    SetListItemNew(page);
    // pCrtIdx is read back from the selected new row, and the editor's values are kept in m_shown
    // as they stand.
    pCrtIdx = pageOfRow(selectedRow());
    m_shown = editorValues();
    pCrd->wChanged(true);
}

void CardWin::DeleteItem()
{
    QTreeWidgetItem *item = PageList->selectedItems().value(0);
    if (!item)
        return;
    pEblLB = true;
    // Deleting under the guard keeps the selection change from firing PageList_Change early. The
    // explicit call afterwards finds no selection and moves to row -1.
    delete item;
    PageList->clearSelection();
    pEblLB = false;
    pCrd->wChanged(true);
    // The page stays in the document, shown nowhere and not saved.
    PageList_Change();
}

bool CardWin::PageList_KeyDown(int key)
{
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    // The last row is never deleted. Returning false in every case lets the key reach the list as
    // well.
    if (PageList->topLevelItemCount() <= 1)
        Ui::get().messageBox(QStringLiteral("最後の１アイテムは削除できません。"));
    else
        DeleteItem();
    return false;
}

// ------------------------------------------------------------------ order

void CardWin::PageList_HeaderPressed(int column)
{
    // Sorting is a view: the rows keep their order numbers, the document its order.
    PageList->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Clicking the sorted column while it is ascending flips it to descending; any other click
    // sorts ascending. So repeated clicks on one column go ascending, descending, ascending.
    QHeaderView *header = PageList->header();
    const Qt::SortOrder order = header->isSortIndicatorShown() && header->sortIndicatorSection() == column
                                        && header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    header->setSortIndicator(column, order);
    PageList->sortItems(column, order);
    header->setSortIndicatorShown(true);
}

bool CardWin::PageList_MouseDown(int x, int y)
{
    // Only a press within 16 pixels of the right edge and in the top 16 pixels counts. Returning
    // false lets the press go on to the list.
    if (x < PageList->width() - kCornerSize || y < 0 || y > kCornerSize)
        return false;
    restoreUserOrder();
    return false;
}

void CardWin::restoreUserOrder()
{
    PageList->header()->setSortIndicator(kOrderColumn, Qt::AscendingOrder);
    PageList->sortItems(kOrderColumn, Qt::AscendingOrder);
    PageList->header()->setSortIndicatorShown(false);
    // Dragging is allowed again only in the user's order, where row positions and order numbers
    // agree.
    PageList->setDragDropMode(QAbstractItemView::InternalMove);
}

QList<qint32> CardWin::pageRows()
{
    // The user's order, whatever column the view is sorted by.
    QList<std::pair<qint32, qint32>> rows;
    for (int row = 0; row < PageList->topLevelItemCount(); ++row)
        rows.append({PageList->topLevelItem(row)->text(kOrderColumn).toInt(), pageOfRow(row)});
    // The sort is stable, so equal order numbers keep their row order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<qint32> pages;
    for (const auto &[order, page] : rows)
        pages.append(page);
    return pages;
}

void CardWin::PageList_DragReorderRows()
{
    {
        WalkProgress walk(this, WalkProgress::Cancel::NotOffered);
        // Each row's order number becomes its position, which holds because dragging is only on in
        // the user's order. The block ends the progress before the editor may move.
        for (int row = 0; row < PageList->topLevelItemCount(); ++row) {
            PageList->topLevelItem(row)->setText(kOrderColumn, QString::number(row));
            walk.step();
        }
    }
    pCrd->wChanged(true);
    // The moved row is the selected one: the editor follows it.
    if (pageOfRow(selectedRow()) != pCrtIdx)
        PageMove(selectedRow());
}

// The holiday list editor of the board preferences sheet: building a rule
// from the four menus, naming it, deleting and moving rows.
#include "board/window/BoardWinPref.h"

#include "board/HolidayRule.h"
#include "controls/ByteLimitValidator.h"
#include "controls/TextFieldJP2.h"
#include "dialogs/KeyNewName.h"
#include "shared/GlobalsCaution.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

// Run this once, after buildHolidays2Tab has put the first kMonthEndIndex + 1 day entries in
// PopupMenu4. The separator then takes index kMonthEndIndex + 1, and the entries appended after it
// start at kMonthEndIndex + 2. So each combo index equals the entry's index in dayEntries(), which
// is the index HolidayRule::fromMenus receives. A second call would append the separator and the
// entries again.
void BoardWinPref::InitPopupDay()
{
    PopupMenu4->insertSeparator(PopupMenu4->count());
    PopupMenu4->addItems(HolidayRule::dayEntries().mid(HolidayRule::kMonthEndIndex + 2));
}

// Reads the list in its shown order, one row per top-level item. Column 2 is the hidden rule code,
// so it comes back even though it is never shown.
QList<BoardDB::HolidayRow> BoardWinPref::holidayRows() const
{
    QList<BoardDB::HolidayRow> rows;
    for (int i = 0; i < ListBox1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListBox1->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

// The rebuilt list has no selection, so the row buttons are updated here to match it.
void BoardWinPref::setHolidayRows(const QList<BoardDB::HolidayRow> &rows)
{
    ListBox1->clear();
    for (const BoardDB::HolidayRow &row : rows)
        new QTreeWidgetItem(ListBox1, {row[0], row[1], row[2]});
    ListBox1_Change();
}

void BoardWinPref::ListBox1_Change()
{
    const bool selected = !ListBox1->selectedItems().isEmpty();
    for (QPushButton *rowButton : {PushButton2, PushButton3, PushButton4})
        rowButton->setEnabled(selected);
}

// The weekday menu is enabled only for day choices after the separator, that is, indices above
// kMonthEndIndex.
void BoardWinPref::PopupMenu4_Change()
{
    PopupMenu1->setEnabled(PopupMenu4->currentIndex() > HolidayRule::kMonthEndIndex);
}

void BoardWinPref::AddHoliday()
{
    // Bits 20-28 of a day word name the rule's row, so the list ends there.
    if (ListBox1->topLevelItemCount() >= BoardDB::kMaxHolidayRows) {
        Globals::gCautionDlg1(this, QStringLiteral("休日リストには%1件までしか登録できません。"
                                                   "不要な項目を削除してから追加して下さい。")
                                        .arg(BoardDB::kMaxHolidayRows));
        return;
    }
    // The name is suggested from the sign radio, up to 255 bytes, and preselected so typing
    // replaces it.
    KeyNewName dialog(this);
    dialog.StaticText1->setText(QStringLiteral("名称を入力して下さい。"));
    dialog.EditField1->setValidator(new ByteLimitValidator(255, dialog.EditField1));
    dialog.EditField1->setText(RadioButtonH->isChecked() ? QStringLiteral("個別休日") : QStringLiteral("平日"));
    dialog.EditField1->selectAll();
    dialog.exec();
    // Nothing is added when the name dialog is cancelled.
    if (dialog.pReturn)
        AddHoliday2(dialog.EditField1->text());
}

// Adds no count check of its own; the limit is kept by AddHoliday. The new row goes to the end of
// the list, unselected.
void BoardWinPref::AddHoliday2(const QString &name)
{
    const HolidayRule rule = HolidayRule::fromMenus(PopupMenu2->currentIndex(), PopupMenu3->currentIndex(),
                                                    PopupMenu4->currentIndex(), PopupMenu1->currentIndex(),
                                                    RadioButtonH->isChecked());
    new QTreeWidgetItem(ListBox1, {BoardPrefs::fitStored(name), rule.displayText(), rule.code()});
}

void BoardWinPref::HolidayDelete()
{
    // With single selection, the first selected item is the only one.
    const QList<QTreeWidgetItem *> selected = ListBox1->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
    ListBox1_Change();
}

void BoardWinPref::HolidayUp()
{
    swapWithSelected(-1);
}

void BoardWinPref::HolidayDown()
{
    swapWithSelected(1);
}

// Example with 3 rows: the selected row 2 with offset +1 gives target 3, which is out of range, so
// nothing moves. Row 1 with offset -1 is taken out and put back at index 0. Taking the item out
// drops its selection, so it is selected and made current again, and the row buttons stay enabled.
void BoardWinPref::swapWithSelected(int offset)
{
    const QList<QTreeWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = ListBox1->indexOfTopLevelItem(selected.first());
    const int target = row + offset;
    if (target < 0 || target >= ListBox1->topLevelItemCount())
        return;
    QTreeWidgetItem *item = ListBox1->takeTopLevelItem(row);
    ListBox1->insertTopLevelItem(target, item);
    ListBox1->clearSelection();
    item->setSelected(true);
    ListBox1->setCurrentItem(item);
}

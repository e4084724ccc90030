/*
 * Builds the fixed-size dialog by hand and keeps the rows as top-level items of a two-column tree
 * whose second column is hidden, so dragging moves both cells together. Deleting goes through an
 * event filter on the list; rewriting goes through a double click that opens the editor and
 * through rowEdited, which checks the result. pKmax is recounted after each change of the row
 * count. Escape and close are disabled, so only the two buttons end the dialog.
 */
#include "dialogs/DataEditDlg.h"

#include "platform/Ui.h"
#include "search/KeywordText.h"
#include "shared/GlobalsCaution.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QFont sized(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// The window flags give a title bar with no window buttons.
DataEditDlg::DataEditDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DataEditDlg"));
    setWindowTitle(QStringLiteral("編集"));
    setModal(true);
    setFixedSize(280, 200);
    setFont(sized(font(), 12));

    FolderList = new QTreeWidget(this);
    FolderList->setObjectName(QStringLiteral("FolderList"));
    FolderList->setGeometry(5, 5, 160, 188);
    FolderList->setColumnCount(2);
    FolderList->setHeaderHidden(true);
    FolderList->setColumnHidden(1, true);
    FolderList->setRootIsDecorated(false);
    FolderList->setSelectionMode(QAbstractItemView::SingleSelection);
    FolderList->setDragDropMode(QAbstractItemView::InternalMove);
    // No edit trigger of the view opens an editor, so rewriting starts only from
    // FolderList_DoubleClick.
    FolderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FolderList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FolderList->header()->setSectionResizeMode(QHeaderView::Stretch);
    FolderList->installEventFilter(this);

    Cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(182, 120, 80, 20);
    // Not auto-default, so Return always goes to Save.
    Cancel->setAutoDefault(false);
    Save = new QPushButton(QStringLiteral("保存"), this);
    Save->setObjectName(QStringLiteral("Save"));
    Save->setGeometry(187, 160, 70, 20);
    Save->setDefault(true);
    StaticText1 = new QLabel(QStringLiteral("削除：Deleteキー\n\n入替：行をドラッグ\n\n書換：ダブルクリック"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(172, 10, 106, 79);
    StaticText1->setFont(sized(font(), 10));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(Save, &QPushButton::clicked, this, &DataEditDlg::Save_Action);
    connect(Cancel, &QPushButton::clicked, this, &DataEditDlg::Cancel_Action);
    connect(FolderList, &QTreeWidget::itemDoubleClicked, this, &DataEditDlg::FolderList_DoubleClick);
    connect(FolderList, &QTreeWidget::itemChanged, this, &DataEditDlg::rowEdited);
}

void DataEditDlg::addRow(const QString &name, const QString &data)
{
    auto *item = new QTreeWidgetItem(FolderList, {name, data});
    // Rows cannot take drops, so a dragged row lands between rows and the list stays flat.
    item->setFlags((item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    pKmax = FolderList->topLevelItemCount();
}

QString DataEditDlg::cell(int row, int column) const
{
    const QTreeWidgetItem *item = FolderList->topLevelItem(row);
    return item ? item->text(column) : QString();
}

void DataEditDlg::Save_Action()
{
    pCng = true;
    // Recounted here so pKmax matches the rows the caller reads back.
    pKmax = FolderList->topLevelItemCount();
    done(Accepted);
}

void DataEditDlg::Cancel_Action()
{
    done(Rejected);
}

void DataEditDlg::DeleteItem()
{
    QTreeWidgetItem *selected = FolderList->currentItem();
    // Only a current item that is also selected is deleted; s is -1 otherwise.
    const int s = selected && selected->isSelected() ? FolderList->indexOfTopLevelItem(selected) : -1;
    if (s < 0)
        return;
    delete FolderList->takeTopLevelItem(s);
    pKmax = FolderList->topLevelItemCount();
    // For example, deleting row 2 of 3 leaves 2 rows and selects row 1, the new last; deleting the
    // only row asks for row -1 and gets no item.
    if (QTreeWidgetItem *next = FolderList->topLevelItem(qMin(s, pKmax - 1))) {
        FolderList->setCurrentItem(next);
        next->setSelected(true);
    }
}

void DataEditDlg::FolderList_DoubleClick()
{
    QTreeWidgetItem *item = FolderList->currentItem();
    // Only keyword mode (pMode 0) rewrites rows.
    if (pMode != 0 || !item)
        return;
    m_before = item->text(0);
    m_editing = item;
    FolderList->editItem(item, 0);
}

void DataEditDlg::rowEdited(QTreeWidgetItem *item, int column)
{
    // Only a rewrite the user started is checked: adding rows and moving
    // them change items too.
    if (item != m_editing || column != 0)
        return;
    // Cleared first: the setText below fires itemChanged again, which then returns at once.
    m_editing = nullptr;
    const int row = FolderList->indexOfTopLevelItem(item);
    QStringList names;
    for (int i = 0; i < FolderList->topLevelItemCount(); ++i)
        names << cell(i, 0);
    QString text = KeywordText::clean(item->text(0));
    // names holds every row, the edited one included at row.
    switch (KeywordText::checkRename(names, row, text)) {
    case KeywordText::Check::Empty:
        Globals::gCautionDlg1(this, QStringLiteral("キーワードが空なので、書き換えられません。"));
        // An empty keyword is refused, and the row gets back its text from before the double
        // click.
        text = m_before;
        break;
    case KeywordText::Check::Duplicate:
        // Any answer but Ui::Main restores the earlier text.
        if (Globals::gCautionDlg(this, 2, {}, QStringLiteral("キャンセル"), QStringLiteral("変更"),
                                 QStringLiteral("同じキーワードがすでにあります。このまま書き換えますか？"))
            != Ui::Main)
            text = m_before;
        break;
    case KeywordText::Check::Ok:
        break;
    }
    item->setText(0, text);
}

void DataEditDlg::keyPressEvent(QKeyEvent *event)
{
    // Return saves; Escape is not bound to "キャンセル".
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool DataEditDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Keys typed while a row is rewritten go to its editor, not here.
    if (watched == FolderList && event->type() == QEvent::KeyPress) {
        // The Mac's delete key is Backspace here; the key labelled Delete
        // removes a row too.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            DeleteItem();
    }
    // The base filter returns false, so the list still handles the key.
    return QDialog::eventFilter(watched, event);
}

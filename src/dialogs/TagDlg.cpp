/*
 * Builds a fixed-size modal list of tags for the user to pick from. fill() loads the rows, the two
 * buttons record in pReturn which one closed the dialog, and choice() turns that flag and the
 * selection into a row number or kCancelled.
 */
#include "dialogs/TagDlg.h"

#include "shared/Globals.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QFont systemFont()
{
    // Every control gets its own copy of this 12-pixel "System" font.
    QFont font(QStringLiteral("System"));
    font.setPixelSize(12);
    return font;
}

} // namespace

TagDlg::TagDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TagDlg"));
    setWindowTitle(QStringLiteral("タグ設定"));
    setFixedSize(260, 220);
    setModal(true);
    StaticText1 = new QLabel(QStringLiteral("多目的タグ"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(systemFont());
    StaticText1->setGeometry(10, 8, 240, 20);
    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(systemFont());
    ListBox1->setGeometry(10, 32, 240, 138);
    ListBox1->setColumnCount(2);
    // Column 0 holds the tag's text but stays hidden; only column 1, with its word or picture, is
    // shown.
    ListBox1->setColumnHidden(0, true);
    ListBox1->setHeaderHidden(true);
    ListBox1->setRootIsDecorated(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Picture tags are drawn at 32 by 32 in the visible column.
    ListBox1->setIconSize(QSize(32, 32));
    PushButton1 = new QPushButton(QStringLiteral("キャンセル"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setFont(systemFont());
    PushButton1->setGeometry(70, 182, 86, 26);
    PushButton2 = new QPushButton(QStringLiteral("実行"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setFont(systemFont());
    PushButton2->setGeometry(164, 182, 86, 26);
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] {
        pReturn = false;
        reject();
    });
    connect(PushButton2, &QPushButton::clicked, this, [this] {
        pReturn = true;
        accept();
    });
}

void TagDlg::fill(const QList<Globals::Tag> &tags)
{
    ListBox1->clear();
    for (const Globals::Tag &tag : tags) {
        auto *row = new QTreeWidgetItem(ListBox1);
        row->setText(0, tag.text);
        // A word tag shows its word where a picture tag shows its picture.
        row->setText(1, tag.text);
        if (tag.text.isEmpty() && !tag.pict.isNull())
            row->setIcon(1, QIcon(QPixmap::fromImage(tag.pict)));
    }
    // The delete row comes after every tag, so its index equals the number of tags: with three
    // tags it is row 3.
    auto *remove = new QTreeWidgetItem(ListBox1);
    remove->setText(1, QStringLiteral("＜削除＞"));
    // Nothing is preselected, so pressing 実行 without clicking a row makes choice() return -1.
    ListBox1->setCurrentItem(nullptr);
    ListBox1->clearSelection();
}

qint32 TagDlg::choice() const
{
    if (!pReturn)
        return kCancelled;
    const QList<QTreeWidgetItem *> selected = ListBox1->selectedItems();
    // Rows are top-level items in fill() order, so the index maps straight back to the tags list.
    return selected.isEmpty() ? -1 : ListBox1->indexOfTopLevelItem(selected.first());
}

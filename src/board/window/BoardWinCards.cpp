// The card-base window's record list of card documents and cards, its
// in-cell card list, and card pick-up.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/RecordListRows.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/CalendarCanvas.h"
#include "platform/WalkProgress.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Globals;

namespace {

// Hidden columns: the path, then a number (a folder's pCItem index, or a card's pPItem index
// negated), then the card's page.
constexpr int kPathColumn = 2;
constexpr int kNumberColumn = 3;
constexpr int kPageColumn = 4;
constexpr int kPathRole = Qt::UserRole;
constexpr int kPageRole = Qt::UserRole + 1;
// An off-screen frame used to park the in-cell card list.
constexpr QRect kHiddenFrame(-500, -500, 1, 1);

QString cardDateText(const CardItem &card)
{
    // A day above 31 is not a calendar day: the card is shown as a week of the month, using
    // gWeekString(day), with its weekday from gDowString(dow).
    if (card.day <= 31)
        return RecordListRows::dateText(card.year, card.month, card.day);
    return QStringLiteral("%1-%2-第%3%4曜")
        .arg(card.year)
        .arg(card.month, 2, 10, QLatin1Char('0'))
        .arg(gWeekString(card.day), gDowString(card.dow));
}

// Opens a card document at a page; a document that is no longer where the
// card-base window found it is reported.
void openCardAt(QWidget *window, const QString &path, qint32 page)
{
    // The file is checked before the openCard callback is used; when that callback is unset,
    // nothing opens.
    if (!QFileInfo::exists(path)) {
        gCautionDlg1(window, QStringLiteral("カード書類「%1」が見つかりません。").arg(QFileInfo(path).fileName()));
        return;
    }
    if (BoardWin::openCard)
        BoardWin::openCard(path, page);
}

} // namespace

// ---------------------------------------------------------- record list

void BoardWin::l2_InitListBox()
{
    ItemList->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("年-月-日 (曜)")});
    ItemList->setRootIsDecorated(true);
    ItemList->setSortingEnabled(false);
    // Widths come from pPrefS2[1] as a comma list; "120,90" gives 120 and 90 pixels. A zero or
    // missing entry keeps the default width, and the columns from the path on stay hidden.
    const QStringList widths = pBrd->pPrefS2.value(1).split(QLatin1Char(','));
    for (int column = 0; column < ItemList->columnCount(); ++column) {
        const int width = widths.value(column).toInt();
        ItemList->setColumnHidden(column, column >= kPathColumn);
        if (column < kPathColumn && width > 0)
            ItemList->setColumnWidth(column, width);
    }
    ItemList->header()->setStretchLastSection(true);
}

void BoardWin::l2_InitList()
{
    // Blocking signals keeps clearing and filling the tree from firing item handlers.
    const QSignalBlocker blocker(ItemList);
    ItemList->clear();
    // A cancel keeps the folder rows added so far.
    WalkProgress walk(this);
    // Entry 0 of pCItem is skipped, and the loop stops at whichever is smaller, pCIcnt or the
    // list's size.
    for (qint32 n = 1; n < pBrd->pCIcnt && n < pBrd->pCItem.size(); ++n) {
        const CardFileEntry &entry = pBrd->pCItem.at(n);
        auto *row = new QTreeWidgetItem(ItemList);
        row->setText(0, entry.name);
        row->setText(kPathColumn, entry.path);
        row->setText(kNumberColumn, QString::number(n));
        // Folders show an expand arrow before they have children, because l2_ExpRow builds the
        // children only on expansion.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (walk.step())
            break;
    }
    EditField2->clear();
}

void BoardWin::l2_ExpRow(qint32 row)
{
    QTreeWidgetItem *folder = ItemList->topLevelItem(row);
    const qint32 n = folder ? folder->text(kNumberColumn).toInt() : 0;
    if (n <= 0 || n >= pBrd->pCItem.size())
        return;
    // Expanding again builds the card rows afresh from the present cards.
    qDeleteAll(folder->takeChildren());
    // A folder's cards are pPItem[page, page + pmax). For page 10 and pmax 3, that gives cards 10
    // to 12, whose rows carry -10, -11 and -12.
    const qint32 first = pBrd->pCItem.at(n).page;
    const qint32 end = first + pBrd->pCItem.at(n).pmax;
    // A cancel keeps the card rows added so far.
    WalkProgress walk(this);
    for (qint32 j = first; j < end && j < pBrd->pPItem.size(); ++j) {
        const CardItem &card = pBrd->pPItem.at(j);
        auto *cardRow = new QTreeWidgetItem(folder);
        cardRow->setText(0, card.text);
        cardRow->setText(1, cardDateText(card));
        cardRow->setText(kPathColumn, folder->text(kPathColumn));
        cardRow->setText(kNumberColumn, QString::number(-j));
        cardRow->setText(kPageColumn, QString::number(card.page));
        if (walk.step())
            break;
    }
}

void BoardWin::ItemList_DoubleClick()
{
    const QTreeWidgetItem *row = ItemList->currentItem();
    if (!isCardBase() || !row)
        return;
    // A folder row (positive number) opens its document at page 0; a card row opens at its stored
    // page.
    const qint32 page = row->text(kNumberColumn).toInt() > 0 ? 0 : row->text(kPageColumn).toInt();
    openCardAt(this, row->text(kPathColumn), page);
}

// ---------------------------------------------------------- in-cell card list

void BoardWin::c_SelectCard(qint32 x, qint32 y)
{
    const qint32 col = m_grid->ccc_GetColPos(x);
    const qint32 row = m_grid->ccc_GetRowPos(y);
    qint32 year = 0, month = 0, day = 0;
    // The cell index runs row by row over seven columns, so row 1, col 2 is cell 9, which the grid
    // turns into a date.
    m_grid->cc_ConvRowCol(row * 7 + col, year, month, day);
    ListBox1->clear();
    fillCardList(year, month, day);
    // The day row is never shown alone; a cancelled walk shows the cards
    // listed so far.
    if (ListBox1->count() <= 1) {
        ListBox1->clear();
        c_SelectCardOut();
        return;
    }
    // The list covers the cell, 16 pixels wider. On a 700×600 canvas, col 2 row 1 gives an offset
    // of (200, 100) and a size of 116×100.
    const double w = Canvas1->width() / 7.0;
    const double h = Canvas1->height() / 6.0;
    ListBox1->setGeometry(Canvas1->x() + int(col * w), Canvas1->y() + int(row * h), int(w + 16), int(h));
    // With no row selected, a double-click lands only on a row chosen afterwards; row 0, the day
    // label, is ignored there.
    ListBox1->setCurrentRow(-1);
    ListBox1->show();
    ListBox1->raise();
}

void BoardWin::fillCardList(qint32 year, qint32 month, qint32 day)
{
    ListBox1->addItem(QString::number(day));
    const qint32 category = m_grid->pSCItem;
    const bool showFinished = pBrd->pPref.value(8) != 0;
    WalkProgress walk(this, m_walk);
    pBrd->walkDayCards(year, month, day, this, [&](const CardItem &card) {
        // Category 0 shows every card; any other value matches catgy + 2, so 3 picks cards of
        // catgy 1. Finished cards are listed only when pPref[8] is nonzero.
        const bool passes = category == 0 || category == card.catgy + 2;
        if (passes && (card.finFlg == 0 || showFinished)) {
            auto *row = new QListWidgetItem(card.text, ListBox1);
            // A card whose document index is beyond pCItem is stored with an empty path, which
            // openCardAt reports as not found.
            row->setData(kPathRole, card.card < pBrd->pCItem.size() ? pBrd->pCItem.at(card.card).path : QString());
            row->setData(kPageRole, card.page);
        }
        // Returning true keeps the walk going through all of the day's cards.
        return true;
    });
}

void BoardWin::c_SelectCardOut()
{
    ListBox1->setGeometry(kHiddenFrame);
    ListBox1->hide();
}

void BoardWin::ListBox1_DoubleClick()
{
    const int row = ListBox1->currentRow();
    // Row 0 is the day label and -1 means no selection; neither opens anything.
    if (row <= 0)
        return;
    const QListWidgetItem *card = ListBox1->item(row);
    openCardAt(this, card->data(kPathRole).toString(), card->data(kPageRole).toInt());
}

// ---------------------------------------------------------- card pick-up

void BoardWin::c_PicupCard2(const QString &entry)
{
    // Without an open card-base window there are no gathered cards to pick.
    if (!gBstat || !gBwin || !gBwin->pBrd)
        return;
    const BoardDB &cards = *gBwin->pBrd;
    // The entry has the form "name:page" with a 1-based page, so "Notes:3" opens page 2.
    const QString name = entry.section(QLatin1Char(':'), 0, 0);
    const qint32 page = entry.section(QLatin1Char(':'), 1, 1).toInt() - 1;
    // The card opens after the walk, so that its window or a message never
    // meets the walk's progress; a cancelled walk opens nothing.
    QString path;
    {
        WalkProgress walk(this, m_walk);
        // The cards walked are the present day's cards in the global card-base window's board, not
        // necessarily this window's board.
        cards.walkDayCards(pYYt, pMMt, pDDt, this, [&](const CardItem &card) {
            if (card.card > 0 && card.card < cards.pCItem.size() && cards.pCItem.at(card.card).name == name)
                path = cards.pCItem.at(card.card).path;
            // The walk stops at the first card whose document name matches; entry 0 of pCItem is
            // never matched.
            return path.isEmpty();
        });
    }
    if (!path.isEmpty())
        openCardAt(this, path, page);
}

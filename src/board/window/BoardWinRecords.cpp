// The board window's record list, day memo, calendar navigation, diary
// wizard and printing.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/window/CalendarCanvas.h"
#include "controls/TextAreaJP2Undo.h"
#include "dialogs/DaysWizard.h"
#include "print/CalendarImage.h"
#include "print/PrintWin.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"
#include "shared/GlobalsWindow.h"
#include "shared/StyledText.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Globals;

namespace {

constexpr int kIndexColumn = 2;

QString weekdayOf(qint32 year, qint32 month, qint32 day)
{
    return gDowString(QDate(year, month, day).dayOfWeek() % 7);
}

} // namespace

QString BoardWin::dateText(qint32 year, qint32 month, qint32 day) const
{
    return QStringLiteral("%1-%2-%3 (%4)")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(weekdayOf(year, month, day));
}

// ---------------------------------------------------------- record list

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
    ItemList->setSortingEnabled(true);
    const int direction = pBrd->pPref2.value(8) == 0 ? 1 : pBrd->pPref2.value(8);
    pBrd->pPref2[8] = direction;
    ItemList->sortByColumn(qBound(0, pBrd->pPref2.value(7), 1),
                           direction < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void BoardWin::l1_SetListItem()
{
    if (!pBrd || pWinStat != QLatin1String("Record"))
        return;
    const QSignalBlocker blocker(ItemList);
    ItemList->clear();
    QList<QTreeWidgetItem *> rows;
    for (qint32 i = 1; i < pBrd->pRIcnt && i < pBrd->pRItem.size(); ++i) {
        const DayRecord &record = pBrd->pRItem.at(i);
        if (!record.isLive())
            continue;
        const QString text = gStyleSet(record.text).text();
        auto *row = new QTreeWidgetItem;
        row->setText(0, dateText(record.year, record.month, record.day));
        row->setTextAlignment(0, Qt::AlignCenter);
        row->setText(1, QString(text).replace(gCR, QStringLiteral(" ")));
        row->setData(1, Qt::UserRole, QString(text).replace(gCR, QStringLiteral("\n")));
        row->setText(kIndexColumn, QString::number(i));
        rows << row;
    }
    ItemList->addTopLevelItems(rows);
}

bool BoardWin::l1_SetListDay()
{
    const QTreeWidgetItem *row = ItemList->currentItem();
    if (!row)
        return false;
    const DayRecord &record = pBrd->pRItem.at(row->text(kIndexColumn).toInt());
    setCurrentDate(record.year, record.month, record.day);
    return true;
}

void BoardWin::l1_SetListSelect()
{
    const QString date = dateText(pYYt, pMMt, pDDt);
    for (int i = 0; i < ItemList->topLevelItemCount(); ++i) {
        if (ItemList->topLevelItem(i)->text(0) == date) {
            ItemList->setCurrentItem(ItemList->topLevelItem(i));
            return;
        }
    }
}

// ---------------------------------------------------------- day memo

void BoardWin::i_ShowItemAll(qint32 year, qint32 month, qint32 day)
{
    if (year > 0 && pMemoYY > 0) {
        pBrd->AddRDB(pMemoYY, pMemoMM, pMemoDD, *TextArea5->document(), pMemoTag);
        if (pBrd->pChanged)
            l1_SetListItem();
    }
    if (year == 0) {
        year = pYYt;
        month = pMMt;
        day = pDDt;
    }
    pMemoYY = year;
    pMemoMM = month;
    pMemoDD = day;
    i_ShowItem();
}

void BoardWin::i_ShowItem()
{
    if (pMode != BoardLayout::kThreePane || pMemoYY == 0)
        return;
    int row, slot;
    const qint32 first = DayMap::locate(pMemoYY, pMemoMM, pMemoDD, &row, &slot) ? pBrd->pCflg.link(row, slot) : 0;
    const QSignalBlocker blocker(TextArea5);
    if (first > 0 && first < pBrd->pRItem.size()) {
        gStyleSet(pBrd->pRItem.at(first).text).toDocument(*TextArea5->document());
        pMemoTag = pBrd->pRItem.at(first).tag;
    } else {
        TextArea5->clear();
        pMemoTag.clear();
    }
    TextArea5->UndoInit();
    StaticText1->setText(QStringLiteral("%1年%2月%3日 (%4)")
                             .arg(pMemoYY)
                             .arg(pMemoMM)
                             .arg(pMemoDD)
                             .arg(weekdayOf(pMemoYY, pMemoMM, pMemoDD)));
}

// ---------------------------------------------------------- diary wizard

void BoardWin::a_GenDiaryWizard()
{
    if (!pDw)
        pDw = new DaysWizard(this);
    pDw->StaticText4->setText(QStringLiteral("%1年%2月%3日の「今日の出来事」").arg(pYYt).arg(pMMt).arg(pDDt));
    pDw->setWindowModality(Qt::WindowModal);
    pDw->exec();
    if (pDw && pDw->pRflg) {
        if (pMode == BoardLayout::kThreePane) {
            // The summary, edits included, in the board's own text style.
            defaultStyled(pDw->WizText2->toPlainText().replace(QLatin1Char('\n'), gCR))
                .toDocument(*TextArea5->document());
            pMemoYY = pYYt;
            pMemoMM = pMMt;
            pMemoDD = pDDt;
            pBrd->AddRDB(pYYt, pMMt, pDDt, *TextArea5->document(), QString());
            if (pBrd->pChanged) {
                const bool guard = pER2;
                pER2 = true;
                l1_SetListItem();
                pER2 = guard;
                c_DrawCal();
            }
        } else {
            pBrd->AddRDB(pYYt, pMMt, pDDt, *pDw->WizText2->document(), QString());
        }
    }
    delete pDw;
}

// ---------------------------------------------------------- printing

QString BoardWin::printedRecords() const
{
    QString text;
    // The list's rows in their order; deleted records are skipped and the
    // weekday is the date's own.
    for (int i = 0; i < ItemList->topLevelItemCount(); ++i) {
        const qint32 index = ItemList->topLevelItem(i)->text(kIndexColumn).toInt();
        if (index <= 0 || index >= pBrd->pRItem.size() || index >= pBrd->pRIcnt)
            continue;
        const DayRecord &record = pBrd->pRItem.at(index);
        if (!record.isLive())
            continue;
        text += dateText(record.year, record.month, record.day) + gCR + gStyleSet(record.text).text() + gCR + gCR;
    }
    return text;
}

void BoardWin::a_PrintBDB()
{
    PrintWin printer(this);
    printer.EditField3->setPlainText(printedRecords().replace(gCR, QStringLiteral("\n")));
    printer.PrintText(windowTitle(), gPgSet);
}

void BoardWin::a_PrintBDBimg()
{
    CalendarImage calendar;
    calendar.header = Canvas2->grab().toImage();
    calendar.ruler = Canvas3->grab().toImage();
    calendar.grid = Canvas1->grab().toImage();
    calendar.headerBack = gClrItoC(pBrd->pPref.value(33));
    PrintWin printer(this);
    printer.PrintImage(windowTitle(), calendar);
}

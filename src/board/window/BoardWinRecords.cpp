// The board window's record list, day memo, calendar navigation, diary
// wizard and printing.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/RecordListRows.h"
#include "board/window/CalendarCanvas.h"
#include "controls/TextAreaJP2Undo.h"
#include "dialogs/DaysWizard.h"
#include "print/PrintWin.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"
#include "shared/StyledText.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Globals;

namespace {

constexpr int kIndexColumn = 2;

} // namespace

QString BoardWin::dateText(qint32 year, qint32 month, qint32 day) const
{
    return RecordListRows::dateText(year, month, day);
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
        // An editor open on the day would write its older text over the
        // summary when it closes: the in-cell editor is closed first, and the
        // record edit window shows the summary once it is stored.
        c_SetSchEditOut();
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
        refreshEditWin(pYYt, pMMt, pDDt);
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
        text += dateText(record.year, record.month, record.day) + gCR + gStyleText(record.text) + gCR + gCR;
    }
    return text;
}

void BoardWin::a_PrintBDB()
{
    // A list out of sight may lag behind edits made in the calendar: it is
    // printed as the board stands.
    if (!recordListShown())
        m_listStale = true;
    ensureRecordList();
    PrintWin printer(this);
    printer.EditField3->setPlainText(printedRecords().replace(gCR, QStringLiteral("\n")));
    printer.PrintText(documentTitle(), gPgSet);
}

void BoardWin::a_PrintBDBimg()
{
    PrintWin printer(this);
    printer.calendarOf = [this] {
        return CalendarPage(*grid(), Canvas1->size(), Canvas2->height(), Canvas3->width());
    };
    printer.PrintImage(documentTitle());
}

// The board window's side of the record edit window.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/RecordEditWin.h"
#include "controls/TextAreaJP2Undo.h"

#include <QTextDocument>

// Binds the one shared record edit window to this board's current day and keeps the two in step.
// Before the window is reloaded, any text it holds goes back to the board it was loaded for:
// another board through PushContent, or this board through storeEditorText. The window's pOwner
// and pYY/pMM/pDD record which board and day its text belongs to, and pREwin records that this
// board has it open. refreshEditWin, calendarField and toolTarget check all of these before they
// touch the window's field, and otherwise fall back to the cell editor.
void BoardWin::a_GenEditWin()
{
    c_SetSchEditOut();
    // A window still holding another board's day gives that board its text
    // first, so that no text lands in a board it was not loaded for.
    if (RecordEditWin *open = RecordEditWin::existing(); open && open->pOwner != this) {
        open->EditFieldMove();
        open->PushContent();
    }
    a_InitEditField1(true, true);
    RecordEditWin &window = RecordEditWin::instance();
    TextAreaJP2Undo *field = window.fieldInUse();
    // When this board already owns the window, its field holds the day in window.pYY/pMM/pDD. That
    // text is saved here, before those fields are overwritten with the new day below.
    if (pREwin && window.pOwner == this) {
        a_EditWinMove();
        storeEditorText(window.pYY, window.pMM, window.pDD, *window.EditField1[1]->document());
    }
    window.setWindowTitle(QStringLiteral("%1:%2/%3/%4").arg(documentTitle()).arg(pYYt).arg(pMMt).arg(pDDt));
    window.pNo = pNo;
    window.pYY = pYYt;
    window.pMM = pMMt;
    window.pDD = pDDt;
    window.pStyle = pBrd->pPref.value(48);
    window.pOwner = this;
    field->Brdwin = this;
    loadRecord(field, pYYt, pMMt, pDDt, pBrd->pPref.value(48) != 0);
    // Undo never reaches back into the text of an earlier load.
    field->UndoInit();
    window.show();
    window.raise();
    // pREwin is what a_ResetEditWin, refreshEditWin, calendarField and toolTarget test to learn
    // that this board has the window.
    pREwin = true;
}

void BoardWin::a_ResetEditWin()
{
    if (pREwin)
        a_GenEditWin();
}

void BoardWin::a_SetSchWinText(qint32 year, qint32 month, qint32 day, const QTextDocument &area)
{
    storeEditorText(year, month, day, area);
    pREwin = false;
}

// Reloads only a window that is open for this board on exactly this day. For example, a change to
// 2010/3/5 reloads a window showing 2010/3/5 but leaves one showing 2010/3/6 as it is.
void BoardWin::refreshEditWin(qint32 year, qint32 month, qint32 day)
{
    RecordEditWin *window = RecordEditWin::existing();
    if (!pREwin || !window || window->pOwner != this || window->pYY != year || window->pMM != month
        || window->pDD != day)
        return;
    TextAreaJP2Undo *field = window->fieldInUse();
    loadRecord(field, year, month, day, pBrd->pPref.value(48) != 0);
    field->UndoInit();
}

void BoardWin::a_EditWinMove()
{
    RecordEditWin::instance().EditFieldMove();
}

QTextEdit *BoardWin::calendarField() const
{
    RecordEditWin *window = RecordEditWin::existing();
    if (pREwin && window && window->pOwner == this)
        return window->fieldInUse();
    return cellEditor();
}

// Returns an empty target except on a record board in the calendar or three-pane layout. styled
// holds only when the preference equals exactly 1, not just when it is nonzero.
ToolTarget BoardWin::toolTarget()
{
    ToolTarget target;
    if (pWinStat != QLatin1String("Record") || !pBrd)
        return target;
    target.styled = pBrd->pPref.value(48) == 1;
    target.markChanged = [this] { pBrd->wChanged(true); };
    if (pMode == BoardLayout::kCalendar) {
        target.place = ToolTarget::Place::Calendar;
        if (RecordEditWin *window = RecordEditWin::existing(); pREwin && window && window->pOwner == this)
            target.areas << window->fieldInUse();
        target.undoArea = cellEditor();
        target.colourDayRecord = [this](const QColor &color) { m_grid->c_SetTextColor(color); };
    } else if (pMode == BoardLayout::kThreePane) {
        target.place = ToolTarget::Place::DayMemo;
        target.undoArea = TextArea5;
    } else {
        return {};
    }
    // The undo field always ends up in areas as well; in calendar it comes after the edit window's
    // field.
    target.areas << target.undoArea;
    return target;
}

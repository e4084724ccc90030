// Calendar clicks and the in-cell editor laid over a day cell.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/CalendarCanvas.h"
#include "board/window/RecordEditWin.h"
#include "controls/TextAreaJP2Undo.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "shared/GlobalsWindow.h"
#include "shared/StyledText.h"

#include <QCursor>
#include <QMenu>
#include <QTextDocument>

using namespace Globals;

namespace {

// Parked editors keep their x and width but sit 50 pixels above the window, 22 pixels high.
constexpr int kParkedTop = -50;
constexpr int kParkedHeight = 22;
constexpr QRect kClosedFrame(-500, -500, 1, 1);

} // namespace

// ---------------------------------------------------------- clicks

void BoardWin::c_ClickCal(qint32 x, qint32 y, bool contextual)
{
    if (!m_grid)
        return;
    // The double-click test compares against the previous click kept in the grid, so it must run
    // before pX and pY are overwritten.
    const bool doubleClick = gDblClick(m_grid->pX, m_grid->pY, x, y);
    m_grid->pX = x;
    m_grid->pY = y;
    const qint32 col = m_grid->ccc_GetColPos(x);
    const qint32 row = m_grid->ccc_GetRowPos(y);
    qint32 y0 = 0, m0 = 0, d0 = 0;
    m_grid->cc_ConvRowCol(row * 7 + col, y0, m0, d0);
    // Cells dated before DayMap::kFirstYear take no click.
    if (y0 < DayMap::kFirstYear)
        return;
    const bool board = pWinStat == QLatin1String("Record");
    // The three-pane view first stores the memo of the day being left; the other layouts only move
    // the date. The global date follows in either case.
    if (pMode == BoardLayout::kThreePane)
        i_ShowItemAll(y0, m0, d0);
    else
        setCurrentDate(y0, m0, d0);
    gYYt = y0;
    gMMt = m0;
    gDDt = d0;
    if (contextual) {
        ContextualMenu1->clear();
        // In a board window, the menu offers the edit window (outside three-pane) and the wizard.
        // The background colour item appears only for a day that has a record.
        if (board) {
            if (pMode != BoardLayout::kThreePane)
                ContextualMenu1->addAction(QStringLiteral("編集ウィンドウ表示"));
            ContextualMenu1->addAction(QStringLiteral("記録ウィザード..."));
            if (c_ClickCalRec(y0, m0, d0))
                ContextualMenu1->addAction(QStringLiteral("背景色設定..."));
            ContextualMenu1->addSeparator();
        }
        ContextualMenu1->addAction(QStringLiteral("新規カード"));
        ContextualMenu1->popup(QCursor::pos());
        return;
    }
    if (board) {
        // In a board window outside three-pane, a double-click opens the in-cell editor; a single
        // click closes it and resets the edit window. A card base instead opens or hides its card
        // list.
        if (pMode != BoardLayout::kThreePane) {
            if (doubleClick) {
                c_SetSchEdit(x, y);
            } else {
                c_SetSchEditOut();
                a_ResetEditWin();
            }
        }
    } else {
        if (doubleClick)
            c_SelectCard(x, y);
        else
            c_SelectCardOut();
    }
    m_grid->c_DrawDDtRect(col, row);
    Canvas1->update();
    if (board && pMode == BoardLayout::kThreePane)
        l1_SetListSelect();
    // The almanac follows the click only in a card base, with gPref[14] at 1 and gDstat set.
    if (!board && gPref.value(14) == 1 && gDstat)
        refreshAlmanac();
}

bool BoardWin::c_ClickCalRec(qint32 year, qint32 month, qint32 day) const
{
    return firstRecord(year, month, day) > 0;
}

qint32 BoardWin::firstRecord(qint32 year, qint32 month, qint32 day) const
{
    int row, slot;
    // A date that DayMap cannot place, or a missing board, yields 0. Otherwise the link at the
    // day's row and slot is an index into pRItem.
    if (!pBrd || !DayMap::locate(year, month, day, &row, &slot))
        return 0;
    return pBrd->pCflg.link(row, slot);
}

// ---------------------------------------------------------- record text

QFont BoardWin::recordFont() const
{
    QFont font(pBrd->pPrefS.value(1));
    // Pixel size comes from pPref[47], held at least 1; the family comes from pPrefS[1].
    font.setPixelSize(qMax(1, pBrd->pPref.value(47)));
    return font;
}

void BoardWin::loadRecord(QTextEdit *editor, qint32 year, qint32 month, qint32 day, bool styled) const
{
    editor->setFont(recordFont());
    editor->document()->clear();
    editor->document()->setDefaultFont(recordFont());
    const qint32 first = firstRecord(year, month, day);
    // An out-of-range record index shows an empty editor. Styled loading keeps the record's
    // styles; plain loading strips them and turns gCR into newlines.
    if (first <= 0 || first >= pBrd->pRItem.size()) {
        editor->clear();
    } else if (styled) {
        gStyleSet(pBrd->pRItem.at(first).text).toDocument(*editor->document());
    } else {
        editor->setPlainText(gStyleText(pBrd->pRItem.at(first).text).replace(gCR, QStringLiteral("\n")));
    }
    // The cursor goes to the start so the editor opens at the record's top.
    QTextCursor start = editor->textCursor();
    start.setPosition(0);
    editor->setTextCursor(start);
}

QString BoardWin::editorTag(qint32 year, qint32 month, qint32 day, const QTextDocument &area) const
{
    // An editor shows no tag: it keeps the record's own, and an emptied text
    // deletes the record whatever its tag.
    const qint32 first = firstRecord(year, month, day);
    if (area.isEmpty() || first <= 0 || first >= pBrd->pRItem.size())
        return QString();
    return pBrd->pRItem.at(first).tag;
}

void BoardWin::storeEditorText(qint32 year, qint32 month, qint32 day, const QTextDocument &area)
{
    // A board of plain text shows its records in the editors without their
    // styles: a text left as it was keeps the record, styles and all, and
    // leaves the board unchanged.
    const qint32 first = firstRecord(year, month, day);
    // The skip applies only to plain-text boards (pPref[48] at 0); styled boards always store.
    if (pBrd->pPref.value(48) == 0 && first > 0 && first < pBrd->pRItem.size()
        && gStyleText(gStyleGet(area)) == gStyleText(pBrd->pRItem.at(first).text))
        return;
    pBrd->AddRDB(year, month, day, area, editorTag(year, month, day, area));
}

// ---------------------------------------------------------- in-cell editor

QRect BoardWin::cellEditorFrame(qint32 col, qint32 row) const
{
    // The cell's grid lines for the canvas's present size; the editor reaches
    // 17 pixels into the next column.
    const double w = Canvas1->width() / 7.0;
    const double h = Canvas1->height() / 6.0;
    // On a 700×600 canvas, col 2 row 1 gives an offset of (200, 100) and a size of 117×101.
    return QRect(Canvas1->x() + int(col * w), Canvas1->y() + int(row * h), int(w) + 17, int(h) + 1);
}

bool BoardWin::cellEditorOpen() const
{
    return pEF1Focus;
}

void BoardWin::a_InitEditField1(bool inCell, bool recordWindow)
{
    // In-cell parking moves every EditField1 editor off-screen. The record window's layout gets 1
    // for a styled board and 0 for a plain one.
    if (inCell) {
        for (TextAreaJP2Undo *editor : EditField1)
            editor->setGeometry(editor->x(), kParkedTop, editor->width(), kParkedHeight);
    }
    if (recordWindow)
        RecordEditWin::instance().layOut(pBrd->pPref.value(48) != 0 ? 1 : 0);
}

void BoardWin::a_EditFieldMove()
{
    // A styled board edits EditField1[1] directly, so there is nothing to copy.
    if (pBrd->pPref.value(48) == 1)
        return;
    // The plain editor's text is stored through the styled one.
    RecordEditWin::copyPlain(*EditField1[0], *EditField1[1]);
}

void BoardWin::storeCellEditor()
{
    // Text still being composed belongs to the day the editor holds.
    cellEditor()->Vek_DiscardTextEntry();
    a_EditFieldMove();
    // pMemoYY stays 0 while no day is held, and then nothing is stored.
    if (pMemoYY > 0)
        storeEditorText(pMemoYY, pMemoMM, pMemoDD, *EditField1[1]->document());
}

void BoardWin::c_SetSchEdit(qint32 x, qint32 y)
{
    if (pMode == BoardLayout::kThreePane || !m_grid)
        return;
    // The editor's previous day is stored before pMemo takes the new cell's date; reversing the
    // order would file that text under the new day.
    if (cellEditorOpen())
        storeCellEditor();
    a_InitEditField1(true, false);
    const qint32 col = m_grid->ccc_GetColPos(x);
    const qint32 row = m_grid->ccc_GetRowPos(y);
    m_grid->cc_ConvRowCol(row * 7 + col, pMemoYY, pMemoMM, pMemoDD);
    TextAreaJP2Undo *editor = cellEditor();
    loadRecord(editor, pMemoYY, pMemoMM, pMemoDD, pBrd->pPref.value(48) != 0);
    editor->setGeometry(cellEditorFrame(col, row));
    editor->show();
    editor->raise();
    editor->setFocus();
    pEF1Focus = true;
    // The undo history starts from the loaded text, so undo cannot step back into the previous
    // day's record.
    editor->Brdwin = this;
    editor->UndoInit();
}

void BoardWin::c_SetSchEditOut()
{
    if (!pBrd || pMode == BoardLayout::kThreePane || !cellEditorOpen())
        return;
    storeCellEditor();
    TextAreaJP2Undo *editor = cellEditor();
    editor->setGeometry(kClosedFrame);
    editor->hide();
    // Clearing the day makes a later storeCellEditor skip storing.
    pMemoYY = pMemoMM = pMemoDD = 0;
    pEF1Focus = false;
}

void BoardWin::c_ResizeEditWin()
{
    // Only an open editor follows its cell: a closed one stays out of sight.
    if (!m_grid || !cellEditorOpen() || m_grid->pCol < 0 || m_grid->pRow < 0)
        return;
    cellEditor()->setGeometry(cellEditorFrame(m_grid->pCol, m_grid->pRow));
}

void BoardWin::a_SaveEditField()
{
    // Only a board window in the calendar layout has editors to commit here.
    if (pWinStat != QLatin1String("Record") || pMode != BoardLayout::kCalendar)
        return;
    c_SetSchEditOut();
    if (pREwin)
        RecordEditWin::instance().close();
}

// The board window's view modes, its layout, the separators of the
// three-pane view, the zoom and the window events.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/CalendarCanvas.h"
#include "board/window/SeparatorGhost.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/ToolbarBoard.h"
#include "shared/Globals.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

using namespace Globals;

namespace {

constexpr QColor kEdgeLine(212, 212, 212);
constexpr int kGhostParkedTop = -100;

} // namespace

// ---------------------------------------------------------- view modes

void BoardWin::a_SwitchPanel(qint32 view)
{
    // An editor left open over a cell that is no longer shown is stored first.
    if (view != BoardLayout::kCalendar)
        c_SetSchEditOut();
    if (view == BoardLayout::kCalendar) {
        a_SetWinParts(BoardLayout::kCalendar);
        pMode = BoardLayout::kCalendar;
        if (pWinStat == QLatin1String("Record") && pER2 && l1_SetListDay())
            c_InitCalCurrent();
    } else if (view == BoardLayout::kList) {
        a_SetWinParts(BoardLayout::kList);
        pMode = BoardLayout::kList;
        l1_SetListItem();
    }
    pER2 = true;
}

void BoardWin::a_SetWinParts(qint32 view)
{
    if (view == BoardLayout::kThreePane)
        return;
    applyLayout(view);
}

void BoardWin::a_SetWinPartsAll(qint32 view, bool fresh)
{
    if (view != BoardLayout::kThreePane) {
        pMode = view;
        a_SetWinParts(view);
    }
    a_SetWinPartsResize(view, fresh);
}

void BoardWin::a_SetWinPartsResize(qint32 mode, bool fresh)
{
    applyLayout(mode);
    if (mode != BoardLayout::kThreePane)
        return;
    if (fresh)
        i_ShowItemAll(0, 0, 0);
    else
        i_ShowItemAll(pMemoYY, pMemoMM, pMemoDD);
    a_SetDayTextPos();
}

void BoardWin::a_SetDayTextPos()
{
    StaticText1->move(TextArea5->x() + 5, StaticText1->y());
}

void BoardWin::applyLayout(qint32 mode)
{
    BoardLayout::Input input;
    input.mode = mode;
    input.content = contentSize();
    input.sepAy = pSepAy;
    input.sepBx = pSepBx;
    input.scrollBar = !pBrd || pBrd->pPref.value(15) != 0;
    const BoardLayout::Result layout = BoardLayout::compute(input);
    for (auto it = layout.frames.cbegin(); it != layout.frames.cend(); ++it) {
        if (QWidget *control = surface()->findChild<QWidget *>(it.key(), Qt::FindDirectChildrenOnly))
            placeControl(control, it.value());
    }
    m_edgeLines = layout.edgeLines;
    surface()->update();
}

void BoardWin::placeControl(QWidget *control, const QRect &frame)
{
    control->setGeometry(frame);
    // A parked control stays out of sight and out of the focus chain.
    control->setVisible(frame.top() > BoardLayout::kParkedTop && !(control == SelectItem && !SelectItem->isEnabled()));
}

void BoardWin::paintEdgeLines()
{
    QPainter painter(surface());
    for (const QRect &line : std::as_const(m_edgeLines))
        painter.fillRect(line, kEdgeLine);
}

// ---------------------------------------------------------- separators

void BoardWin::a_MoveSepLine(qint32 x, qint32 y)
{
    // The layout keeps the record list's bottom and the day memo's right edge
    // where they are, so a move is a layout with the new position.
    if (x == 0)
        pSepAy = y + pSepAdy - pSepAh;
    else
        pSepBx = x + pSepBdx - pSepBw;
    applyLayout(BoardLayout::kThreePane);
    a_SetDayTextPos();
    c_DrawCal();
}

void BoardWin::a_SetSeparatorOut()
{
    Canvas4->setGeometry(10, kGhostParkedTop, 100, 7);
}

// ---------------------------------------------------------- zoom

void BoardWin::a_WinZoom()
{
    if (zoomBack()) {
        pSepBx = pZoomSepBx;
        pSepAy = pZoomSepAy;
        a_SetWinPartsResize(pMode, false);
        return;
    }
    pZoomSepBx = pSepBx;
    pZoomSepAy = pSepAy;
    zoomToScreen();
}

// ---------------------------------------------------------- window events

bool BoardWin::Event_MouseDown(int x, int y)
{
    m_moved = false;
    // A press on a day cell belongs to the cell editing; elsewhere it takes
    // the selection away and, in the calendar view, closes the cell editor.
    const bool grid = pMode == BoardLayout::kCalendar || pMode == BoardLayout::kThreePane;
    if (grid && isInside(Canvas1, x, y))
        c_ClickCal(x - Canvas1->x(), y - Canvas1->y(), m_contextual);
    else if (grid) {
        if (m_grid)
            m_grid->c_DrawDDtRectOut();
        if (pMode == BoardLayout::kCalendar)
            closeCellEditor();
    }
    if (pMode == BoardLayout::kThreePane) {
        pSepAdy = ItemList->y() - y;
        pSepBdx = TextArea5->x() - x;
    }
    return true;
}

void BoardWin::Event_MouseMove(int x, int y)
{
    hoverAt(x, y);
    if (pMode != BoardLayout::kThreePane)
        return;
    if (pSepAy < y && y < pSepAy + pSepAh) {
        surface()->setCursor(Qt::SplitVCursor);
        pSepAflg = true;
        pSepBflg = false;
    } else if (pSepBx < x && x < pSepBx + pSepBw) {
        surface()->setCursor(Qt::SplitHCursor);
        pSepAflg = false;
        pSepBflg = true;
    } else {
        surface()->unsetCursor();
        pSepAflg = false;
        pSepBflg = false;
    }
}

void BoardWin::Event_MouseDrag(int x, int y)
{
    if (pMode != BoardLayout::kThreePane)
        return;
    const QSize content = contentSize();
    if (pSepAflg) {
        pSepAMflg = true;
        pSepAYtmp = BoardLayout::clampDragY(y, content.height());
        Canvas4->setGeometry(ItemList->x(), pSepAYtmp + pSepAdy - pSepAh, ItemList->width(), 7);
    } else if (pSepBflg) {
        pSepBMflg = true;
        pSepBXtmp = BoardLayout::clampDragX(x, content.width());
        Canvas4->setGeometry(pSepBXtmp + pSepBdx - pSepBw, TextArea5->y(), 6, TextArea5->height());
    } else {
        return;
    }
    m_moved = true;
    Canvas4->dragging = true;
    Canvas4->raise();
    Canvas4->update();
}

void BoardWin::Event_MouseUp(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    const bool moved = m_moved;
    m_moved = false;
    if (pMode != BoardLayout::kThreePane)
        return;
    pSepAMflg = false;
    pSepBMflg = false;
    Canvas4->dragging = false;
    // A release without a drag during this press leaves the separator where
    // it is; a position tracked by an earlier drag is never applied.
    if (moved) {
        if (pSepAflg)
            a_MoveSepLine(0, pSepAYtmp);
        else if (pSepBflg)
            a_MoveSepLine(pSepBXtmp, 0);
    }
    a_SetSeparatorOut();
}

void BoardWin::Event_Resized()
{
    if (!pBrd)
        return;
    a_SetWinPartsResize(pMode, false);
    // A canvas that changed its size composes afresh anyway; the grid
    // composed as the window opened stays while the canvases keep theirs.
    if (!m_gridComposed)
        c_DrawCal();
    if (pMode == BoardLayout::kCalendar)
        c_ResizeEditWin();
}

void BoardWin::Event_Activate()
{
    DocWin::Event_Activate();
    if (pWinStat == QLatin1String("CardBase")) {
        ToolbarBoard1->setVisible(!ToolbarBoard1->isVisible());
        ToolbarBoard1->setVisible(!ToolbarBoard1->isVisible());
    }
}

void BoardWin::setHoverPoint(int x, int y)
{
    pXc = x;
    pYc = y;
}

bool BoardWin::surfacePressed(const QMouseEvent &press)
{
    // The second press of a double click is a press too: the cell editing
    // tells a double click by the time between the two.
    m_contextual = press.button() == Qt::RightButton || press.modifiers().testFlag(Qt::ControlModifier);
    const QPoint p = press.position().toPoint();
    return Event_MouseDown(p.x(), p.y());
}

bool BoardWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == surface()) {
        if (event->type() == QEvent::Paint) {
            paintEdgeLines();
            return false;
        }
        if (event->type() == QEvent::Resize) {
            Event_Resized();
            return false;
        }
    }
    return DocWin::eventFilter(watched, event);
}

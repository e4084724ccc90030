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
#include "shared/GlobalsCaution.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

using namespace Globals;

namespace {

constexpr int kZoomOffsetWithToolbar = 77;
constexpr int kZoomOffsetWithoutToolbar = 22;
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
        if (QWidget *control = m_surface->findChild<QWidget *>(it.key(), Qt::FindDirectChildrenOnly))
            placeControl(control, it.value());
    }
    m_edgeLines = layout.edgeLines;
    m_surface->update();
}

void BoardWin::placeControl(QWidget *control, const QRect &frame)
{
    control->setGeometry(frame);
    // A parked control stays out of sight and out of the focus chain.
    control->setVisible(frame.top() > BoardLayout::kParkedTop && !(control == SelectItem && !SelectItem->isEnabled()));
}

void BoardWin::paintEdgeLines()
{
    QPainter painter(m_surface);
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
    if (pZoom) {
        setGeometry(pZoomFrame);
        pSepBx = pZoomSepBx;
        pSepAy = pZoomSepAy;
        pZoom = false;
        a_SetWinPartsResize(pMode, false);
        return;
    }
    if (QGuiApplication::screens().size() != 1)
        gCautionDlg1(this, QStringLiteral("拡大にはメインスクリーンのサイズが適用されます。サブスクリーンに表示していてサイズが異な"
                                          "る場合は、ウィンドウ左上の拡大ボタンを使って下さい。"));
    pZoomFrame = geometry();
    pZoomSepBx = pSepBx;
    pZoomSepAy = pSepAy;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int offset = ToolbarBoard1->isVisible() ? kZoomOffsetWithToolbar : kZoomOffsetWithoutToolbar;
    setGeometry(available.left(), available.top() + offset, available.width(), available.height() - offset);
    pZoom = true;
}

// ---------------------------------------------------------- window events

bool BoardWin::isInside(const QWidget *control, int x, int y) const
{
    const QRect r = frameOf(control);
    return r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height();
}

QRect BoardWin::frameOf(const QWidget *control) const
{
    return QRect(control->mapTo(m_surface, QPoint(0, 0)), control->size());
}

bool BoardWin::Event_MouseDown(int x, int y)
{
    m_pressed = true;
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
    Timer1->setSingleShot(true);
    Timer1->start(); // fires once, a second after the pointer's last move
    pXc = x;
    pYc = y;
    if (pMode != BoardLayout::kThreePane)
        return;
    if (pSepAy < y && y < pSepAy + pSepAh) {
        m_surface->setCursor(Qt::SplitVCursor);
        pSepAflg = true;
        pSepBflg = false;
    } else if (pSepBx < x && x < pSepBx + pSepBw) {
        m_surface->setCursor(Qt::SplitHCursor);
        pSepAflg = false;
        pSepBflg = true;
    } else {
        m_surface->unsetCursor();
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
    m_pressed = false;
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
    if (MenuCheckDoc)
        MenuCheckDoc(pNo);
    gWinNo = pNo;
    if (pWinStat == QLatin1String("CardBase")) {
        ToolbarBoard1->setVisible(!ToolbarBoard1->isVisible());
        ToolbarBoard1->setVisible(!ToolbarBoard1->isVisible());
    }
}

void BoardWin::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

bool BoardWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        switch (event->type()) {
        case QEvent::Paint:
            paintEdgeLines();
            return false;
        case QEvent::Resize:
            Event_Resized();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: { // the second press of a double click
            const auto *press = static_cast<QMouseEvent *>(event);
            const QPoint p = press->position().toPoint();
            m_contextual = press->button() == Qt::RightButton || press->modifiers().testFlag(Qt::ControlModifier);
            return Event_MouseDown(p.x(), p.y());
        }
        case QEvent::MouseMove: {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (m_pressed)
                Event_MouseDrag(p.x(), p.y());
            else
                Event_MouseMove(p.x(), p.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            Event_MouseUp(p.x(), p.y());
            return true;
        }
        default:
            return false;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (auto *control = qobject_cast<QWidget *>(watched)) {
            const QPoint p = control->mapTo(m_surface, static_cast<QMouseEvent *>(event)->position().toPoint());
            Timer1->setSingleShot(true);
            Timer1->start();
            pXc = p.x();
            pYc = p.y();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The board window's calendar: the grid's pictures on the canvases, the
// navigation controls, and what the grid asks of the window.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/CalendarCanvas.h"
#include "shared/Globals.h"
#include "windows/DaysWin.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPainter>
#include <QScrollBar>

#include <utility>

// Builds the grid over the board and window status and gives it the window's date. It installs the
// three canvas compose callbacks, lets the grid initialise, then copies back the dates the grid
// settled on.
void BoardWin::c_InitCal()
{
    m_grid = std::make_unique<CalendarGrid>(pBrd.get(), pWinStat, this);
    m_grid->pYYt = pYYt;
    m_grid->pMMt = pMMt;
    m_grid->pDDt = pDDt;
    // std::exchange clears the flag, so only one paint after composeGrid reuses the picture, and
    // only at the size it was drawn for.
    Canvas1->compose = [this](QSize size) {
        // The first paint shows the grid composed as the window opened.
        if (std::exchange(m_gridComposed, false) && m_grid->canvasSize() == size)
            return m_grid->pPicC;
        if (m_grid->canvasSize() != size)
            m_grid->setCanvasSize(size);
        // Every later paint composes the whole grid afresh.
        m_composing = true;
        m_grid->c_DrawCal();
        m_composing = false;
        return m_grid->pPicC;
    };
    Canvas2->compose = [this](QSize size) {
        // The header is drawn afresh on every paint, over the window's background colour.
        QImage header(size, QImage::Format_ARGB32_Premultiplied);
        header.fill(palette().window().color());
        QPainter painter(&header);
        m_grid->c_DrawCanvas2(painter, size.width());
        return header;
    };
    Canvas3->compose = [this](QSize size) {
        // The ruler redraws the whole grid only when its size changes; at an unchanged size the
        // cached ruler picture is returned.
        if (m_grid->pPicR.size() != size) {
            m_grid->setRulerSize(size);
            m_composing = true;
            m_grid->c_DrawCal();
            m_composing = false;
        }
        return m_grid->pPicR;
    };
    m_grid->c_InitCal();
    pER = true;
    takeGridDates();
}

// Draws the grid ahead of the first paint at the canvases' present sizes and keeps the grid's
// error code. The flag it sets lets the first Canvas1 paint reuse this picture.
void BoardWin::composeGrid()
{
    // A chain repaired while the grid is first drawn is reported once the
    // window is in place (a_ShowMessage).
    if (!m_grid || pMode == BoardLayout::kList)
        return;
    m_grid->setCanvasSize(Canvas1->size());
    m_grid->setRulerSize(Canvas3->size());
    m_grid->c_DrawCal();
    pErrCode = m_grid->pErrCode;
    m_gridComposed = true;
}

void BoardWin::c_DrawCal()
{
    // Cleared so the next Canvas1 paint composes afresh. In the list layout nothing is repainted.
    m_gridComposed = false;
    if (pMode != BoardLayout::kCalendar && pMode != BoardLayout::kThreePane)
        return;
    Canvas1->update();
    Canvas2->update();
    Canvas3->update();
}

// The month shown (pYYm, pMMm) flows only from grid to window; setCurrentDate never pushes it
// back.
void BoardWin::takeGridDates()
{
    pYYt = m_grid->pYYt;
    pMMt = m_grid->pMMt;
    pDDt = m_grid->pDDt;
    pYYm = m_grid->pYYm;
    pMMm = m_grid->pMMm;
}

void BoardWin::setCurrentDate(qint32 year, qint32 month, qint32 day)
{
    pYYt = year;
    pMMt = month;
    pDDt = day;
    // Before the grid exists, only the window's copy of the date is kept.
    if (m_grid) {
        m_grid->pYYt = year;
        m_grid->pMMt = month;
        m_grid->pDDt = day;
    }
}

void BoardWin::c_InitCalCurrent()
{
    if (!m_grid)
        return;
    m_grid->c_InitCalCurrent();
    setScrollValue(m_grid->cc_Get1stColSbarR());
    takeGridDates();
    c_DrawCal();
}

void BoardWin::c_RedrawCal(qint32 how)
{
    if (!m_grid)
        return;
    // A how of 5 passes the Year box's index and 4 the Month box's index; every other value passes
    // 0.
    const int index = how == 5 ? Year->currentIndex() : how == 4 ? Month->currentIndex() : 0;
    m_grid->c_RedrawCal(how, index);
    takeGridDates();
    c_DrawCal();
}

void BoardWin::c_RedrawCalArrow(qint32 direction)
{
    if (!m_grid)
        return;
    m_grid->c_RedrawCalArrow(direction);
    takeGridDates();
    c_DrawCal();
}

// ---------------------------------------------------------- CalendarView

void BoardWin::setYearIndex(int index)
{
    Year->setCurrentIndex(index);
}

void BoardWin::setMonthIndex(int index)
{
    Month->setCurrentIndex(index);
}

void BoardWin::setScrollValue(int value)
{
    ScrollBar1->setValue(value);
}

void BoardWin::beep()
{
    QApplication::beep();
}

void BoardWin::closeCellEditor()
{
    if (pWinStat == QLatin1String("Record"))
        c_SetSchEditOut();
    else
        c_SelectCardOut();
}

void BoardWin::picturesChanged()
{
    // Notices raised while a canvas callback is composing are dropped, so a draw never triggers
    // itself.
    if (!m_composing)
        c_DrawCal();
}

void BoardWin::showDayMemo(qint32 year, qint32 month, qint32 day)
{
    i_ShowItemAll(year, month, day);
    setCurrentDate(year, month, day);
    // pER2 is forced on only around the list selection and then restored, so an outer caller's
    // setting survives.
    const bool guard = pER2;
    pER2 = true;
    l1_SetListSelect();
    pER2 = guard;
}

void BoardWin::refreshAlmanac()
{
    if (DaysWin *almanac = DaysWin::current())
        almanac->SetInfo();
}

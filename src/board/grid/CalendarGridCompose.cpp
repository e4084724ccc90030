#include "CalendarGrid.h"

#include "CalendarView.h"
#include "GridFont.h"
#include "board/BoardDB.h"
#include "shared/Globals.h"

#include <QPainter>

namespace {

const QString kSystemFont = QStringLiteral("System");

QColor tableColor(int entry)
{
    return Globals::gClr.value(entry);
}

// A one-pixel outline covering x .. x + w - 1 and y .. y + h - 1.
void outline(QPainter &g, qint32 x, qint32 y, qint32 w, qint32 h)
{
    g.drawRect(x, y, w - 1, h - 1);
}

} // namespace

void CalendarGrid::c_DrawCal()
{
    if (!pER || pPicC.isNull())
        return;
    pPicC.fill(tableColor(2));
    m_gridPen = tableColor(2);
    if (pWinStat == kCardBase)
        c_DrawCalItemC();
    else
        c_DrawCalItemR();
    c_DrawCalDayNo();
    c_DrawDDRect();
    c_DrawLine();
    if (pCol != -1)
        c_DrawDDtRectPic(pCol, pRow);
    picturesChanged();
}

void CalendarGrid::c_DrawLine()
{
    QPainter g(&pPicC);
    g.setPen(tableColor(11));
    const qint32 w = m_canvas.width(), h = m_canvas.height();
    for (qint32 y : pPosY)
        g.drawLine(0, y, w, y);
    for (qint32 x : pPosX)
        g.drawLine(x, 0, x, h);
}

QColor CalendarGrid::c_SetDowClr(qint32 weekday) const
{
    return Globals::gClrItoC(pref(20 + qBound(0, weekday, 6)) == 1 ? pref(31) : pref(32));
}

void CalendarGrid::c_DrawCanvas2(QPainter &g, qint32 headerWidth) const
{
    if (!pBrd)
        return;
    g.fillRect(0, 0, headerWidth, 20, Globals::gClrItoC(pref(33)));
    g.setFont(GridFont::make(kSystemFont, 10));
    const double w = m_canvas.width();
    for (int i = 0; i < 7; ++i) {
        const qint32 weekday = weekStart() ? (i + 1) % 7 : i;
        g.setPen(c_SetDowClr(weekday));
        g.drawText(QPoint(qint32(w / 7 * i + w / 14 - 10 / 2), 11), Globals::gDowString(weekday));
    }
}

void CalendarGrid::c_DrawCanvas3(qint32 row, qint32 year, qint32 month, qint32 day, QPainter &g) const
{
    const qint32 w3 = g.device()->width(), h3 = g.device()->height();
    const qint32 top = pPosY[size_t(row - 1)];
    const qint32 height = (row <= 5 ? pPosY[size_t(row)] : h3) - top;
    const QColor monthColor = Globals::gClrItoC(pref(month % 2 == 0 ? 37 : 36));
    const QColor otherColor = Globals::gClrItoC(pref(month % 2 == 0 ? 36 : 37));
    if (day > Globals::gDayCount(year, month) - 6) {
        g.fillRect(0, top, w3 / 2, height, monthColor);
        g.fillRect(w3 / 2, top, w3 / 2, height, otherColor);
    } else {
        g.fillRect(0, top, w3, height, monthColor);
    }
    if (day < 11 || day > 17)
        return;
    g.setPen(tableColor(1));
    g.setFont(GridFont::make(kSystemFont, 9));
    g.drawText(QPoint(1, qint32(h3 / 6.0 * row - 24)), QString::number(year));
    g.setFont(GridFont::make(kSystemFont, 12));
    g.drawText(QPoint(month >= 10 ? 1 : 6, qint32(h3 / 6.0 * row - 10)), QString::number(month));
}

void CalendarGrid::c_DrawCalDayNo()
{
    QPainter ruler;
    if (!pPicR.isNull())
        ruler.begin(&pPicR);
    QPainter g(&pPicC);
    g.setFont(GridFont::make(kSystemFont, 9));
    const double w = m_canvas.width(), h = m_canvas.height();
    for (int i = 0; i < kCells; ++i) {
        qint32 year, month, day;
        cc_ConvRowCol(i, year, month, day);
        const qint32 col = i % 7, row = i / 7;
        if (col == 0 && ruler.isActive())
            c_DrawCanvas3(row + 1, year, month, day, ruler);
        if (year >= 1995)
            m_gridPen = dayNumberColor(year, month, day);
        g.setPen(m_gridPen);
        g.drawText(QPoint(qint32(w / 7 * col + 2), qint32(h / 6 * row + 10)), QString::number(day));
    }
}

QColor CalendarGrid::dayNumberColor(qint32 year, qint32 month, qint32 day) const
{
    const qint32 dw = pBrd ? dayWord(year, month, day) : 0;
    const qint32 national = Globals::gBitR(Globals::gDayWord(year, month, day), 16, 5);
    const bool listed = Globals::gBitR(dw, 18, 1) == 1;
    const bool weekly = Globals::gBitR(dw, 16, 1) == 1;
    const bool working = Globals::gBitR(dw, 19, 1) == 1;
    const bool full = isFullTint(month);
    const bool nationalOn = national > 0 && pref(18) == 1 && pref(19) == 1 && (!full || !working);
    const bool holiday = ((listed || weekly) && !working) || nationalOn;
    return tint(pref(holiday ? 34 : 35), month);
}

void CalendarGrid::c_DrawDDRect()
{
    const qint32 n = cc_ConvRowColR(Globals::gYY, Globals::gMM, Globals::gDD);
    if (n == -1)
        return;
    const QRect cell = cellRect(n % 7, n / 7, pPicC.size());
    QPainter g(&pPicC);
    g.setPen(tableColor(3));
    outline(g, cell.x() + 1, cell.y() + 1, cell.width() - 1, cell.height() - 1);
}

void CalendarGrid::drawSelectionFrame(qint32 col, qint32 row)
{
    QPainter g(&pPicC);
    if (pCol >= 0) {
        const QRect old = cellRect(pCol, pRow, pPicC.size());
        g.setPen(tableColor(11));
        outline(g, old.x(), old.y(), old.width() + 1, old.height() + 1);
    }
    const QRect cell = cellRect(col, row, pPicC.size());
    g.setPen(tableColor(5));
    outline(g, cell.x(), cell.y(), cell.width() + 1, cell.height() + 1);
    pCol = col;
    pRow = row;
}

void CalendarGrid::c_DrawDDtRectPic(qint32 col, qint32 row)
{
    drawSelectionFrame(col, row);
}

void CalendarGrid::c_DrawDDtRect(qint32 col, qint32 row)
{
    drawSelectionFrame(col, row);
    picturesChanged();
}

void CalendarGrid::c_DrawDDtRectOut()
{
    if (pCol < 0)
        return;
    {
        const QRect old = cellRect(pCol, pRow, pPicC.size());
        QPainter g(&pPicC);
        g.setPen(tableColor(11));
        outline(g, old.x(), old.y(), old.width() + 1, old.height() + 1);
    }
    pCol = pRow = -1;
    picturesChanged();
    if (Globals::gPref.value(14) == 1 && Globals::gDstat) {
        Globals::gYYt = Globals::gYY;
        Globals::gMMt = Globals::gMM;
        Globals::gDDt = Globals::gDD;
        if (pView)
            pView->refreshAlmanac();
    }
}

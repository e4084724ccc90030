/*
 * Composes the grid picture pPicC and the month ruler pPicR. c_DrawCal runs its steps in a fixed
 * order so that each layer lies over the earlier ones: fill, the items of the window kind, day
 * numbers (which also paint the ruler rows), today's frame, grid lines, and last the selection
 * frame. It then tells the view that the pictures changed. Frames are one-pixel outlines in table
 * colours. The selection frame is erased by drawing its outline again in the grid line colour.
 */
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
    // Nothing is drawn until drawing is enabled and setCanvasSize has made the picture.
    if (!pER || pPicC.isNull())
        return;
    pPicC.fill(tableColor(2));
    // The leading cells before 1995 keep this pen, the fill colour, so their day numbers do not
    // show.
    m_gridPen = tableColor(2);
    if (pWinStat == kCardBase)
        c_DrawCalItemC();
    else
        c_DrawCalItemR();
    c_DrawCalDayNo();
    c_DrawDDRect();
    // Lines go over the items and the day numbers but under the selection frame.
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
    // Draws a line at each column's left edge and each row's top, including 0; none is drawn at
    // the right and bottom edges.
    for (qint32 y : pPosY)
        g.drawLine(0, y, w, y);
    for (qint32 x : pPosX)
        g.drawLine(x, 0, x, h);
}

QColor CalendarGrid::c_SetDowClr(qint32 weekday) const
{
    // Preferences 20 to 26 mark the weekdays; marked days take the colour of preference 31 and the
    // others that of preference 32.
    return Globals::gClrItoC(pref(20 + qBound(0, weekday, 6)) == 1 ? pref(31) : pref(32));
}

void CalendarGrid::c_DrawCanvas2(QPainter &g, qint32 headerWidth) const
{
    if (!pBrd)
        return;
    g.fillRect(0, 0, headerWidth, 20, Globals::gClrItoC(pref(33)));
    // The names are spaced over the canvas width, not over headerWidth.
    drawWeekdayNames(g, 0, 0, m_canvas.width(), kSystemFont);
}

void CalendarGrid::drawWeekdayNames(QPainter &g, qint32 left, qint32 top, qint32 width, const QString &family) const
{
    constexpr qint32 kSize = 10;
    g.setFont(GridFont::make(family, kSize));
    const double w = width;
    for (int i = 0; i < 7; ++i) {
        // With a Monday start, column i shows weekday (i + 1) % 7, so column 6 shows weekday 0.
        const qint32 weekday = weekStart() ? (i + 1) % 7 : i;
        g.setPen(c_SetDowClr(weekday));
        // The column's centre less half the font size: a width of 700 puts column 0 at x 45.
        g.drawText(QPoint(qint32(w / 7 * i + w / 14 - kSize / 2 + left), top + 11), Globals::gDowString(weekday));
    }
}

void CalendarGrid::c_DrawCanvas3(qint32 row, qint32 year, qint32 month, qint32 day, QPainter &g) const
{
    const qint32 w3 = g.device()->width(), h3 = g.device()->height();
    // Ruler rows share the grid's row edges; row runs from 1 to 6, and row 6 reaches the ruler's
    // bottom.
    const qint32 top = pPosY[size_t(row - 1)];
    const qint32 height = (row <= 5 ? pPosY[size_t(row)] : h3) - top;
    drawRulerBand(g, QRect(0, top, w3, height), year, month, day, true);
    drawRulerLabel(g, 0, 0, h3, row, year, month, day, kSystemFont);
}

void CalendarGrid::drawRulerBand(QPainter &g, const QRect &band, qint32 year, qint32 month, qint32 day,
                                 bool fills) const
{
    // Months alternate between colour preferences 36 (odd months) and 37 (even months).
    const QColor monthColor = Globals::gClrItoC(pref(month % 2 == 0 ? 37 : 36));
    const QColor otherColor = Globals::gClrItoC(pref(month % 2 == 0 ? 36 : 37));
    const qint32 x = band.x(), y = band.y(), half = band.width() / 2, k = band.height();
    // When the row's first day is at least six days before the month's end, all seven days lie in
    // the month and one colour fills the band; for a 31-day month that holds up to the 25th.
    if (day <= Globals::gDayCount(year, month) - 6) {
        if (fills)
            g.fillRect(x, y, band.width(), k, monthColor);
        return;
    }
    if (fills) {
        g.fillRect(x, y, half, k, monthColor);
        g.fillRect(x + half, y, half, k, otherColor);
        return;
    }
    // The earlier month lies above and at the left, the next one at the
    // right and below; each line covers both of its end points.
    const QColor line = tableColor(11);
    g.fillRect(x + half, y, 1, k + 1, line);
    g.fillRect(x + half, y, band.width() - half + 1, 1, line);
    g.fillRect(x, y + k, half + 1, 1, line);
}

void CalendarGrid::drawRulerLabel(QPainter &g, qint32 left, qint32 top, qint32 height, qint32 row, qint32 year,
                                  qint32 month, qint32 day, const QString &family) const
{
    // Rows are seven days apart, so exactly one row of each month starts on the 11th to the 17th.
    if (day < 11 || day > 17)
        return;
    g.setPen(tableColor(1));
    g.setFont(GridFont::make(family, 9));
    g.drawText(QPoint(left + 1, qint32(height / 6.0 * row - 24 + top)), QString::number(year));
    g.setFont(GridFont::make(family, 12));
    // One-digit months start at x 6 and two-digit months at x 1, counted from left.
    g.drawText(QPoint(left + (month >= 10 ? 1 : 6), qint32(height / 6.0 * row - 10 + top)),
               QString::number(month));
}

void CalendarGrid::c_DrawCalDayNo()
{
    QPainter ruler;
    // Without a ruler picture the painter stays inactive and only the grid gets its numbers.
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
    // A working day cancels the national holiday only in full-tint months.
    const bool nationalOn = national > 0 && pref(18) == 1 && pref(19) == 1 && (!full || !working);
    const bool holiday = ((listed || weekly) && !working) || nationalOn;
    // Holidays take the colour of preference 34 and other days that of preference 35.
    return tint(pref(holiday ? 34 : 35), month);
}

void CalendarGrid::c_DrawDDRect()
{
    const qint32 n = cc_ConvRowColR(Globals::gYY, Globals::gMM, Globals::gDD);
    // The result is -1 when today is not in the grid.
    if (n == -1)
        return;
    const QRect cell = cellRect(n % 7, n / 7, pPicC.size());
    QPainter g(&pPicC);
    g.setPen(tableColor(3));
    // The frame is inset one pixel, so drawing and erasing the selection frame leave it alone.
    outline(g, cell.x() + 1, cell.y() + 1, cell.width() - 1, cell.height() - 1);
}

void CalendarGrid::drawSelectionFrame(qint32 col, qint32 row)
{
    QPainter g(&pPicC);
    if (pCol >= 0) {
        const QRect old = cellRect(pCol, pRow, pPicC.size());
        g.setPen(tableColor(11));
        // One pixel wider and higher than the cell, so it covers the cell's edge lines, where the
        // frame sat; drawing it in line colour 11 erases the frame.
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
    // The click path notifies the view at once; c_DrawDDtRectPic leaves that to c_DrawCal.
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
    // When global preference 14 is 1 and gDstat is set, the global current date is reset to today
    // and the view refreshes its almanac.
    if (Globals::gPref.value(14) == 1 && Globals::gDstat) {
        Globals::gYYt = Globals::gYY;
        Globals::gMMt = Globals::gMM;
        Globals::gDDt = Globals::gDD;
        if (pView)
            pView->refreshAlmanac();
    }
}

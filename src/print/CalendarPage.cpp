/*
 * Paints a board's six-week calendar onto one printed page in layers, each covering those before
 * it: cells with records and holiday names, day numbers, grid lines, header fill and ruler
 * backgrounds, weekday names and ruler labels, then outer lines and the page header. draw sizes
 * the grid and fills pPosX and pPosY through SetLinePos before anything is placed, since every
 * later step reads them. ImageC1t sets pYbase and pYpitch for ImageC1tR and ImageC1tH, and m_text
 * carries the text colour between steps.
 */
#include "print/CalendarPage.h"

#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "board/grid/CellTextRenderer.h"
#include "board/grid/GridFont.h"
#include "shared/Globals.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

const QString kPageFont = QStringLiteral("osaka");
// 72 points per inch over 25.4 millimetres: a 10 mm margin gives 28.35, which marginOf floors to
// 28.
constexpr double kPointsPerMillimetre = 2.835;
// A cell draws at most this many records; later ones are still counted in the grid's per-cell
// count.
constexpr qint32 kLinesPerCell = 5;
constexpr qint32 kStyledWidth = 350;
constexpr qint32 kStyledHeight = 250;
constexpr qint32 kTextX = 4;
// Records start one pitch down, leaving a cell's top line to the day number, 2 points in, and to
// holiday names from here.
constexpr qint32 kHolidayX = 17;

QColor tableColor(int entry)
{
    return Globals::gClr.value(entry);
}

qint32 marginOf(int preference)
{
    return qint32(std::floor(Globals::gPref.value(preference) * kPointsPerMillimetre));
}

} // namespace

CalendarPage::CalendarPage(CalendarGrid &grid, QSize gridSize, qint32 headerHeight, qint32 rulerWidth)
    : pC2h(headerHeight), pC3w(rulerWidth), m_grid(grid), m_gridSize(gridSize)
{
}

// The printed board's own preferences, apart from the program-wide Globals::gPref that draw reads
// for margins, fitting and the page header.
qint32 CalendarPage::pref(int index) const
{
    return m_grid.pBrd->pPref.value(index);
}

// Kept as well as set, so it survives the restore() after each cell and stays in force where
// ImageC1d colours nothing.
void CalendarPage::setText(QPainter &g, const QColor &color)
{
    m_text = color;
    g.setPen(color);
}

// Each line is rounded down from an even share: width 100 gives columns at 0, 14, 28, 42, 57, 71,
// 85 and 100. The bottom row line lies at height + 1, making the last row one point taller.
void CalendarPage::SetLinePos(qint32 width, qint32 height)
{
    for (int i = 0; i <= 6; ++i)
        pPosX[size_t(i)] = qint32(double(width) / 7 * i);
    pPosX[7] = width;
    for (int j = 0; j <= 5; ++j)
        pPosY[size_t(j)] = qint32(double(height) / 6 * j);
    pPosY[6] = height + 1;
}

bool CalendarPage::draw(QPainter &page, QSize pageSize, const QString &title, const QDateTime &now)
{
    const qint32 left = marginOf(54), top = marginOf(55), right = marginOf(56), bottom = marginOf(57);
    const bool fitted = Globals::gPref.value(51) != 0;
    // Fitted, the grid takes what margins, ruler and header leave: a 595-point page, 28-point side
    // margins and a 40-point ruler give 499.
    const qint32 a = fitted ? pageSize.width() - left - right - pC3w : m_gridSize.width();
    const qint32 b = fitted ? pageSize.height() - top - bottom - pC2h : m_gridSize.height();
    // Checked before SetLinePos, so a page without room leaves line positions and the grid's
    // counts untouched.
    if (a <= 0 || b <= 0)
        return false;
    SetLinePos(a, b);
    const qint32 gridLeft = left + pC3w;
    const qint32 gridTop = top + pC2h;
    const bool fills = Globals::gPref.value(52) == 0;

    ImageC1t(gridLeft, gridTop, page);
    ImageC1d(gridLeft, gridTop, a, b, page);
    drawGridLines(left, top, gridLeft, gridTop, a, b, page);
    // Drawn after the grid lines, the header fill covers the column lines where they cross the
    // header.
    if (fills)
        page.fillRect(gridLeft, top, a, pC2h, Globals::gClrItoC(pref(33)));
    // The ruler's backgrounds lie over the row lines inside it like a
    // picture of its own: white wherever no month colour or boundary is.
    page.save();
    // The clip is b + 1 tall, so it covers the row lines up to pPosY[5] but not the bottom line at
    // b + 1, which stays visible across the ruler.
    page.setClipRect(QRect(left, gridTop, pC3w, b + 1));
    page.fillRect(QRect(left, gridTop, pC3w, b + 1), tableColor(2));
    ImageC3(true, fills, left, gridTop, b, page);
    page.restore();
    ImageC2(gridLeft, top, a, page);
    ImageC3(false, true, left, gridTop, b, page);
    // The outer top and left lines, and the lower and right edges of the
    // corner box above the ruler.
    const QColor line = tableColor(11);
    page.fillRect(left, top, pC3w + a + 1, 1, line);
    page.fillRect(left, top, 1, pC2h + b + 1, line);
    page.fillRect(left, gridTop, pC3w, 1, line);
    page.fillRect(gridLeft, top, 1, pC2h, line);
    drawPageHeader(page, title, pageSize.width(), now);
    return true;
}

QRect CalendarPage::cellArea(qint32 cell, qint32 left, qint32 top) const
{
    // Cells run row by row, seven to a row: cell 9 is column 2 of row 1.
    const size_t col = size_t(cell % 7), row = size_t(cell / 7);
    return QRect(left + pPosX[col], top + pPosY[row], pPosX[col + 1] - pPosX[col], pPosY[row + 1] - pPosY[row]);
}

void CalendarPage::ImageC1t(qint32 left, qint32 top, QPainter &g)
{
    const qint32 size = pref(50);
    g.setFont(GridFont::make(m_grid.pBrd->pPrefS.value(0), size));
    pYbase = size + 1;
    pYpitch = size + 3;
    for (qint32 i = 0; i < CalendarGrid::kCells; ++i) {
        m_grid.pIcnt[size_t(i)] = 0;
        qint32 year, month, day;
        m_grid.cc_ConvRowCol(i, year, month, day);
        const QRect area = cellArea(i, left, top);
        setText(g, tableColor(2));
        g.fillRect(area, m_text);
        int row, slot;
        // A cell with no place in the board's day map keeps only its background, with no records
        // or holiday names.
        if (year < 1995 || !DayMap::locate(year, month, day, &row, &slot))
            continue;
        // What a line or a styled record runs past its cell is cut at the
        // cell's edges, where the next cell's white or the page's margin
        // would cover it.
        g.save();
        g.setClipRect(area);
        const QList<qint32> records = m_grid.pBrd->chain(m_grid.pBrd->pCflg.link(row, slot));
        for (qsizetype n = 0; n < records.size(); ++n) {
            ImageC1tR(i, area, m_grid.pBrd->pRItem[records[n]], month, g);
            // The grid is asked only between records; a cancel ends this cell's records, while its
            // holiday names and later cells are still drawn.
            if (n + 1 < records.size() && m_grid.userCancelled())
                break;
        }
        for (const CalendarGrid::HolidayName &name : m_grid.holidayNames(year, month, day))
            ImageC1tH(area, name.name, month, name.holiday, g);
        g.restore();
        // restore() brings back the pen from before the clip; setting m_text again keeps the pen
        // matching the last chosen colour.
        g.setPen(m_text);
    }
}

void CalendarPage::ImageC1tR(qint32 cell, const QRect &area, const DayRecord &record, qint32 month, QPainter &g)
{
    qint32 &k = m_grid.pIcnt[size_t(cell)];
    if (k < kLinesPerCell) {
        // Record k sits k + 1 pitches down: with a pitch of 13, the first record's top is 13
        // points into the cell.
        const qint32 lineTop = area.y() + (k + 1) * pYpitch;
        if (m_grid.isPlain(record.styleData)) {
            // A plain line has no background.
            setText(g, m_grid.tint(record.textColor, month));
            const GridFont::Face &face = GridFont::face(m_grid.pBrd->pPrefS.value(0), pref(50));
            GridFont::drawLines(g, QPointF(area.x() + kTextX, lineTop + pYbase), face,
                                Globals::gStyleText(record.text));
        } else {
            CellTextRenderer::drawStyle(g, QRect(area.x(), lineTop, kStyledWidth, kStyledHeight), record.text,
                                        m_grid.isFullTint(month), record.backColor);
        }
    }
    ++k;
}

void CalendarPage::ImageC1tH(const QRect &area, const QString &name, qint32 month, bool holiday, QPainter &g)
{
    setText(g, m_grid.tint(pref(holiday ? 34 : 35), month));
    const GridFont::Face &face = GridFont::face(m_grid.pBrd->pPrefS.value(0), pref(50));
    GridFont::drawText(g, QPointF(area.x() + kHolidayX, area.y() + pYbase), face, name);
}

void CalendarPage::ImageC1d(qint32 left, qint32 top, qint32 width, qint32 height, QPainter &g)
{
    g.setFont(GridFont::make(kPageFont, 9));
    for (qint32 i = 0; i < CalendarGrid::kCells; ++i) {
        qint32 year, month, day;
        m_grid.cc_ConvRowCol(i, year, month, day);
        const qint32 col = i % 7, row = i / 7;
        // A date before the board's years keeps the colour the page holds.
        if (year >= 1995) {
            const qint32 word = m_grid.dayWord(year, month, day);
            const qint32 national = Globals::gBitR(Globals::gDayWord(year, month, day), 16, 5);
            const bool shown = national >= 1 && pref(18) == 1 && pref(19) == 1;
            const bool holiday = Globals::gBitR(word, 19, 1) == 0
                                 && (Globals::gBitR(word, 18, 1) == 1 || Globals::gBitR(word, 16, 1) == 1 || shown);
            setText(g, m_grid.tint(pref(holiday ? 34 : 35), month));
        }
        // Placed from the unrounded share plus 2: column 3 of a 100-point grid gives 42.86 + 2,
        // drawn at 44, each number 10 points below its row's top.
        g.drawText(QPoint(left + qint32(col * (double(width) / 7) + 2), top + qint32(row * (double(height) / 6) + 10)),
                   QString::number(day));
    }
}

void CalendarPage::drawGridLines(qint32 left, qint32 top, qint32 gridLeft, qint32 gridTop, qint32 width,
                                 qint32 height, QPainter &g)
{
    // Each line runs across the ruler and the grid, or down the header and
    // the grid, one point wide and covering both of its end points.
    const QColor line = tableColor(11);
    for (qint32 y : pPosY)
        g.fillRect(left, gridTop + y, pC3w + width + 1, 1, line);
    for (qint32 x : pPosX)
        g.fillRect(gridLeft + x, top, 1, pC2h + height + 1, line);
}

void CalendarPage::ImageC2(qint32 left, qint32 top, qint32 width, QPainter &g)
{
    m_grid.drawWeekdayNames(g, left, top, width, kPageFont);
}

void CalendarPage::ImageC3(bool background, bool fills, qint32 left, qint32 top, qint32 height, QPainter &g)
{
    for (qint32 r = 1; r <= 6; ++r) {
        qint32 year, month, day;
        m_grid.cc_ConvRowCol(7 * (r - 1), year, month, day);
        if (background) {
            const qint32 y0 = pPosY[size_t(r - 1)];
            m_grid.drawRulerBand(g, QRect(left, top + y0, pC3w, pPosY[size_t(r)] - y0), year, month, day, fills);
        } else {
            m_grid.drawRulerLabel(g, left, top, height, r, year, month, day, kPageFont);
        }
    }
}

void CalendarPage::drawPageHeader(QPainter &g, const QString &title, qint32 pageWidth, const QDateTime &now) const
{
    // 0 draws no header; 1 puts the date 120 points from the right edge, 2 date and time 160 from
    // it, any other value only the title.
    const qint32 kind = Globals::gPref.value(53);
    if (kind == 0)
        return;
    g.setPen(Qt::black);
    g.setFont(GridFont::make(kPageFont, 9));
    g.drawText(20, 20, title);
    const QLocale locale(QLocale::Japanese);
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    if (kind == 1)
        g.drawText(pageWidth - 120, 20, date);
    else if (kind == 2)
        g.drawText(pageWidth - 160, 20, date + QStringLiteral("  ") + locale.toString(now.time(), QLocale::LongFormat));
}

#pragma once

#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

class CalendarGrid;
struct DayRecord;
class QPainter;
class QRect;

// The six-week calendar of a board window drawn afresh onto one printed page,
// without widgets: the cells with their records and holiday names, the day
// numbers, the grid lines, the weekday header, the month ruler and the page
// header, inside the margins of the preferences, at the size of the calendar
// on screen or fitted to the page. Positions are whole points from the page's
// top-left corner; every cell is drawn from the board, never copied from the
// screen, so neither the selection nor today's frame reaches the paper.
class CalendarPage
{
public:
    // grid: the calendar of the window being printed; its per-cell record
    // counts are reset and counted again as the window's own drawing does.
    // gridSize, headerHeight and rulerWidth: the window's canvases now.
    CalendarPage(CalendarGrid &grid, QSize gridSize, qint32 headerHeight, qint32 rulerWidth);

    // Draws the calendar on a page of pageSize points; now is the moment the
    // page header shows. False, with nothing drawn, when the margins leave
    // no room for the grid.
    bool draw(QPainter &page, QSize pageSize, const QString &title, const QDateTime &now);

    // The grid's column lines (0..7) and row lines (0..6), relative to its
    // top-left corner, for a grid of width by height points.
    void SetLinePos(qint32 width, qint32 height);

    qint32 pC2h = 0;                 // weekday header height
    qint32 pC3w = 0;                 // month ruler width
    std::array<qint32, 8> pPosX{};
    std::array<qint32, 7> pPosY{};
    qint32 pYbase = 0;               // first text line's baseline in a cell
    qint32 pYpitch = 0;              // pitch of a cell's text lines

private:
    // The cells: white backgrounds, records and holiday names.
    void ImageC1t(qint32 left, qint32 top, QPainter &g);
    void ImageC1tR(qint32 cell, const QRect &area, const DayRecord &record, qint32 month, QPainter &g);
    void ImageC1tH(const QRect &area, const QString &name, qint32 month, bool holiday, QPainter &g);
    void ImageC1d(qint32 left, qint32 top, qint32 width, qint32 height, QPainter &g);
    void ImageC2(qint32 left, qint32 top, qint32 width, QPainter &g);
    // One pass over the six week rows of the ruler: backgrounds (with or
    // without fills) or labels.
    void ImageC3(bool background, bool fills, qint32 left, qint32 top, qint32 height, QPainter &g);
    void drawGridLines(qint32 left, qint32 top, qint32 gridLeft, qint32 gridTop, qint32 width, qint32 height,
                       QPainter &g);
    void drawPageHeader(QPainter &g, const QString &title, qint32 pageWidth, const QDateTime &now) const;
    QRect cellArea(qint32 cell, qint32 left, qint32 top) const;
    qint32 pref(int index) const;
    void setText(QPainter &g, const QColor &color);

    CalendarGrid &m_grid;
    QSize m_gridSize;
    QColor m_text; // the page's text colour, carried from one step to the next
};

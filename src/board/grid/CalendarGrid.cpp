/*
 * Keeps the date model of the 42-cell grid. pDmap holds one packed date per cell and is rebuilt by
 * setFirstDate whenever navigation moves the first grid date (pYY1, pMM1, pDD1). The navigation
 * helpers clamp each move to the weeks from the start of 1995 to December 2019, and beep through
 * the view when they clamp. The scroll value maps to and from a count of weeks since the range's
 * first week. setCanvasSize recreates the pictures and the line positions that the hit tests and
 * cellRect read, so it must run before either is used; calls to the view are skipped when there is
 * none.
 */
#include "CalendarGrid.h"

#include "CalendarView.h"
#include "board/BoardDB.h"
#include "shared/Globals.h"

#include <QDate>
#include <QRect>

namespace {

// The years the grid may show; todayInRange and cc_Get1stCol clamp to them.
constexpr qint32 kFirstYear = 1995;
constexpr qint32 kLastYear = 2019;

qint32 pack(qint32 year, qint32 month, qint32 day)
{
    // Day takes bits 0 to 4, month bits 5 to 8 and year the rest: 14 March 1995 packs to 1995 *
    // 512 + 3 * 32 + 14 = 1021550, and cc_ConvRowCol takes it apart again.
    return year * 512 + month * 32 + day;
}

// The first grid dates at both ends of the range for a week start.
QDate firstWeek(qint32 weekStart)
{
    // 1 January 1995 is a Sunday, so a Monday-start grid begins on the Monday before it.
    return weekStart ? QDate(1994, 12, 26) : QDate(1995, 1, 1);
}

QDate lastWeek(qint32 weekStart)
{
    // Each is exactly 1300 weeks (kScrollMax) after the matching first week, so the scroll bar's
    // end and the forward clamp agree.
    return weekStart ? QDate(2019, 11, 25) : QDate(2019, 12, 1);
}

} // namespace

CalendarGrid::CalendarGrid(BoardDB *board, const QString &winStat, CalendarView *view)
    : pBrd(board), pWinStat(winStat), pView(view)
{
}

qint32 CalendarGrid::pref(int n) const
{
    return pBrd ? pBrd->pPref.value(n) : 0;
}

qint32 CalendarGrid::weekStart() const
{
    return pref(2) != 0 ? 1 : 0;
}

void CalendarGrid::setCanvasSize(QSize size)
{
    // At least one pixel per column and row, so the seven column edges and six row edges stay
    // distinct.
    m_canvas = size.expandedTo(QSize(7, 6));
    // One cell plus a 20-pixel margin; items are drawn here and then copied into pPicC.
    pPic = QImage(m_canvas.width() / 7 + 20, m_canvas.height() / 6 + 20, QImage::Format_RGB32);
    pPic.fill(Qt::white);
    pPicC = QImage(m_canvas, QImage::Format_RGB32);
    pPicC.fill(Qt::white);
    // Reads m_canvas, so it must follow the size update above.
    cc_CalcLinePos();
}

void CalendarGrid::setRulerSize(QSize size)
{
    pPicR = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    pPicR.fill(Qt::white);
}

void CalendarGrid::todayInRange(qint32 &year, qint32 &month, qint32 &day)
{
    year = Globals::gYY;
    month = Globals::gMM;
    day = Globals::gDD;
    // A clock past 2019 lands on 31 December 2019; a clock before 1995, or one with a bad month or
    // day, lands on 1 January 1995.
    if (year > kLastYear) {
        year = kLastYear;
        month = 12;
        day = 31;
    } else if (year < kFirstYear || month < 1 || month > 12 || day < 1) {
        year = kFirstYear;
        month = 1;
        day = 1;
    }
}

void CalendarGrid::setFirstDate(qint32 year, qint32 month, qint32 day)
{
    pYY1 = year;
    pMM1 = month;
    pDD1 = day;
    cc_MakeDayMap();
}

void CalendarGrid::cc_MakeDayMap()
{
    qint32 y = pYY1, m = pMM1, d = pDD1;
    pDmap[0] = pack(y, m, d);
    for (int k = 1; k < kCells; ++k) {
        // Steps one day per cell, rolling over to the next month after gDayCount's last day and to
        // the next year after December; only cells 0 to 41 are filled.
        if (++d > Globals::gDayCount(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        pDmap[size_t(k)] = pack(y, m, d);
    }
}

void CalendarGrid::gridStartOf(qint32 year, qint32 month)
{
    // The remainder by ten is the column that the month's first day takes in this week order.
    const qint32 column = Globals::gCalcRowCol(year, month, 1, weekStart()) % 10;
    if (column == 0) {
        setFirstDate(year, month, 1);
        return;
    }
    const qint32 y = month == 1 ? year - 1 : year;
    const qint32 m = month == 1 ? 12 : month - 1;
    // Backs up column days into the previous month: with column 3 and a 31-day previous month the
    // grid starts on the 29th, so the 29th, 30th and 31st fill columns 0 to 2 and the 1st lands in
    // column 3. January borrows December of the year before.
    setFirstDate(y, m, Globals::gDayCount(y, m) - column + 1);
}

void CalendarGrid::cc_ConvTto1()
{
    gridStartOf(pYYt, pMMt);
}

void CalendarGrid::cc_Get1stColInit()
{
    qint32 y, m, d;
    todayInRange(y, m, d);
    gridStartOf(y, m);
}

void CalendarGrid::cc_Get1stCol(qint32 direction, qint32 days)
{
    const qint32 start = weekStart();
    QDate date = QDate(pYY1, pMM1, pDD1);
    if (direction < 0) {
        // Going back, the date clamps only when it falls before 1995, and then to the range's
        // first week.
        date = date.addDays(-days);
        if (date.year() < kFirstYear) {
            beep();
            date = firstWeek(start);
        }
    } else {
        date = date.addDays(days);
        // Also a grid placed on a January 2020 date stops at the last week.
        if (date > lastWeek(start)) {
            beep();
            date = lastWeek(start);
        }
    }
    setFirstDate(date.year(), date.month(), date.day());
}

void CalendarGrid::cc_Get1stColSbar(qint32 value)
{
    // Weeks count from the first week of the range of this week start, so
    // that a month's scroll value leads back to the month's grid start.
    const QDate date = firstWeek(weekStart()).addDays(7 * qBound(0, value, kScrollMax));
    // For example, value 8 with a Sunday start gives 26 February 1995, which is the grid start of
    // March 1995.
    setFirstDate(date.year(), date.month(), date.day());
}

qint32 CalendarGrid::cc_Get1stColSbarR() const
{
    // Counts whole weeks from the range's first week to the 1st of the current month, rounded
    // down: 1 March 1995 is 59 days after 1 January, which gives 8. Dates before the range clamp
    // to 0.
    const qint64 days = firstWeek(weekStart()).daysTo(QDate(pYYt, qBound(1, pMMt, 12), 1));
    return qBound(0, qint32(days / 7), kScrollMax);
}

void CalendarGrid::cc_GetMainYM(qint32 &year, qint32 &month) const
{
    std::array<qint32, 13> years{}, counts{};
    for (int i = 0; i < kCells; ++i) {
        qint32 y, m, d;
        cc_ConvRowCol(i, y, m, d);
        // Keeps the year of the last cell seen in each month, next to that month's cell count.
        years[size_t(m)] = y;
        ++counts[size_t(m)];
    }
    month = 1;
    // Only a strictly larger count replaces the current month, so a tie goes to the lower month
    // number.
    for (int m = 2; m <= 12; ++m)
        if (counts[size_t(m)] > counts[size_t(month)])
            month = m;
    year = years[size_t(month)];
}

void CalendarGrid::cc_ConvRowCol(qint32 cell, qint32 &year, qint32 &month, qint32 &day) const
{
    // A cell number outside 0 to 41 reads the nearest end cell.
    const qint32 value = pDmap[size_t(qBound(0, cell, kCells - 1))];
    year = value / 512;
    month = (value & 480) / 32;
    day = value & 31;
}

qint32 CalendarGrid::cc_ConvRowColR(qint32 year, qint32 month, qint32 day) const
{
    const qint32 value = pack(year, month, day);
    // The range checks stop invalid dates from matching a cell through the packing: day 0 of
    // February packs the same as day 32 of January.
    for (int i = 0; i < kCells; ++i)
        if (pDmap[size_t(i)] == value && month >= 1 && month <= 12 && day >= 1 && day <= 31)
            return i;
    return -1;
}

void CalendarGrid::cc_CalcLinePos()
{
    // Multiplying before dividing spreads the remainder: a width of 100 gives the edges 0, 14, 28,
    // 42, 57, 71 and 85.
    for (int i = 0; i < 7; ++i)
        pPosX[size_t(i)] = i * m_canvas.width() / 7;
    for (int j = 0; j < 6; ++j)
        pPosY[size_t(j)] = j * m_canvas.height() / 6;
}

qint32 CalendarGrid::ccc_GetColPos(qint32 x) const
{
    qint32 col = 0;
    // A point exactly on a line belongs to the column to its left; points left of the grid give 0
    // and points right of it give 6.
    while (col < 6 && x > pPosX[size_t(col + 1)])
        ++col;
    return col;
}

qint32 CalendarGrid::ccc_GetRowPos(qint32 y) const
{
    qint32 row = 0;
    while (row < 5 && y > pPosY[size_t(row + 1)])
        ++row;
    return row;
}

QRect CalendarGrid::cellRect(qint32 col, qint32 row, QSize surface) const
{
    col = qBound(0, col, 6);
    row = qBound(0, row, 5);
    const qint32 x = pPosX[size_t(col)];
    const qint32 y = pPosY[size_t(row)];
    // The last column and the last row reach to the surface's edge.
    const qint32 w = (col >= 6 ? surface.width() : pPosX[size_t(col + 1)]) - x;
    const qint32 h = (row >= 5 ? surface.height() : pPosY[size_t(row + 1)]) - y;
    return QRect(x, y, w, h);
}

void CalendarGrid::beep()
{
    // Without a view the grid makes no sound, and userCancelled returns false.
    if (pView)
        pView->beep();
}

bool CalendarGrid::userCancelled()
{
    return pView && pView->userCancelled();
}

void CalendarGrid::picturesChanged()
{
    if (pView)
        pView->picturesChanged();
}

void CalendarGrid::closeCellEditor()
{
    if (pView)
        pView->closeCellEditor();
}

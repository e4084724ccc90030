#include "CalendarGrid.h"

#include "CalendarView.h"
#include "shared/Globals.h"

namespace {

constexpr qint32 kFirstYear = 1995;
constexpr qint32 kYearItems = 25; // the Year pop-up lists 1995 to 2019

// The Year pop-up has no item after 2019; a date of January 2020 shows 2019.
int yearIndex(qint32 year)
{
    return qBound(0, year - kFirstYear, kYearItems - 1);
}

} // namespace

void CalendarGrid::c_InitCal(qint32 selectItem)
{
    pSCItem = selectItem;
    // The grid, the current date, the main month, the pop-ups and the scroll
    // bar all take one month: the current date's, or today's when the current
    // date lies outside the range.
    if (pYYt < kFirstYear || pYYt > kFirstYear + kYearItems - 1 || pMMt < 1 || pMMt > 12)
        todayInRange(pYYt, pMMt, pDDt);
    pYYm = pYYt;
    pMMm = pMMt;
    if (pView) {
        pView->setYearIndex(yearIndex(pYYt));
        pView->setMonthIndex(pMMt - 1);
    }
    setCanvasSize(m_canvas);
    pX = pY = 0;
    pCol = pRow = -1;
    cc_ConvTto1();
    Globals::gEP = true;
    pER = true;
    if (pView)
        pView->setScrollValue(cc_Get1stColSbarR());
}

void CalendarGrid::syncPopups(qint32 year, qint32 month)
{
    pER = false;
    if (pView) {
        pView->setYearIndex(yearIndex(year));
        pView->setMonthIndex(month - 1);
    }
    pER = true;
}

void CalendarGrid::c_InitCalCurrent()
{
    // The pop-ups' handlers copy their items back; a date of January 2020,
    // which the Year pop-up lacks, must survive that.
    const qint32 y = pYYt, m = pMMt, d = pDDt;
    syncPopups(y, m);
    pYYt = y;
    pMMt = m;
    pDDt = d;
    cc_ConvTto1();
    // The shown month becomes the main month, so that its days are drawn in
    // full colours.
    pYYm = pYYt;
    pMMm = pMMt;
    const qint32 cell = cc_ConvRowColR(pYYt, pMMt, pDDt);
    pRow = cell / 7;
    pCol = cell - 7 * pRow;
}

void CalendarGrid::c_RedrawCal(qint32 type, qint32 popupIndex)
{
    switch (type) {
    case 1:
    case 2: {
        const qint32 n = type == 1 ? Globals::gCalenBack(pYYm, pMMm) : Globals::gCalenFore(pYYm, pMMm);
        if (n < 1) {
            beep();
            return;
        }
        pYYm = pYYt = n / 100;
        pMMm = pMMt = n % 100;
        syncPopups(pYYm, pMMm);
        break;
    }
    case 3: {
        qint32 y, m, d;
        todayInRange(y, m, d);
        if (pView && pView->viewMode() == 4)
            pView->showDayMemo(y, m, d);
        pYYt = pYYm = y;
        pMMt = pMMm = m;
        pDDt = d;
        syncPopups(pYYm, pMMm);
        Globals::gYYt = pYYt;
        Globals::gMMt = pMMt;
        Globals::gDDt = pDDt;
        if (pWinStat == kCardBase && Globals::gPref.value(14) == 1 && Globals::gDstat && pView)
            pView->refreshAlmanac();
        break;
    }
    case 4:
        pMMm = pMMt = qBound(0, popupIndex, 11) + 1;
        break;
    case 5:
        pYYm = pYYt = yearIndex(popupIndex + kFirstYear) + kFirstYear;
        break;
    default:
        return;
    }
    if (pER)
        cc_ConvTto1();
    pCol = -1;
    if (!pER)
        return;
    closeCellEditor();
    c_DrawCal();
    if (pView)
        pView->setScrollValue(cc_Get1stColSbarR());
}

void CalendarGrid::followMainMonth()
{
    qint32 y, m;
    cc_GetMainYM(y, m);
    if (m != pMMt) {
        pMMt = pMMm = m;
        pER = false;
        if (pView)
            pView->setMonthIndex(m - 1);
        pER = true;
    }
    if (y != pYYt) {
        pYYt = pYYm = y;
        pER = false;
        if (pView)
            pView->setYearIndex(yearIndex(y));
        pER = true;
    }
}

void CalendarGrid::c_RedrawCalArrow(qint32 direction)
{
    if (direction == -1 || direction == 1)
        cc_Get1stCol(direction, 7);
    followMainMonth();
    pCol = -1;
    if (pER) {
        closeCellEditor();
        c_DrawCal();
    }
}

void CalendarGrid::c_RedrawCalSbar(qint32 value)
{
    cc_Get1stColSbar(value);
    followMainMonth();
    pCol = -1;
    if (pER)
        c_DrawCal();
}

void CalendarGrid::c_SelCalItem(qint32 selectItem)
{
    pSCItem = selectItem;
    c_DrawCal();
}

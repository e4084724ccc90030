/*
 * Reads the board's day words and turns preference colour values into a month's full or light
 * tints. It also carries the two record colour commands: one sets the text colour of the current
 * day's first record, the other asks for a background colour for each record of the clicked day.
 * Both mark the board as changed and redraw the grid after a change.
 */
#include "CalendarGrid.h"

#include "board/BoardDB.h"
#include "platform/Ui.h"
#include "shared/Globals.h"

qint32 CalendarGrid::dayWord(qint32 year, qint32 month, qint32 day) const
{
    int row, slot;
    if (!pBrd || !DayMap::locate(year, month, day, &row, &slot))
        return 0;
    return pBrd->pCflg[row][size_t(slot)];
}

bool CalendarGrid::isFullTint(qint32 month) const
{
    // Preference 16 set to 1 shows every month in full and 0 shows only the main month (pMMm); any
    // other value shows no month in full.
    return pref(16) == 1 || (pref(16) == 0 && month == pMMm);
}

QColor CalendarGrid::tint(qint32 value, qint32 month) const
{
    return isFullTint(month) ? Globals::gClrItoC(value) : Globals::gClrLight(value);
}

void CalendarGrid::c_SetTextColor(const QColor &color)
{
    const qint32 k = Globals::gBitR(dayWord(pYYt, pMMt, pDDt), 0, 16);
    // With no board, dayWord gives 0, so this returns before pBrd is used.
    if (k == 0 || k >= pBrd->pRItem.size())
        return;
    pBrd->pRItem[k].textColor = Globals::gClrCtoI(color);
    pBrd->wChanged(true);
    if (!pER)
        return;
    if (pWinStat == kRecord)
        closeCellEditor();
    c_DrawCal();
}

void CalendarGrid::c_SetBackColor()
{
    qint32 y, m, d;
    // Works on the cell of the last click in the grid canvas, not on the current date.
    cc_ConvRowCol(cellAt(pX, pY), y, m, d);
    bool changed = false;
    const QList<qint32> records = pBrd->chain(Globals::gBitR(dayWord(y, m, d), 0, 16));
    for (qint32 k : records) {
        DayRecord &record = pBrd->pRItem[k];
        const std::optional<quint32> picked =
            Ui::get().chooseColor(quint32(record.backColor), QStringLiteral("背景色を指定して下さい。"));
        if (picked) {
            record.backColor = qint32(*picked);
            changed = true;
            pBrd->wChanged(true);
        }
        // Cancelling stops the remaining prompts; colours already picked stay set.
        if (userCancelled())
            break;
    }
    if (changed)
        c_DrawCal();
}

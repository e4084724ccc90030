#pragma once

#include "board/grid/CalendarGrid.h"
#include "board/grid/CalendarView.h"

// A window stand-in for the calendar grid: its pop-ups and scroll bar hand
// changed values back to the grid as the real controls' handlers do, and it
// counts what the grid asks of it.
class FakeCalendarView final : public CalendarView
{
public:
    CalendarGrid *grid = nullptr;
    int yearIndex = -1;
    int monthIndex = -1;
    int scrollValue = -1;
    int beeps = 0;
    int editorCloses = 0;
    int repaints = 0;
    int almanacRefreshes = 0;
    int mode = 0;
    QList<QList<qint32>> memos;

    void setYearIndex(int index) override
    {
        if (index == yearIndex)
            return;
        yearIndex = index;
        if (grid)
            grid->c_RedrawCal(5, index);
    }
    void setMonthIndex(int index) override
    {
        if (index == monthIndex)
            return;
        monthIndex = index;
        if (grid)
            grid->c_RedrawCal(4, index);
    }
    void setScrollValue(int value) override
    {
        if (value == scrollValue)
            return;
        scrollValue = value;
        if (grid)
            grid->c_RedrawCalSbar(value);
    }
    void beep() override { ++beeps; }
    void closeCellEditor() override { ++editorCloses; }
    void picturesChanged() override { ++repaints; }
    int viewMode() const override { return mode; }
    void showDayMemo(qint32 year, qint32 month, qint32 day) override { memos.append({year, month, day}); }
    void refreshAlmanac() override { ++almanacRefreshes; }
    bool userCancelled() override { return false; }
};

#pragma once

#include <QtGlobal>

// What the calendar grid asks of the window that shows it. The board window
// (and the card-base window) implement it; a grid without a view composes its
// pictures and skips the rest.
class CalendarView
{
public:
    virtual ~CalendarView() = default;

    // Sets the Year pop-up (index = year - 1995) or the Month pop-up (index =
    // month - 1) from code. The pop-up's change handler runs as for a user's
    // choice and hands the index to CalendarGrid::c_RedrawCal(5 or 4).
    virtual void setYearIndex(int index) = 0;
    virtual void setMonthIndex(int index) = 0;
    // Sets the scroll bar from code; when its value changes, its handler hands
    // the value to CalendarGrid::c_RedrawCalSbar.
    virtual void setScrollValue(int value) = 0;
    virtual void beep() = 0;
    // Board window: stores and closes the in-cell editor; card-base window:
    // parks the in-cell card list.
    virtual void closeCellEditor() = 0;
    // The composed pictures (grid, ruler) changed: the canvases repaint them.
    virtual void picturesChanged() = 0;
    // The view mode: 0 calendar, 1 record list, 4 three panes.
    virtual int viewMode() const = 0;
    // Three-pane view, "today": stores the memo shown, shows the memo of the
    // date and makes it the window's current date, then selects its row of the
    // record list.
    virtual void showDayMemo(qint32 year, qint32 month, qint32 day) = 0;
    // The almanac window shows the date Globals::gYYt/gMMt/gDDt (only called
    // while it is open).
    virtual void refreshAlmanac() = 0;
    // Called after every step of a long walk; true when the user cancelled.
    virtual bool userCancelled() = 0;
};

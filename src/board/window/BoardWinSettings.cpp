// The board window's preferences command: the board preferences sheet over
// the window, and what a saved sheet changes in the window.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/BoardPrefs.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/BoardWinPref.h"
#include "shared/Globals.h"

void BoardWin::a_ShowPrefDlg()
{
    const bool cardBase = isCardBase();
    BoardWinPref sheet(this);
    if (!cardBase)
        sheet.pPathOrg = pBrd->pDoc;
    sheet.setValues(BoardPrefs::fill(*pBrd, cardBase, Globals::gPref.value(19) == 1, sheet.pFonts));
    sheet.exec();
    if (!sheet.pReturn)
        return;
    const qint32 shift = sheet.values().apply(*pBrd);
    if (shift != 0 && m_grid) {
        // The grid keeps its week and starts it on the new first weekday.
        m_grid->cc_Get1stCol(shift, 1);
        takeGridDates();
    }
    if (pER && pMode == BoardLayout::kCalendar) {
        a_SwitchPanel(BoardLayout::kCalendar);
        c_DrawCal();
    }
}

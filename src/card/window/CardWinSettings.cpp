// The card document's settings dialog, opened from the toolbar.
#include "card/window/CardWin.h"

#include "card/CardDB.h"
#include "card/window/CardWinPref.h"
#include "shared/Globals.h"

using namespace Globals;

void CardWin::ShowPrefDlg()
{
    CardWinPref dialog(this);
    dialog.fill(CardSettings::of(*pCrd, gPref.value(19) == 1));
    const qint32 old = pCrd->pPref.value(4);
    dialog.exec();
    if (!dialog.pReturn)
        return;
    dialog.settings().applyTo(*pCrd, gPrefS.value(9));
    ShowPrefDlgStyle(old);
}

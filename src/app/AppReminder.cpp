// The reminders: the scan of the card documents at start-up and on demand,
// and the window that lists what is due.
#include "app/App.h"

#include "platform/HoldingUi.h"
#include "platform/Ui.h"
#include "platform/WalkProgress.h"
#include "reminders/ReminderLines.h"
#include "reminders/ReminderScan.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "windows/Reminder.h"

#include <QDate>
#include <QLabel>

using namespace Globals;

void App::GenReminder()
{
    if (gPrefS.value(19).isEmpty())
        return;
    if (!GenReminder2() || pRmax == 0 || stopping())
        return;
    showReminderWindow(gPref.value(8) != 0 ? gPref.value(9) * 1000 : -1);
}

void App::ShowReminder()
{
    if (gPrefS.value(19).isEmpty()) {
        gCautionDlg1(nullptr, gDialog.value(25));
        return;
    }
    // A cancelled scan shows nothing: what it found so far is no list.
    if (!GenReminder2() || stopping())
        return;
    if (pRmax == 0) {
        // Cards the scan could not judge have been told of; "none" would
        // not be true.
        if (pRpastCalendar == 0)
            gCautionDlg1(nullptr, gDialog.value(26));
        return;
    }
    showReminderWindow(-1);
}

bool App::GenReminder2()
{
    pCItem.clear();
    pRmax = 0;
    pRpastCalendar = 0;
    // Today is the date of the start, also after midnight.
    ReminderScan scan(QDate(gYY, gMM, gDD));
    HoldingUi held;
    bool finished = false;
    {
        WalkProgress progress(nullptr);
        progress.setLabel(QStringLiteral("リマインダを確認しています…"));
        FolderWalk walk = FolderWalk::cardDocuments([&progress] { return progress.step(); });
        finished = scan.run(walk);
    }
    if (!finished)
        return false;
    // Said once, however many cards ran before the first day.
    if (scan.shiftStopped())
        gCautionDlg1(nullptr, gDialog.value(33));
    if (!scan.summary().isEmpty())
        Ui::get().messageBox(scan.summary());
    held.showHeld();
    pCItem = scan.items();
    pRmax = qint32(pCItem.size());
    pRpastCalendar = scan.pastCalendar();
    return true;
}

bool App::GenReminderSch(Reminder &window) const
{
    const QList<ReminderLines::Line> lines = ReminderLines::events(pCItem);
    window.appendLines(lines);
    return !lines.isEmpty();
}

void App::GenReminderMemo(Reminder &window, bool eventsWritten) const
{
    window.appendLines(ReminderLines::memos(pCItem, eventsWritten, gPref.value(7) != 0));
}

void App::showReminderWindow(qint32 closeAfterMs)
{
    Reminder window;
    GenReminderMemo(window, GenReminderSch(window));
    window.RTitle->setText(ReminderLines::title(gYY, gMM, gDD));
    window.setCloseAfter(closeAfterMs);
    window.exec();
    if (window.closedByUser())
        pQuit = false;
    const qint32 chosen = window.chosenItem();
    if (chosen >= 0 && chosen < pCItem.size())
        GenWinCard(pCItem.at(chosen).path, true, pCItem.at(chosen).page, pCItem.at(chosen).page, 0, 0);
}

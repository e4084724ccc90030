// Saving the card document, the confirm button, closing the window and the
// window's menu items.
#include "card/window/CardWin.h"

#include "card/CardDB.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/ToolbarBoard.h"
#include "platform/FileMeta.h"
#include "platform/Ui.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

#include <QAction>

using namespace Globals;

namespace {

void enable(const char *item, bool on = true)
{
    if (QAction *action = Menu::instance().item(QString::fromLatin1(item)))
        action->setEnabled(on);
}

} // namespace

// ------------------------------------------------------------------ saving

void CardWin::SaveFile()
{
    const qint32 shown = pCrtIdx;
    bool written = false;
    if (shown >= 0) {
        EditFieldMove();
        written = SetDictionaryChg(shown, true);
    }
    if (pCrd->SaveFile(gDocName(pCrd->pDoc), false))
        pCrd->SaveFileRscs(true);
    if (written)
        SetControl(shown);
}

bool CardWin::FileSaveAs_Action()
{
    const QString previousDoc = pCrd->pDoc;
    const QDateTime modified = pCrd->pDateM;
    commitShown(true);
    const QString password = pCrd->pPass;
    // The copy is written without a document password; the document keeps its
    // own until the copy exists.
    pCrd->pPass = QStringLiteral("no");
    if (!pCrd->SaveFile(gDocName(pCrd->pDoc), true)) {
        pCrd->pPass = password;
        return false;
    }
    pCrd->SaveFileRscs(false);
    // The earlier file keeps its dates; a copy written over it is new content.
    if (!previousDoc.isEmpty() && previousDoc != pCrd->pDoc && modified.isValid())
        FileMeta::setModified(previousDoc, modified);
    return false;
}

void CardWin::SavePage()
{
    const qint32 row = selectedRow();
    if (row < 0)
        return;
    const qint32 page = pageOfRow(row);
    EditFieldMove();
    if (SetDictionaryChg(page, true)) {
        pCrd->ChkRepeat();
        SetControl(page);
    }
    SetListItemRef(row);
    SetBtnStat(true);
}

// ------------------------------------------------------------------ closing

bool CardWin::Event_CancelClose()
{
    // The toolbar lies inside the frame on this desktop, so the top is
    // stored as it is; the position is the frame's, as the opening moves it.
    pCrd->pPref2[1] = pos().x();
    pCrd->pPref2[2] = pos().y();
    pCrd->pPref2[3] = width();
    pCrd->pPref2[4] = height();
    pCrd->pPref2[5] = pSepY;
    return CloseApp();
}

bool CardWin::CloseApp()
{
    commitShown(false);
    if (!pCrd->pChanged) {
        if (!pCrd->pOld)
            pCrd->SaveFileRscs(false);
    } else {
        const QString message = gDialog.value(11) + title() + gDialog.value(pCrd->pOld ? 56 : 12);
        const qint32 answer = gCautionDlg(this, 3, QStringLiteral("保存しない"), QStringLiteral("キャンセル"),
                                          QStringLiteral("保存する"), message);
        pCrd->pInitPage = qMax(0, selectedRow());
        if (answer == Ui::Cancel)
            return true;
        if (answer == Ui::Third) {
            if (!pCrd->pOld)
                pCrd->SaveFileRscs(false);
        } else {
            // An older document is saved through the dialog into a new file.
            const bool old = pCrd->pOld;
            pCrd->pClose = true;
            if (!pCrd->SaveFile(gDocName(pCrd->pDoc), old)) {
                // A cancelled save dialog or a failed save keeps the window
                // and its edits, so that nothing is lost without a word.
                pCrd->pClose = false;
                return true;
            }
            pCrd->SaveFileRscs(!old);
        }
    }
    forgetWindowMenuEntry();
    return false;
}

// ------------------------------------------------------------------ menus

void CardWin::Event_EnableMenuItems()
{
    for (const char *item : {"FileClose", "FileSave", "FileSaveAs", "EditSelectAll", "FilePrint"})
        enable(item);
    if (m_panel == 0 && bodyHasSelection())
        enable("OpAddmsg");
    if (EPFitStyle(false))
        enable("EditPasteFitStyle");
}

bool CardWin::handleMenuAction(const QString &item)
{
    if (item == QLatin1String("WinCollapse")) {
        showMinimized();
        return true;
    }
    if (item == QLatin1String("WinZoom")) {
        WinZoom();
        return true;
    }
    if (item == QLatin1String("EditPasteFitStyle")) {
        EPFitStyle(true);
        return true;
    }
    if (item == QLatin1String("FileClose")) {
        close();
        return true;
    }
    if (item == QLatin1String("FileSave")) {
        SaveFile();
        return true;
    }
    if (item == QLatin1String("FileSaveAs")) {
        FileSaveAs_Action();
        return true;
    }
    if (item == QLatin1String("FilePrint")) {
        PrintCard();
        return true;
    }
    if (item == QLatin1String("OpAddmsg"))
        return OpAddmsg_Action();
    if (item == QLatin1String("EditSelectAll")) {
        EditSelectAll_Action();
        return true;
    }
    return false;
}

bool CardWin::EditSelectAll_Action()
{
    TextAreaJP2Undo *area = bodyArea();
    area->setFocus();
    area->selectAll();
    return false;
}

// ------------------------------------------------------------------ toolbar

void CardWin::ToolbarCard1_Action(const ToolButton &item)
{
    if (item.Name == QLatin1String("ToolItem6"))
        SaveFile();
    else if (item.Name == QLatin1String("ToolItem1"))
        PageNew();
    else if (item.Name == QLatin1String("ToolItem2"))
        DeleteItem();
    else if (item.Name == QLatin1String("ToolItem3"))
        SavePage();
    else if (item.Name == QLatin1String("ToolItem5"))
        ShowPrefDlg();
}

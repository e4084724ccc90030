// Committing the open editors, saving the board and closing the window.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/window/RecordEditWin.h"
#include "controls/TextAreaJP2Undo.h"
#include "platform/FileMeta.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace Globals;

namespace {

constexpr char kNoPassword[] = "no";

} // namespace

// ---------------------------------------------------------- editors

void BoardWin::a_FileSave()
{
    if (!pBrd)
        return;
    if (pMode == BoardLayout::kThreePane) {
        TextArea5->Vek_DiscardTextEntry();
        if (memoStorable())
            pBrd->AddRDB(pMemoYY, pMemoMM, pMemoDD, *TextArea5->document(), pMemoTag);
        if (pBrd->pChanged) {
            const bool guard = pER2;
            pER2 = true;
            l1_SetListItem();
            pER2 = guard;
        }
        return;
    }
    if (cellEditorOpen())
        storeCellEditor();
    if (pREwin) {
        RecordEditWin &window = RecordEditWin::instance();
        a_EditWinMove();
        storeEditorText(window.pYY, window.pMM, window.pDD, *window.EditField1[1]->document());
        window.close();
    }
}

// ---------------------------------------------------------- saving

bool BoardWin::saveBoard(bool saveAs)
{
    // An older-format board is always written as a new file of this format.
    if (pBrd->pOld || saveAs)
        return pBrd->SaveBDB(gDocName(pBrd->pDoc), true) && pBrd->SaveBDBrscs(false);
    return pBrd->SaveBDB(gDocName(pBrd->pDoc), false) && pBrd->SaveBDBrscs(true);
}

bool BoardWin::FileSave_Action()
{
    a_FileSave();
    saveBoard(false);
    return false;
}

bool BoardWin::FileSaveAs_Action()
{
    const QString previousDoc = pBrd->pDoc;
    const QDateTime previousModified = pBrd->pDateM;
    const QString password = pBrd->pPass;
    // The copy is written without a document password; the board keeps its
    // own until the copy exists.
    pBrd->pPass = QString::fromLatin1(kNoPassword);
    a_FileSave();
    if (!pBrd->SaveBDB(gDocName(pBrd->pDoc), true)) {
        pBrd->pPass = password;
        return false;
    }
    pBrd->SaveBDBrscs(false);
    // The earlier file keeps its dates; a copy written over it is new content.
    if (!previousDoc.isEmpty() && previousDoc != pBrd->pDoc && previousModified.isValid())
        FileMeta::setModified(previousDoc, previousModified);
    return false;
}

// ---------------------------------------------------------- closing

bool BoardWin::FileClose_Action()
{
    close();
    return false;
}

void BoardWin::storeWindowSettings()
{
    QStringList widths;
    for (int column = 0; column < ItemList->columnCount(); ++column)
        widths << QString::number(ItemList->header()->isSectionHidden(column) ? 0 : ItemList->columnWidth(column));
    pBrd->pPrefS2[1] = widths.join(QLatin1Char(','));
    const bool board = pWinStat == QLatin1String("Record");
    QList<qint32> &settings = board ? pBrd->pPref2 : pBrd->pPref;
    const int first = board ? 1 : 11;
    // Stored as the opening restores it: the position of the window's frame
    // (its top lies above the toolbar) and the size of its inside.
    settings[first] = pos().x();
    settings[first + 1] = pos().y();
    settings[first + 2] = width();
    settings[first + 3] = height();
    if (!board)
        return;
    pBrd->pPref2[5] = pSepAy;
    pBrd->pPref2[6] = pSepBx;
    pBrd->pPref2[7] = qMax(0, ItemList->sortColumn());
    pBrd->pPref2[8] = ItemList->header()->sortIndicatorOrder() == Qt::DescendingOrder ? -1 : 1;
}

bool BoardWin::Event_CancelClose()
{
    d_CloseDrawer();
    forgetDrawerFolder();
    storeWindowSettings();
    if (pWinStat != QLatin1String("Record")) {
        a_CloseWinC();
        return false;
    }
    return a_CloseWinB();
}

bool BoardWin::a_CloseWinB()
{
    a_FileSave();
    if (!pBrd->pChanged) {
        if (!pBrd->pOld)
            pBrd->SaveBDBrscs(false);
    } else {
        qint32 answer = Ui::Main;
        // Finished cards taken in at quit are saved without a question;
        // an older-format board is never written in place, so it asks.
        if (!pBrd->pChanged2 || pBrd->pOld) {
            const QString message =
                gDialog.value(11) + documentTitle() + gDialog.value(pBrd->pOld ? 56 : 12);
            answer = gCautionDlg(this, 3, QStringLiteral("保存しない"), QStringLiteral("キャンセル"),
                                 QStringLiteral("保存する"), message);
        }
        if (answer == Ui::Cancel)
            return true;
        if (answer == Ui::Third) {
            if (!pBrd->pOld)
                pBrd->SaveBDBrscs(false);
        } else if (!saveBoard(false)) {
            // A cancelled save dialog or a failed save keeps the window, so
            // that no edit is lost without a word.
            return true;
        }
    }
    forgetWindowMenuEntry();
    return false;
}

void BoardWin::a_CloseWinC()
{
    forgetWindowMenuEntry();
    gBstat = false;
    if (!pBrd->SavePrefC())
        gCautionDlg1(this, QStringLiteral("カードベースの設定ファイル「cbase」を保存できませんでした。"
                                          "ウインドウの位置や休日の設定は次の起動には引き継がれません。"));
}

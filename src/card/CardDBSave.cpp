// Save and Save As from the card window, the light save of the window
// settings with the backup generations, and the navigator's new card file.
#include "CardDB.h"

#include "card/CardHost.h"
#include "card/CardTransferJournal.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsPath.h"

#include <QFileInfo>

namespace {

const QString kExtension = QStringLiteral("qzc");

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void CardDB::tellSaveFailure(const QString &what) const
{
    caution(what.arg(displayName(pDoc)) + Globals::gCR + QStringLiteral("（%1）").arg(m_error));
}

bool CardDB::chooseFile(const QString &name, bool saveAs)
{
    const QString title =
        !pDoc.isEmpty() && saveAs ? QStringLiteral("別名で保存") : QStringLiteral("保存");
    const auto openElsewhere = [this](const QString &file) { return pCwin && pCwin->openElsewhere(file); };
    const QString chosen =
        Globals::gSaveDocDlg(title, name, QStringLiteral("カード (*.qzc)"), kExtension, openElsewhere);
    if (chosen.isEmpty())
        return false;
    pDoc = chosen;
    pPath = pDoc;
    return true;
}

bool CardDB::SaveFile(const QString &name, bool saveAs)
{
    // An older card file cannot hold the current format: it is saved as a
    // new file through the dialog.
    const bool asNew = pDoc.isEmpty() || saveAs || pOld;
    const QString previousDoc = pDoc;
    const QString previousPath = pPath;
    if (asNew && !chooseFile(name, saveAs || pOld))
        return false;
    // The collection and the roll-forward change pages; a save that fails
    // takes both back, so that the next save offers the same cards again.
    const QList<CardPage> pagesBefore = pPage;
    m_staged.clear();
    SaveForward();
    ChkRepeat();
    if (!SaveFile2(asNew ? QStringLiteral("new") : QStringLiteral("open"))) {
        pPage = pagesBefore;
        m_staged.clear();
        pDoc = previousDoc;
        pPath = previousPath;
        return false;
    }
    if (!m_staged.isEmpty()) {
        Globals::gCtoB.append(m_staged);
        Globals::gCtoB[0] = QString::number(Globals::gCtoB.value(0).toInt() + m_staged.size() / 5);
        m_staged.clear();
        CardTransferJournal::save(Globals::gCtoB);
    }
    if (asNew) {
        pOld = false;
        if (pCwin) {
            pCwin->setTitle(displayName(pDoc));
            pCwin->fileCreated(pDoc);
        }
        return true;
    }
    const QString before = pDoc;
    Globals::gFileAddExtF(pDoc, kExtension);
    if (pDoc != before) {
        pPath = pDoc;
        if (pCwin)
            pCwin->setTitle(displayName(pDoc));
    }
    return true;
}

bool CardDB::SaveFile2(const QString &saveMode)
{
    if (pCwin)
        pCwin->restoreUserOrder();
    m_lastSaveFailed = !SaveContent(saveMode, pDoc);
    if (m_lastSaveFailed) {
        // The changes stay marked, so that nothing is lost without a word.
        tellSaveFailure(QStringLiteral("書類「%1」を保存できませんでした。変更はまだ保存されていません。"));
        return false;
    }
    wChanged(false);
    return true;
}

bool CardDB::SaveFileRscs(bool rotate)
{
    if (pDoc.isEmpty() || pOld)
        return true;
    // After a failed save the file on disk is the one from before: it is not
    // shifted into the generations as if it were the saved document.
    if (pBack == Globals::kBackupDone && !(rotate && m_lastSaveFailed))
        Globals::gBackupFolderDel(pDoc, rotate);
    if (!SaveContent(QStringLiteral("openPref"), pDoc)) {
        tellSaveFailure(QStringLiteral("書類「%1」のウインドウの設定を保存できませんでした。"));
        return false;
    }
    Globals::gFileAddCT(pDoc, kKind);
    return true;
}

bool CardDB::GenCardFile(const QString &file)
{
    InitPref();
    InitPref2();
    pPage.resize(1);
    InitPage(Globals::gYY, Globals::gMM, Globals::gDD);
    if (!SaveContent0(QStringLiteral("newNavi"), file))
        return false;
    pDoc = file;
    Globals::gFileAddExtF(pDoc, kExtension);
    return true;
}

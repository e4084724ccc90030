// Save and Save As from the card window, the light save of the window
// settings with the backup generations, and the navigator's new card file.
#include "CardDB.h"

#include "card/CardHost.h"
#include "card/CardJournalMove.h"
#include "card/CardTransferJournal.h"
#include "shared/DocNotices.h"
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
    caution(DocNotices::failed(what, pDoc, m_error));
}

void CardDB::tellRepair() const
{
    if (m_repaired)
        caution(DocNotices::repaired(pDoc));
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
    auto undo = [&] {
        pPage = pagesBefore;
        pDoc = previousDoc;
        pPath = previousPath;
        return false;
    };
    m_staged.clear();
    SaveForward();
    ChkRepeat();
    const QString save = CardTransferJournal::newSave();
    const qint32 collected = qint32(m_staged.size() / 5);
    if (!journalCollected(save))
        return undo();
    m_save = save;
    const bool saved = SaveFile2(asNew ? QStringLiteral("new") : QStringLiteral("open"));
    m_save.clear();
    // A document that reached its place although its save reported a failure
    // (its folder could not be synced) holds its cards as forwarded: they
    // stay in the list, and the document stays where it was written. So do
    // they when the document cannot be read back to tell: it may hold them.
    // Only a document known not to hold the save gives its cards back.
    if (!saved && CardTransferJournal::documentLacks(pDoc, save)) {
        CardTransferJournal::takeBack(collected);
        return undo();
    }
    if (asNew) {
        pOld = false;
        if (pCwin) {
            pCwin->setTitle(displayName(pDoc));
            pCwin->fileCreated(pDoc);
        }
        return saved;
    }
    const QString renamed = pDoc;
    addExtension();
    if (pDoc != renamed) {
        pPath = pDoc;
        if (pCwin)
            pCwin->setTitle(displayName(pDoc));
    }
    return saved;
}

void CardDB::addExtension()
{
    const QFileInfo file(pDoc);
    const QString named = file.absolutePath() + QLatin1Char('/') + Globals::gFileAddExt(file.fileName(), kExtension);
    if (named == pDoc)
        return;
    // Without the journal's record of the rename, the name stays as it is.
    const CardJournalMove carried(pDoc, named);
    if (carried.recorded())
        Globals::gFileAddExtF(pDoc, kExtension);
}

bool CardDB::journalCollected(const QString &save)
{
    // The cards reach the journal before the document marks them as
    // forwarded: a crash in between leaves entries whose save the document
    // does not hold, which the next start leaves out.
    const QStringList staged = m_staged;
    m_staged.clear();
    if (staged.isEmpty() || CardTransferJournal::append(staged, save))
        return true;
    caution(QStringLiteral("完了したカードの転記リスト「%1」を書き込めなかったため、書類「%2」を保存しませんでした。")
                .arg(QFileInfo(CardTransferJournal::path()).fileName(), displayName(pDoc)));
    return false;
}

bool CardDB::SaveFile2(const QString &saveMode)
{
    if (pCwin)
        pCwin->restoreUserOrder();
    m_lastSaveFailed = !SaveContent(saveMode, pDoc);
    if (m_lastSaveFailed) {
        // The changes stay marked, so that nothing is lost without a word.
        tellSaveFailure(DocNotices::notSaved());
        return false;
    }
    tellRepair();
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
        tellSaveFailure(DocNotices::settingsNotSaved());
        return false;
    }
    tellRepair();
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

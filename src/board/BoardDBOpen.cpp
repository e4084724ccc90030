// Opening a board for its window, Save and Save As, and the close-time save
// of the window settings with the backup generations.
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "platform/Clock.h"
#include "shared/DocNotices.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsPath.h"

#include <QFileInfo>

namespace {

const QString kNew = QStringLiteral("new");
const QString kOpen = QStringLiteral("open");
const QString kOpenPref = QStringLiteral("openPref");
const QString kExtension = QStringLiteral("qzb");
const QString kDefaultWidths = QStringLiteral("140,1*,0,0,0");

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void BoardDB::tellLoadFailure() const
{
    // A board that could not be read whole is not opened: an empty board in
    // its place would overwrite the good file at the next save.
    if (m_told)
        return;
    caution(DocNotices::notRead(pIdxPath, m_error));
}

void BoardDB::tellSaveFailure(const QString &what) const
{
    caution(DocNotices::failed(what, pDoc, m_error));
}

void BoardDB::tellRepair() const
{
    if (m_repaired)
        caution(DocNotices::repaired(pDoc));
}

bool BoardDB::InitAppB()
{
    pRIcnt = 1;
    InitPref();
    InitPref2();
    InitPref3();
    if (!pIdxPath.isEmpty()) {
        if (!loadFile(true)) {
            tellLoadFailure();
            return false;
        }
        if (!pOld && pBwin)
            pBwin->setSeparators(pPref2.value(5), pPref2.value(6));
        // The copy is taken once the document is known to be whole, so that a
        // document that is not opened leaves no copy behind.
        pBack = Globals::gBackUpFolder(pIdxPath);
    } else {
        pDateC = Clock::now();
        pDateM = pDateC;
    }
    const QStringList widths = pPrefS2.value(1).split(QLatin1Char(','));
    if (widths.size() < 5 || widths[4] != QLatin1String("0"))
        pPrefS2[1] = kDefaultWidths;
    return true;
}

bool BoardDB::SaveBDB(const QString &name, bool saveAs)
{
    if (!pDoc.isEmpty() && !saveAs) {
        if (!SaveBDB2(kOpen))
            return false;
        Globals::gFileAddExtF(pDoc, kExtension);
        // The board follows its file when the file was given its extension.
        pIdxPath = pDoc;
        return true;
    }
    const QString title = pDoc.isEmpty() ? QStringLiteral("保存") : QStringLiteral("別名で保存");
    const auto openElsewhere = [this](const QString &file) { return pBwin && pBwin->openElsewhere(file); };
    const QString chosen =
        Globals::gSaveDocDlg(title, name, QStringLiteral("ボード (*.qzb)"), kExtension, openElsewhere);
    if (chosen.isEmpty())
        return false;
    const QString previousDoc = pDoc;
    const QString previousPath = pIdxPath;
    pDoc = chosen;
    pIdxPath = pDoc;
    if (!SaveBDB2(kNew)) {
        pDoc = previousDoc;
        pIdxPath = previousPath;
        return false;
    }
    if (pBwin) {
        pBwin->setTitle(displayName(pDoc));
        pBwin->fileCreated(pDoc);
    }
    return true;
}

bool BoardDB::SaveBDB2(const QString &saveMode)
{
    if (!SaveContent(saveMode)) {
        // The changes stay marked, so that nothing is lost without a word.
        tellSaveFailure(DocNotices::notSaved());
        return false;
    }
    wChanged(false);
    pChanged2 = false;
    return true;
}

bool BoardDB::SaveBDBrscs(bool rotate)
{
    if (pDoc.isEmpty())
        return true;
    if (pBack == Globals::kBackupDone)
        Globals::gBackupFolderDel(pDoc, rotate);
    if (!SaveContent(kOpenPref)) {
        tellSaveFailure(DocNotices::settingsNotSaved());
        return false;
    }
    tellRepair();
    Globals::gFileAddCT(pDoc, kKind);
    return true;
}

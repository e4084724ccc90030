// Copying another board's settings into the board preferences sheet. The
// other board is only read, through a board object of its own; its values
// reach the edited board only when the sheet is saved.
#include "board/window/BoardWinPref.h"

#include "board/BoardDB.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

#include <QFileInfo>

namespace {

bool isBoardFile(const QString &path)
{
    return Globals::gFileMatch(path, BoardDB::kCreator, BoardDB::kKind)
           || Globals::gFileMatch(path, BoardDB::kCreator, BoardDB::kOldKind);
}

} // namespace

void BoardWinPref::ApplyAnotherSet()
{
    const QString path = Ui::get().openDocument(QStringLiteral("開く"), Globals::gPrefS.value(19),
                                                QStringLiteral("board"), isBoardFile);
    if (path.isEmpty())
        return;
    if (!isBoardFile(path)) {
        Ui::get().messageBox(QStringLiteral("未登録のファイルタイプです。"));
        return;
    }
    if (ApplyAnotherSet1(path) && ApplyAnotherSet2(path))
        ApplyAnotherSet3();
}

bool BoardWinPref::ApplyAnotherSet1(const QString &path)
{
    // The same file under another spelling (a link, "..") is still this
    // board's own file.
    if (pPathOrg.isEmpty() || !Globals::gSameFile(path, pPathOrg))
        return true;
    Globals::gCautionDlg1(this, Globals::gDialog.value(46));
    return false;
}

bool BoardWinPref::ApplyAnotherSet2(const QString &path)
{
    auto other = std::make_unique<BoardDB>();
    other->pIdxPath = path;
    if (!other->InitAppBclass(false)) {
        if (!other->toldUser())
            Globals::gCautionDlg1(this, QStringLiteral("書類「%1」を読み込めなかったので、設定は変更していません。")
                                            .arg(QFileInfo(path).fileName()));
        return false;
    }
    m_staging = std::move(other);
    return true;
}

void BoardWinPref::ApplyAnotherSet3()
{
    if (!m_staging)
        return;
    BoardPrefs shown = values();
    shown.copyFrom(*m_staging, pFonts);
    setValues(shown);
    m_staging.reset();
}

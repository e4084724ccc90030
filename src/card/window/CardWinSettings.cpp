// The card document's settings dialog, opened from the toolbar.
#include "card/window/CardWin.h"

#include "card/CardDB.h"
#include "card/window/CardWinPref.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"

using namespace Globals;

namespace {

// A password goes only when the user agrees, and a protection that cannot be
// set is told: settings keeps the document's password otherwise.
void settlePassword(QWidget *window, CardSettings &settings, const CardDB &document)
{
    switch (settings.passwordChange(document, gPrefS.value(9))) {
    case CardSettings::PasswordChange::Removed:
        if (gCautionDlg(window, 2, QString(), QStringLiteral("キャンセル"), QStringLiteral("解除"),
                        QStringLiteral("この書類のパスワードを解除します。保存すると、パスワードなしで開けるようになります。"
                                       "よろしいですか？"))
            != Ui::Main)
            settings.protectedByPassword = true;
        break;
    case CardSettings::PasswordChange::Unavailable:
        gCautionDlg1(window, QStringLiteral("アプリケーションのパスワードが設定されていないので、"
                                            "書類をパスワードで保護できません。"));
        break;
    case CardSettings::PasswordChange::Kept:
    case CardSettings::PasswordChange::Set:
        break;
    }
}

} // namespace

void CardWin::ShowPrefDlg()
{
    CardWinPref dialog(this);
    dialog.fill(CardSettings::of(*pCrd, gPref.value(19) == 1));
    const qint32 old = pCrd->pPref.value(4);
    dialog.exec();
    if (!dialog.pReturn)
        return;
    CardSettings settings = dialog.settings();
    settlePassword(this, settings, *pCrd);
    settings.applyTo(*pCrd, gPrefS.value(9));
    ShowPrefDlgStyle(old);
}

// Keeping a board's records consistent with its styled-text setting.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "platform/Ui.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsStyle.h"
#include "shared/StyledText.h"

#include <QTextDocument>

using namespace Globals;

namespace {

const QString kStyleQuestion =
    QStringLiteral("本文にスタイルが適用されていますが、スタイルなしの設定になっています。スタイルありに変更しますか？"
                   "それとも、スタイルを削除しますか？");

} // namespace

void BoardWin::a_StyleWarning()
{
    if (pBrd->pPref.value(1) == BoardLayout::kThreePane || pBrd->pPref.value(48) == 1)
        return;
    bool styled = false;
    for (qint32 i = 1; i < pBrd->pRItem.size() && !styled; ++i)
        styled = pBrd->pRItem.at(i).isLive() && gStyleCount(pBrd->pRItem.at(i).text);
    if (!styled)
        return;
    const qint32 answer = gCautionDlg(this, 3, QStringLiteral("削除する"), QStringLiteral("キャンセル"),
                                      QStringLiteral("変更する"), kStyleQuestion);
    if (answer == Ui::Third) {
        a_StyleWrnRemove();
        // The records changed: closing the board asks to keep that.
        pBrd->wChanged(true);
    } else if (answer == Ui::Main) {
        pBrd->pPref[48] = 1;
        pBrd->wChanged(true);
    }
}

void BoardWin::a_StyleWrnRemove()
{
    for (qint32 i = 1; i < pBrd->pRItem.size(); ++i) {
        DayRecord &record = pBrd->pRItem[i];
        if (!record.isLive() || !gStyleCount(record.text))
            continue;
        // One run of the plain text in the record font and size, in black.
        QTextDocument scratch;
        defaultStyled(gStyleText(record.text)).toDocument(scratch);
        record.text = gStyleGet(scratch);
    }
}

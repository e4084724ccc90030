// Plain and styled card bodies: the warning about styles in a plain
// document, moving the body between the two areas, and the paste that takes
// the surrounding style.
#include "card/window/CardWin.h"

#include "platform/WalkProgress.h"
#include "card/CardDB.h"
#include "controls/TextAreaJP2Undo.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace Globals;

// Nothing is asked when the document already uses styled bodies or no page body holds styles. The
// main answer switches the document to styled bodies, marks it changed and moves the body over,
// passing 0 as the setting before the change. The third answer strips the styles from every page.
// Cancel leaves everything as it is.
void CardWin::StyleWarning()
{
    if (pCrd->pPref.value(4) == 1)
        return;
    if (!holdsStyledBody())
        return;
    const qint32 answer = gCautionDlg(
        this, 3, QStringLiteral("削除する"), QStringLiteral("キャンセル"), QStringLiteral("変更する"),
        QStringLiteral("本文にスタイルが適用されていますが、スタイルなしの設定になっています。スタイルありに変更しますか？"
                       "それとも、スタイルを削除しますか？"));
    if (answer == Ui::Main) {
        pCrd->pPref[4] = 1;
        pCrd->wChanged(true);
        ShowPrefDlgStyle(0);
    } else if (answer == Ui::Third) {
        StyleWrnRemove();
    }
}

// Stops at the first page whose body holds styles. The progress steps once for each page before
// that, and it cannot be cancelled.
bool CardWin::holdsStyledBody()
{
    WalkProgress walk(this, WalkProgress::Cancel::NotOffered);
    for (qint32 i = 0; i < pCrd->pPage.size(); ++i) {
        if (gStyleCount(pCrd->pPage.at(i).bytes(CardPage::Body)))
            return true;
        walk.step();
    }
    return false;
}

void CardWin::StyleWrnRemove()
{
    const TextAreaJP2Undo *area = bodyArea();
    WalkProgress walk(this, WalkProgress::Cancel::NotOffered);
    for (qint32 i = 0; i < pCrd->pPage.size(); ++i) {
        CardPage &page = pCrd->pPage[i];
        const QByteArray style = page.bytes(CardPage::Body);
        // A styled body is rebuilt from its plain text alone. Its stored line breaks are turned
        // into newlines and the text is put into the scratch field in the body area's font. The
        // page then takes the scratch field's style, so it keeps its text but loses its own
        // styles.
        if (gStyleCount(style)) {
            DmyField->setFont(area->font());
            DmyField->document()->setDefaultFont(area->font());
            DmyField->setPlainText(gStyleText(style).replace(gCR, QLatin1String("\n")));
            page.insert(CardPage::Body, gStyleGet(*DmyField->document()));
        }
        walk.step();
    }
}

// Called with the setting as it was before the change, so an unchanged setting does nothing. Going
// from plain to styled, the plain text takes the scratch field's style with the font "System" and
// goes into the styled area. Going the other way, the plain area takes only the styled area's
// text. The area now in use is then bound to this window and the layout is redone.
void CardWin::ShowPrefDlgStyle(qint32 oldStyled)
{
    const qint32 now = pCrd->pPref.value(4);
    if (now == oldStyled)
        return;
    TextAreaJP2Undo *old = TextArea1[oldStyled == 1 ? 1 : 0];
    if (!old->document()->isEmpty()) {
        if (oldStyled == 0 && now == 1) {
            DmyField->setFont(old->font());
            DmyField->document()->setDefaultFont(old->font());
            DmyField->setPlainText(old->toPlainText());
            gStyleSetAlt(gStyleGet(*DmyField->document()), QStringLiteral("System")).toDocument(*TextArea1[1]->document());
        } else {
            TextArea1[0]->setPlainText(TextArea1[1]->toPlainText());
        }
    }
    TextArea1[now == 1 ? 1 : 0]->CrdWin = this;
    applyLayout();
}

bool CardWin::EPFitStyle(bool doPaste)
{
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const QString text = clip && clip->hasText() ? clip->text() : QString();
    // Called with doPaste false, it only reports whether the paste can be offered. The menu
    // enabling uses this form. It needs text on the clipboard and pTFFocus set.
    if (text.isEmpty() || !pTFFocus)
        return false;
    if (!doPaste)
        return true;
    TextAreaJP2Undo *area = bodyArea();
    area->textCursor().insertText(text);
    area->Undo();
    return false;
}

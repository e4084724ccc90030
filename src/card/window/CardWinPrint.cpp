// Printing the cards of the window, and adding the body's selected text to
// the phrase list.
#include "card/window/CardWin.h"

#include "card/CardDB.h"
#include "card/CardPrintText.h"
#include "controls/TextAreaJP2Undo.h"
#include "print/PrintWin.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Globals;

void CardWin::PrintCard()
{
    // The shown page is committed first, so the printed text has its edits. Pages are then taken
    // in the list's current row order, sorted view included, and a row whose page index is out of
    // range prints as a blank page.
    commitShown(true);
    QList<CardPage> pages;
    for (int row = 0; row < PageList->topLevelItemCount(); ++row) {
        const qint32 page = pageOfRow(row);
        pages << (page >= 0 && page < pCrd->pPage.size() ? pCrd->pPage.at(page) : CardPage());
    }
    PrintWin printer(this);
    printer.EditField3->setPlainText(CardPrintText::compose(pages));
    printer.PrintText(title(), gPgSet);
}

bool CardWin::bodyHasSelection() const
{
    return bodyArea()->textCursor().hasSelection();
}

bool CardWin::OpAddmsg_Action()
{
    if (!gSstat) {
        gCautionDlg1(this, QStringLiteral("短文を登録するには。短文リストウィンドウを表示しておく必要があります。"));
        return true;
    }
    if (!bodyHasSelection() || !addToPhraseList)
        return true;
    // Only the selection's first line becomes the phrase.
    QString phrase = bodyArea()->textCursor().selectedText();
    // Each separator cuts at its first occurrence, so "ab", a paragraph break, then "cd" yields
    // "ab". Every path returns true.
    for (QChar end : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator), QChar(u'\n'), QChar(u'\r')})
        phrase = phrase.section(end, 0, 0);
    addToPhraseList(phrase);
    return true;
}

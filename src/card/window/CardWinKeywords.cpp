// The keyword button of the card window: its four fixed rows that add and
// edit the card's keywords, and the keyword rows that open the keyword
// window. The rows are the card's keywords until the editor commits them.
#include "card/window/CardWin.h"

#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "dialogs/DataEditDlg.h"
#include "dialogs/DataPopDlg.h"
#include "dialogs/KeyNewName.h"
#include "search/KeywordIndexFile.h"
#include "search/KeywordText.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

using namespace Globals;

namespace {

// The four fixed rows plus the separator, which the menu also holds as an action. Keyword rows
// therefore start at index 5, and row 4 picks nothing.
constexpr int kFixedKeywordRows = 5;

} // namespace

// Rebuilds the menu from scratch in the fixed order that Keyword_Action's row numbers rely on.
// Keywords are added as given, with no cleaning and no duplicate check.
void CardWin::InitKeyMenu(const QStringList &keywords)
{
    QMenu *menu = Keyword->menu();
    menu->clear();
    for (const QString &row : {QStringLiteral("新規..."), QStringLiteral("本文から追加"),
                               QStringLiteral("既存から追加..."), QStringLiteral("編集...")})
        menu->addAction(row);
    menu->addSeparator();
    for (const QString &keyword : keywords)
        GenKeyAdd(keyword);
}

// The menu itself is the store: every action from index 5 on is read back as a keyword, in menu
// order.
QStringList CardWin::keywords() const
{
    QStringList rows;
    const QList<QAction *> actions = Keyword->menu()->actions();
    for (int j = kFixedKeywordRows; j < actions.size(); ++j)
        rows << actions.at(j)->text();
    return rows;
}

void CardWin::Keyword_Action(int row)
{
    if (row == 0) {
        GenKeyNew();
    } else if (row == 1) {
        // With nothing selected, this row does nothing and shows no message.
        const QString selected = bodyArea()->textCursor().selectedText();
        if (!selected.isEmpty())
            addKeyword(selected);
    } else if (row == 2) {
        GenKeyList();
    } else if (row == 3) {
        GenKeyEdit();
    } else if (row >= kFixedKeywordRows && openKeywordWindow) {
        openKeywordWindow(Keyword->menu()->actions().at(row)->text());
    }
}

void CardWin::GenKeyAdd(const QString &keyword)
{
    QAction *row = Keyword->menu()->addAction(keyword);
    // The keyword window belongs to the find subsystem; without it the rows
    // only list the keywords.
    row->setEnabled(bool(openKeywordWindow));
}

bool CardWin::addKeyword(const QString &text)
{
    const QString keyword = KeywordText::clean(text);
    // Text that cleans down to nothing is refused with a caution and false, so no empty row is
    // added.
    if (keyword.isEmpty()) {
        gCautionDlg1(this, QStringLiteral("キーワードが空なので、追加できません。"));
        return false;
    }
    GenKeyAdd(keyword);
    return true;
}

void CardWin::GenKeyNew()
{
    KeyNewName dialog(this);
    dialog.StaticText1->setText(QStringLiteral("キーワードを入力して下さい。"));
    dialog.exec();
    if (dialog.pReturn)
        addKeyword(dialog.EditField1->text());
}

void CardWin::GenKeyList()
{
    // No list at all means the read failed, and a caution from gDialog is shown. An empty list
    // still opens the dialog, with no row chosen and its second button off.
    const std::optional<QStringList> offered = KeywordIndexFile::read(KeywordIndexFile::path());
    if (!offered) {
        gCautionDlg1(this, gDialog.value(50));
        return;
    }
    DataPopDlg dialog(this);
    dialog.setWindowTitle(QStringLiteral("既存キーワードから追加"));
    dialog.PopupMenu1->addItems(*offered);
    dialog.PopupMenu1->setCurrentIndex(offered->isEmpty() ? -1 : 0);
    dialog.PushButton2->setEnabled(!offered->isEmpty());
    dialog.exec();
    // Only a dialog reporting a change, with a real row chosen, adds a keyword.
    if (dialog.pCng && dialog.PopupMenu1->currentIndex() >= 0)
        addKeyword(dialog.PopupMenu1->currentText());
}

void CardWin::GenKeyEdit()
{
    DataEditDlg dialog(this);
    dialog.pMode = 0;
    dialog.setWindowTitle(QStringLiteral("キーワードの編集"));
    for (const QString &keyword : keywords())
        dialog.addRow(keyword);
    dialog.exec();
    if (!dialog.pCng)
        return;
    QStringList rows;
    // The edited rows replace all keywords as they stand; unlike addKeyword, they are not cleaned.
    // Nothing is rebuilt when the dialog reports no change.
    for (int i = 0; i < dialog.pKmax; ++i)
        rows << dialog.cell(i, 0);
    InitKeyMenu(rows);
}

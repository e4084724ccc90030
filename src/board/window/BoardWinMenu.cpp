// The board window's menu commands, its contextual menu, its help balloons,
// the find jump and the repair notice.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/CalendarCanvas.h"
#include "controls/TextAreaJP2Undo.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

using namespace Globals;

namespace {

// A name with no menu item is skipped without any message.
void enable(const char *item, bool on = true)
{
    if (QAction *action = Menu::instance().item(QString::fromLatin1(item)))
        action->setEnabled(on);
}

// A null field counts as having no selection.
bool hasSelection(const QTextEdit *field)
{
    return field && field->textCursor().hasSelection();
}

// A found text begins with its date: year, "-", month, "-", day; the third
// field may go on after the day.
bool parseFoundDate(const QString &text, qint32 *y, qint32 *m, qint32 *d)
{
    // For example, "2010-3-5 meeting" splits into "2010", "3" and "5 meeting". The leading digits
    // of each give 2010, 3 and 5.
    const QStringList fields = text.split(QLatin1Char('-'));
    if (fields.size() < 3)
        return false;
    auto leading = [](const QString &field) {
        qsizetype n = 0;
        while (n < field.size() && field.at(n).isDigit())
            ++n;
        return field.left(n).toInt();
    };
    *y = leading(fields.at(0).trimmed());
    *m = leading(fields.at(1).trimmed());
    *d = leading(fields.at(2).trimmed());
    // A field with no leading digits gives 0, which QDate rejects as a month or day. Impossible
    // days such as 2011-2-30 fail too, as does any year outside 1995 to 2019.
    return *y >= 1995 && *y <= 2019 && QDate(*y, *m, *d).isValid();
}

} // namespace

// ---------------------------------------------------------- enabling

void BoardWin::Event_EnableMenuItems()
{
    const bool board = pWinStat == QLatin1String("Record");
    // Off a record board only these two items are switched off. Nothing else is changed.
    if (!board) {
        enable("EditPasteFitStyle", false);
        // A repair would clear the card links that the card-base window
        // keeps in its day map.
        enable("OpRepaireboard", false);
        return;
    }
    // On a record board these are switched on unconditionally. The items below are switched on
    // only when their test passes, and this method never switches them off.
    for (const char *item : {"FileClose", "FileSave", "FileSaveAs", "FilePrint", "EditSelectAll", "OpWizard"})
        enable(item);
    enable("FilePrintImg", pMode == BoardLayout::kCalendar);
    // Called with false, a_EditPasteFitStyle only tests whether a paste could happen and changes
    // nothing.
    if (a_EditPasteFitStyle(false))
        enable("EditPasteFitStyle");
    if (m_EnableSmsg())
        enable("OpAddmsg");
}

// True only on a record board whose active field has a selection. In calendar that field is the
// one calendarField picks; in three-pane it is the day memo.
bool BoardWin::m_EnableSmsg() const
{
    if (pWinStat != QLatin1String("Record"))
        return false;
    if (pMode == BoardLayout::kCalendar)
        return hasSelection(calendarField());
    if (pMode == BoardLayout::kThreePane)
        return hasSelection(TextArea5);
    return false;
}

// Returns true when the item was taken here. Minimise, zoom, phrase add and repair are taken for
// any window kind. The rest are taken only on a record board; otherwise the method returns false.
bool BoardWin::handleMenuAction(const QString &item)
{
    const bool board = pWinStat == QLatin1String("Record");
    if (item == QLatin1String("WinCollapse")) {
        showMinimized();
        return true;
    }
    if (item == QLatin1String("WinZoom")) {
        a_WinZoom();
        return true;
    }
    if (item == QLatin1String("OpAddmsg"))
        return OpAddmsg_Action();
    if (item == QLatin1String("OpRepaireboard")) {
        // Off a record board the repair does not run, but the item is still reported as taken.
        if (board)
            pBrd->RepaireBoard();
        return true;
    }
    if (!board)
        return false;
    // The "|| true" still calls the action, but the item counts as taken whatever the action
    // returns.
    if (item == QLatin1String("FileClose"))
        return FileClose_Action() || true;
    if (item == QLatin1String("FileSave"))
        return FileSave_Action() || true;
    if (item == QLatin1String("FileSaveAs"))
        return FileSaveAs_Action() || true;
    if (item == QLatin1String("FilePrint")) {
        a_PrintBDB();
        return true;
    }
    if (item == QLatin1String("FilePrintImg")) {
        a_PrintBDBimg();
        return true;
    }
    if (item == QLatin1String("EditPasteFitStyle")) {
        a_EditPasteFitStyle(true);
        return true;
    }
    if (item == QLatin1String("EditSelectAll"))
        return EditSelectAll_Action() || true;
    if (item == QLatin1String("OpWizard")) {
        a_GenDiaryWizard();
        return true;
    }
    return false;
}

// Focuses the field that editing goes to in this layout and selects all of it. It returns false in
// every case, so only handleMenuAction's "|| true" marks the item as taken.
bool BoardWin::EditSelectAll_Action()
{
    QTextEdit *target = pMode == BoardLayout::kCalendar    ? calendarField()
                        : pMode == BoardLayout::kThreePane ? TextArea5
                                                           : nullptr;
    if (!target)
        return false;
    target->setFocus();
    target->selectAll();
    return false;
}

bool BoardWin::OpAddmsg_Action()
{
    // Without the phrase list window this only warns. It still returns true, so the item counts as
    // taken.
    if (!gSstat) {
        gCautionDlg1(this, QStringLiteral("短文を登録するには。短文リストウィンドウを表示しておく必要があります。"));
        return true;
    }
    // addToPhraseList is a callable that may be unset; when it is, the command does nothing.
    if (pWinStat != QLatin1String("Record") || !addToPhraseList)
        return true;
    const QTextEdit *source = pMode == BoardLayout::kCalendar    ? calendarField()
                              : pMode == BoardLayout::kThreePane ? TextArea5
                                                                 : nullptr;
    if (hasSelection(source)) {
        // Only the selection's first line becomes the phrase.
        const QString selected = source->textCursor().selectedText();
        // selectedText separates paragraphs with U+2029, so section 0 runs up to the first break.
        // For example, "buy milk", break, "call" gives "buy milk".
        addToPhraseList(selected.section(QChar::ParagraphSeparator, 0, 0));
    }
    return true;
}

// There must be text on the clipboard and a target field. In three-pane the target is the day
// memo, and only while pEF5Focus is set. In calendar it is calendarField's pick while pEF1Focus or
// pREwin is set. Any other layout has no target.
bool BoardWin::a_EditPasteFitStyle(bool doIt)
{
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    if (!clip || !clip->hasText())
        return false;
    QTextEdit *field = pMode == BoardLayout::kThreePane                               ? (pEF5Focus ? TextArea5 : nullptr)
                       : pMode == BoardLayout::kCalendar && (pEF1Focus || pREwin) ? calendarField()
                                                                                    : nullptr;
    if (!field)
        return false;
    if (doIt) {
        // Plain text takes the style at the insertion point, whatever the
        // clipboard's own styles were.
        QTextCursor cursor = field->textCursor();
        cursor.insertText(clip->text(), cursor.charFormat());
        field->setTextCursor(cursor);
    }
    return true;
}

// ---------------------------------------------------------- contextual menu

void BoardWin::ContextualMenu1_Action(const QString &row)
{
    // An empty row means nothing was chosen.
    if (row.isEmpty())
        return;
    // GenWinCard may be unset, and then the row does nothing.
    if (row == QStringLiteral("新規カード")) {
        if (GenWinCard)
            GenWinCard();
    } else if (row == QStringLiteral("記録ウィザード...")) {
        a_GenDiaryWizard();
    } else if (row == QStringLiteral("編集ウィンドウ表示")) {
        a_GenEditWin();
    } else if (row == QStringLiteral("背景色設定...")) {
        if (m_grid)
            m_grid->c_SetBackColor();
    } else if (row == QStringLiteral("画像を挿入…") || row == QStringLiteral("画像をフレームに挿入…")) {
        // A cancelled pick keeps the memo and its selection as they are.
        const QString tag = d_LoadImage(row == QStringLiteral("画像を挿入…") ? 1 : 2);
        if (!tag.isEmpty())
            d_InsertText(tag);
    } else if (row == QStringLiteral("アドレスを挿入…")) {
        d_ShowURLDlg();
    } else if (row == QStringLiteral("ブラウザで開く")) {
        d_OpenBrowser(TextArea5->toPlainText());
    }
}

// ---------------------------------------------------------- help balloons

std::optional<qint32> BoardWin::helpIndexAt(int x, int y) const
{
    // Controls are tested in table order, and the first one holding the point decides the index.
    const std::pair<const QWidget *, qint32> table[] = {
        {Year, 1},        {Month, 2},     {SelectItem, 3}, {Canvas2, 4},  {Canvas1, 5},
        {LittleArrows1, 13}, {Canvas3, 56}, {ItemList, 57}, {BevelTag, 78}, {TextArea5, 79},
    };
    for (const auto &[control, index] : table) {
        if (!isInside(control, x, y))
            continue;
        // SelectItem outside the card base gives no balloon at all, rather than the -1 fallback.
        if (control == SelectItem && pWinStat != QLatin1String("CardBase"))
            return std::nullopt;
        return index;
    }
    // A point over none of the controls still yields -1, which is an engaged optional, so
    // a_GenPopExpl passes -1 on to gGenExplWin.
    return -1;
}

void BoardWin::a_GenPopExpl(int x, int y)
{
    if (!helpBalloonsWanted())
        return;
    // A point with both coordinates zero or negative shows no balloon.
    if (x <= 0 && y <= 0)
        return;
    if (const std::optional<qint32> index = helpIndexAt(x, y))
        gGenExplWin(*index, 2);
}

// ---------------------------------------------------------- find jump, notice

void BoardWin::a_SelItemFromFind(const QString &text, qint32 start, qint32 length)
{
    qint32 y = 0, m = 0, d = 0;
    // A text whose date is not a real date of the board's years is ignored.
    if (!text.isEmpty() && parseFoundDate(text, &y, &m, &d)) {
        if (pMode == BoardLayout::kCalendar) {
            // The grid moves: what the in-cell editor holds is stored first.
            c_SetSchEditOut();
            setCurrentDate(y, m, d);
            c_InitCalCurrent();
        } else if (pMode == BoardLayout::kList) {
            // Picks the first item whose first column contains the text's first space-separated
            // word. For example, "2010-3-5 meeting" is matched by its "2010-3-5".
            for (int i = 0; i < ItemList->topLevelItemCount(); ++i) {
                if (ItemList->topLevelItem(i)->text(0).contains(text.section(QLatin1Char(' '), 0, 0))) {
                    ItemList->setCurrentItem(ItemList->topLevelItem(i));
                    break;
                }
            }
        } else if (pMode == BoardLayout::kThreePane) {
            i_ShowItemAll(y, m, d);
            setCurrentDate(y, m, d);
            pYYm = y;
            pMMm = m;
            c_InitCalCurrent();
            // pER2 is forced on only for l1_SetListSelect and then restored, so the caller's value
            // survives.
            const bool guard = pER2;
            pER2 = true;
            l1_SetListSelect();
            pER2 = guard;
            // characterCount counts one more than the text, for the final paragraph separator, so
            // size is the text length. Both values are clamped so that start plus length never
            // passes it. For example, size 40, start 35 and length 10 become 35 and 5.
            const qint32 size = TextArea5->document()->characterCount() - 1;
            pFindSelStart = qBound(0, start, size);
            pFindSelLength = qBound(0, length, size - pFindSelStart);
            Timer3->start();
        }
    }
    // The window comes forward even when the text was ignored.
    show();
    raise();
    activateWindow();
}

void BoardWin::a_ShowMessage()
{
    // Only error code 1 produces a notice; any other code shows nothing.
    if (pErrCode == 1)
        gCautionDlg1(this, QStringLiteral("内部データに矛盾がありましたので、修復しました。") + gCR
                               + QStringLiteral("修復を有効にするために、書類を保存して下さい。"));
}

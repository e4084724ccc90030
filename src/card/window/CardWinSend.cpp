// The send button of the card window: posting the heading to a day of a
// board (chosen, or one of the registered boards), keeping the registered
// boards, and sending the card to the calendar of a portable player.
#include "card/window/CardWin.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "card/RegisteredBoards.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "dialogs/DataEditDlg.h"
#include "ical/iCal.h"
#include "platform/AppPaths.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsFiles.h"
#include "shared/GlobalsPath.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

using namespace Globals;

namespace {

// The three commands and the separator come before the registered boards, so board i sits at menu
// row i + 4. With two boards, rows 4 and 5 give indices 0 and 1.
constexpr int kFixedSendRows = 4; // three commands and a separator
// Shown both when cardPostingDay finds no day and when the board itself reports NoSuchDay.
const QString kNoSuchDay = QStringLiteral("指定された日付はその月にないため、転記できません。");

// Reads the current item's data, not its text. An item without data gives 0.
qint32 valueOf(const QComboBox *combo)
{
    return combo->currentData().toInt();
}

// The open-dialog filter: a board file of either of two type codes under BoardDB's creator.
// AddRecord and SelectRecord both use it.
bool isBoardFile(const QString &path)
{
    return gFileMatch(path, BoardDB::kCreator, "Brd3") || gFileMatch(path, BoardDB::kCreator, "Bord");
}

} // namespace

// ------------------------------------------------------------------ the menu

void CardWin::InitSetRecord(qint32 kind)
{
    // Kinds outside 0 to 2 leave the button and its menu as they were.
    if (kind < 0 || kind > 2)
        return;
    const bool player = !gGetIpod().isEmpty();
    // Kind 0 always shows the button, kind 1 only with a player, and kind 2 never.
    const bool shown = kind == 0 || (kind == 1 && player);
    if (shown)
        buildSendMenu(kind, player);
    // The decision is kept on the button even while m_panel is not 0 and its visibility is left
    // alone.
    SetRecord->setProperty("shown", shown);
    if (m_panel == 0)
        SetRecord->setVisible(shown);
}

void CardWin::buildSendMenu(qint32 kind, bool player)
{
    QMenu *menu = SetRecord->menu();
    // The menu is rebuilt from nothing, so it has to be called again after each change to the
    // registered boards.
    menu->clear();
    if (kind == 0) {
        for (const QString &row : {QStringLiteral("転記先を指定..."), QStringLiteral("追加..."), QStringLiteral("編集...")})
            menu->addAction(row);
        menu->addSeparator();
        for (const QString &name : RegisteredBoards::names())
            menu->addAction(name);
        // The second separator appears only when there are both boards and a player entry.
        if (player && RegisteredBoards::count() > 0)
            menu->addSeparator();
    }
    // The player entry is always the last row, and SetRecord_Action finds it by that position.
    if (player)
        menu->addAction(QStringLiteral("iPod"));
    m_sendsToPlayer = player;
}


// Rows count separators, because menu actions include them. Under kind 1 the player entry is the
// only row, row 0.
void CardWin::SetRecord_Action(int row)
{
    if (pKind == 1) {
        if (row == 0)
            SetToIpod();
        return;
    }
    if (pKind != 0)
        return;
    const qint32 n = RegisteredBoards::count();
    // The player check comes first. With n boards and a player, rows are 0-2 commands, 3
    // separator, 4 to 3+n boards, 4+n separator and 5+n the player. With n = 2 the player is row
    // 7, and separator rows 3 and 6 match nothing.
    if (m_sendsToPlayer && row == SetRecord->menu()->actions().size() - 1)
        SetToIpod();
    else if (row == 0)
        SelectRecord();
    else if (row == 1)
        AddRecord();
    else if (row == 2)
        GenRecEdit();
    else if (row >= kFixedSendRows && row <= 3 + n)
        SelectRegRecord(row - kFixedSendRows);
}

// ------------------------------------------------------------------ boards

bool CardWin::headingPresent()
{
    // Shows caution 48 and refuses when the heading is empty. SetToIpod makes the same check
    // inline.
    if (!HeadField->text().isEmpty())
        return true;
    gCautionDlg1(this, gDialog.value(48));
    return false;
}

void CardWin::SelectRecord()
{
    if (!headingPresent())
        return;
    const QString board = Ui::get().openDocument(QStringLiteral("転記先ボードファイルを選択して下さい。"),
                                                 gPrefS.value(19), QStringLiteral("ボード"), isBoardFile);
    // A cancelled dialog gives an empty path, and nothing is posted.
    if (!board.isEmpty())
        SetToRecord(QFileInfo(board).absoluteFilePath());
}

void CardWin::SelectRegRecord(qint32 index)
{
    if (!headingPresent())
        return;
    const QString board = RegisteredBoards::absolutePath(index);
    // A registered board may since have been moved or deleted, so the file is checked before
    // posting.
    if (!QFileInfo(board).isFile()) {
        gCautionDlg1(this, gDialog.value(49));
        return;
    }
    SetToRecord(board);
}

void CardWin::AddRecord()
{
    const QString board = Ui::get().openDocument(QStringLiteral("追加する転記先ボードファイルを選択して下さい。"),
                                                 gPrefS.value(19), QStringLiteral("ボード"), isBoardFile);
    if (board.isEmpty())
        return;
    // add refuses paths whose names cannot be stored. The registry and the menu then stay as they
    // were.
    if (!RegisteredBoards::add(QFileInfo(board).absoluteFilePath())) {
        gCautionDlg1(this, QStringLiteral("このボードファイルは名前に保存できない文字を含むため、転記先に登録できません。"));
        return;
    }
    buildSendMenu(0, m_sendsToPlayer);
}

void CardWin::GenRecEdit()
{
    DataEditDlg dialog(this);
    dialog.pMode = 1;
    dialog.setWindowTitle(QStringLiteral("転記先の編集"));
    const QStringList names = RegisteredBoards::names();
    for (qint32 i = 0; i < names.size(); ++i)
        dialog.addRow(names.at(i), RegisteredBoards::relativePath(i));
    dialog.exec();
    // pCng false means the dialog changed nothing, so the registry is left alone.
    if (!dialog.pCng)
        return;
    QStringList pairs;
    // The pairs are flattened as name, path, name, path for each of the dialog's pKmax rows.
    // replace takes the whole list, so rows removed in the dialog are dropped.
    for (int i = 0; i < dialog.pKmax; ++i)
        pairs << dialog.cell(i, 0) << dialog.cell(i, 1);
    RegisteredBoards::replace(pairs);
    buildSendMenu(0, m_sendsToPlayer);
}

void CardWin::SetToRecord(const QString &board)
{
    // The window's date combos are the proposal the user may change. A cancelled date dialog
    // returns nothing.
    const Ui::PostingDate proposed{valueOf(Year), valueOf(Month), valueOf(Day), valueOf(DoW)};
    const std::optional<Ui::PostingDate> chosen = Ui::get().postingDate(HeadField->text(), proposed);
    if (!chosen)
        return;
    const qint32 day = BoardDB::cardPostingDay(chosen->year, chosen->month, chosen->day, chosen->weekday);
    // A day of 0 from cardPostingDay means there is nothing to post to.
    if (day == 0) {
        gCautionDlg1(this, kNoSuchDay);
        return;
    }
    const QString heading = HeadField->text();
    // The first try finds only a board window that is already open. If there is none,
    // boardForPosting(board, true) opens it and the post is tried once more, with that result
    // ignored.
    if (!SetToRecord2(board, chosen->year, chosen->month, day, heading) && boardForPosting) {
        boardForPosting(board, true);
        SetToRecord2(board, chosen->year, chosen->month, day, heading);
    }
}

bool CardWin::SetToRecord2(const QString &board, qint32 year, qint32 month, qint32 day, const QString &heading)
{
    // Without a callback, or with no open window for the board, nothing is posted and false tells
    // the caller.
    BoardDB *document = boardForPosting ? boardForPosting(board, false) : nullptr;
    if (!document)
        return false;
    // A full board has said so itself.
    if (document->AddRDBcard(year, month, day, heading) == BoardDB::CardPosting::NoSuchDay)
        gCautionDlg1(this, kNoSuchDay);
    // True once a board was found, even when it refused the day.
    return true;
}

// ------------------------------------------------------------------ the player's calendar

void CardWin::SetToIpod()
{
    if (HeadField->text().isEmpty()) {
        gCautionDlg1(this, gDialog.value(48));
        return;
    }
    // With no page, stored becomes -1 and the caution below is shown.
    const qint32 page = pageOfRow(selectedRow());
    // The stored kind decides what the entry is; a kind changed in the
    // editor but not committed is not sent, and the file is left alone.
    const qint32 stored = page >= 0 ? pCrd->pPage.at(page).num(CardPage::Kind) : -1;
    // Only kinds 0 and 1 can be sent, both in the window's pKind and in the stored page.
    if (pKind > 1 || stored < 0 || stored > 1) {
        gCautionDlg1(this, gDialog.value(59));
        return;
    }
    const QString volume = gGetIpod();
    const QString calendars = volume.isEmpty() ? QString() : AppPaths::asFolder(volume) + QStringLiteral("Calendars");
    // The player's volume must hold a Calendars folder. Otherwise caution 60 is shown and no file
    // is written.
    if (calendars.isEmpty() || !QFileInfo(calendars).isDir()) {
        gCautionDlg1(this, gDialog.value(60));
        return;
    }
    // Every card goes to the same file name in that folder.
    SetToIpod2(calendars + QStringLiteral("/quorvane.ics"), page);
}

void CardWin::SetToIpod2(const QString &file, qint32 page)
{
    const CardPage &card = pCrd->pPage.at(page);
    // Only kinds 0 and 1 reach here: 0 becomes an event, 1 a memo.
    const iCal::CardKind kind = card.num(CardPage::Kind) == 0 ? iCal::CardKind::Event : iCal::CardKind::Memo;
    QString body = bodyArea()->toPlainText();
    iCal calendar;
    // On failure, caution 61 is shown with the calendar's pError on a second line.
    if (!calendar.ExportCard(file, kind, valueOf(Year), valueOf(Month), valueOf(Day), valueOf(DoW),
                             card.num(CardPage::Repeat), HeadField->text(), body.replace(QLatin1Char('\n'), gCR)))
        gCautionDlg1(this, gDialog.value(61) + QLatin1Char('\n') + calendar.pError);
}

// The preferences dialog's pages "ボード" (the default board, the diary board
// and the date finished events are posted under) and "カード" (keyword
// index, finished event cards, change warning).
#include "prefs/PrefDlg.h"

#include "prefs/PathPopUp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// The board controls go into fields so that CheckBoard_Action and ChkFinBoard_Action can enable
// them. The two "クリア" buttons are kept only as locals, and neither handler touches them, so a
// board can be cleared whatever the ticks.
void PrefDlg::buildBoardsPage(QWidget *page)
{
    CheckBoard = box(page, "CheckBoard", QStringLiteral("起動時に特定のボードを開く"), QRect(145, 20, 190, 20));
    connect(CheckBoard, &QCheckBox::toggled, this, &PrefDlg::CheckBoard_Action);
    PopupMenu2 = pathPopUp(page, "PopupMenu2", QRect(165, 45, 150, 20));
    SetBoard = button(page, "SetBoard", QStringLiteral("設定..."), QRect(330, 45, 55, 20));
    connect(SetBoard, &QPushButton::clicked, this, &PrefDlg::SetBoard_Action);
    auto *clearBoard = button(page, "SetBoardClr", QStringLiteral("クリア"), QRect(395, 45, 55, 20));
    connect(clearBoard, &QPushButton::clicked, this, &PrefDlg::SetBoardClr_Action);
    CheckBoardWiz = box(page, "CheckBoardWiz", QStringLiteral("直ちに記録ウィザードを起動する"), QRect(205, 75, 210, 20));

    ChkFinBoard = box(page, "ChkFinBoard", QStringLiteral("完了した出来事の日付けを、特定のボードに記録する"),
                      QRect(145, 120, 320, 20));
    connect(ChkFinBoard, &QCheckBox::toggled, this, &PrefDlg::ChkFinBoard_Action);
    PopupMenu3 = pathPopUp(page, "PopupMenu3", QRect(165, 145, 150, 20));
    SetFinBoard = button(page, "SetFinBoard", QStringLiteral("設定..."), QRect(330, 145, 55, 20));
    connect(SetFinBoard, &QPushButton::clicked, this, &PrefDlg::SetFinBoard_Action);
    auto *clearFinBoard = button(page, "SetFinBoardClr", QStringLiteral("クリア"), QRect(395, 145, 55, 20));
    connect(clearFinBoard, &QPushButton::clicked, this, &PrefDlg::SetFinBoardClr_Action);

    QGroupBox *date = group(page, "GroupBox10", QStringLiteral("記録時の日付"), QRect(195, 180, 280, 80));
    // The three radios are made under the date group box, so as sibling radio buttons they form
    // one choice. "カード上の日付" starts ticked until the caller fills in the stored value.
    radio(date, "RadioButton8", QStringLiteral("カード上の日付"), QRect(205, 202, 120, 20))->setChecked(true);
    radio(date, "RadioButton9", QStringLiteral("転記日"), QRect(350, 202, 100, 20));
    radio(date, "RadioButton10", QStringLiteral("ダイアログで指示"), QRect(205, 226, 140, 20));
}

void PrefDlg::buildCardsPage(QWidget *page)
{
    // No control of this page is kept in a field, so only their object names, such as "CdIdxNo",
    // identify them.
    QGroupBox *index = group(page, "GroupBox4", QStringLiteral("インデックスの自動作成"), QRect(145, 20, 160, 100));
    radio(index, "CdIdxNo", QStringLiteral("なし"), QRect(160, 40, 80, 20));
    radio(index, "CdIdxOpen", QStringLiteral("起動時"), QRect(160, 64, 80, 20));
    radio(index, "CdIdxClose", QStringLiteral("終了時"), QRect(160, 88, 80, 20));

    QGroupBox *finished = group(page, "GroupBox5", QStringLiteral("完了した出来事"), QRect(330, 20, 165, 100));
    radio(finished, "FinCardNone", QStringLiteral("そのまま"), QRect(345, 40, 80, 20));
    radio(finished, "FinCardDel", QStringLiteral("削除"), QRect(345, 64, 80, 20));
    // Only a stored value selects it: nothing in the dialog enables it.
    radio(finished, "FinCardFolder", QStringLiteral("未使用フォルダに移動"), QRect(345, 88, 140, 20))->setEnabled(false);

    box(page, "ChkChange", QStringLiteral("ページ内容変更時に警告ダイアログを表示"), QRect(150, 140, 260, 20));
}

// One tick gates the board pop-up, its "設定..." button and the wizard box, since the wizard only
// makes sense with a board opened at start-up.
void PrefDlg::CheckBoard_Action()
{
    const bool on = CheckBoard->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(PopupMenu2), static_cast<QWidget *>(SetBoard),
                             static_cast<QWidget *>(CheckBoardWiz)})
        control->setEnabled(on);
}

// Unlike CheckBoard, this tick gates only the pop-up and "設定...". The three date radios in
// GroupBox10 stay usable whatever its state.
void PrefDlg::ChkFinBoard_Action()
{
    const bool on = ChkFinBoard->isChecked();
    PopupMenu3->setEnabled(on);
    SetFinBoard->setEnabled(on);
}

// Going through this setter keeps pSpath and PopupMenu3 in step. An empty path, as passed by
// SetFinBoardClr_Action, clears both.
void PrefDlg::SetDocPopUp3(const QString &path)
{
    pSpath = path;
    PopupMenu3->showPath(path);
}

void PrefDlg::SetDocPopUp2(const QString &path)
{
    pDpath = path;
    PopupMenu2->showPath(path);
}

// chooseBoardBelow has already told the user when no documents folder is set or the file lies
// outside it, so a nullopt here only leaves pDpath as it was.
void PrefDlg::SetBoard_Action()
{
    if (const std::optional<QString> board = chooseBoardBelow())
        SetDocPopUp2(*board);
}

void PrefDlg::SetFinBoard_Action()
{
    if (const std::optional<QString> board = chooseBoardBelow())
        SetDocPopUp3(*board);
}

// Unticking fires toggled, so CheckBoard_Action then disables the pop-up, "設定..." and the wizard
// box. If the box was already unticked, no signal fires, but those controls are already disabled,
// so ChkPaths never meets a ticked box with an empty board from here.
void PrefDlg::SetBoardClr_Action()
{
    SetDocPopUp2(QString());
    CheckBoard->setChecked(false);
}

// This mirrors SetBoardClr_Action: pSpath is emptied and the untick disables PopupMenu3 and
// SetFinBoard through ChkFinBoard_Action.
void PrefDlg::SetFinBoardClr_Action()
{
    SetDocPopUp3(QString());
    ChkFinBoard->setChecked(false);
}

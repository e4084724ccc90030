/*
 * Lays out the name dialog at fixed positions for the largest case, "NewBoard". InitApp then hides
 * the rows pMode does not need, moves the buttons up and shrinks the dialog by the same amount.
 * Ticking the template box opens a board-file chooser at once and stores the choice in pPath,
 * unticking the box if the user cancels. Done_Action checks the typed name and sets pReturn before
 * accepting; Cancel_Action sets it false before rejecting.
 */
#include "dialogs/FileNewName.h"

#include "board/BoardDB.h"
#include "controls/TextFieldJP2.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Globals;

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 185;
// The button row's top in the full layout; InitApp takes 30 or 50 off this and off kHeight for the
// other modes.
constexpr int kButtonTop = 145;

// The control is parented before it is placed, so its frame is relative to the dialog; the pointer
// comes back with the type it was passed in.
template <typename Control>
Control *place(QWidget *parent, const char *name, const QRect &frame, Control *control)
{
    control->setParent(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

// Both the kind code BoardDB::kKind and the literal "Bord" count as board files in the template
// chooser.
bool isBoardFile(const QString &path)
{
    return gFileMatch(path, BoardDB::kCreator, BoardDB::kKind) || gFileMatch(path, BoardDB::kCreator, "Bord");
}

} // namespace

FileNewName::FileNewName(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FileNewName"));
    // Modal to its parent window when there is one, otherwise modal to the whole application.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    FileName = place(this, "FileName", {20, 30, 220, 22}, new TextFieldJP2);
    Cancel = place(this, "Cancel", {96, kButtonTop, 84, 26}, new QPushButton(QStringLiteral("キャンセル")));
    Done = place(this, "Done", {186, kButtonTop, 84, 26}, new QPushButton(QStringLiteral("保存")));
    StaticText1 = place(this, "StaticText1", {20, 10, 250, 18}, new QLabel(QStringLiteral("ファイル名を入力して下さい。")));
    CheckOpen = place(this, "CheckOpen", {20, 85, 250, 20}, new QCheckBox(QStringLiteral("作成後に開く")));
    CheckTmpl = place(this, "CheckTmpl", {20, 110, 250, 20},
                      new QCheckBox(QStringLiteral("既存の記録をテンプレートとして使用")));
    CheckExtn = place(this, "CheckExtn", {20, 60, 250, 20}, new QCheckBox(QStringLiteral("拡張子を付加する")));
    Label1 = place(this, "Label1", {244, 30, 34, 22}, new QLabel);
    Done->setDefault(true);
    Done->setAutoDefault(true);
    Cancel->setAutoDefault(false);
    setTabOrder(FileName, Cancel);
    setTabOrder(Cancel, Done);
    setFixedSize(kWidth, kHeight);

    connect(Done, &QPushButton::clicked, this, &FileNewName::Done_Action);
    connect(Cancel, &QPushButton::clicked, this, &FileNewName::Cancel_Action);
    connect(CheckTmpl, &QCheckBox::clicked, this, &FileNewName::CheckTmpl_Action);
    // Every change of the box, by the user or by the caller, keeps Label1 in step.
    connect(CheckExtn, &QCheckBox::toggled, this, &FileNewName::ChangeExtn);
}

void FileNewName::InitApp()
{
    // For example, a rename hides two check boxes and shortens by 50, putting the buttons at y 95
    // in a 280×135 dialog.
    int shorter = 0;
    if (pMode == QLatin1String("NewBoard")) {
        setWindowTitle(QStringLiteral("新規ボードを作成"));
        CheckOpen->setChecked(true);
    } else if (pMode == QLatin1String("NewCard")) {
        setWindowTitle(QStringLiteral("新規カードを作成"));
        CheckOpen->setChecked(true);
        CheckTmpl->hide();
        shorter = 30;
    } else {
        setWindowTitle(QStringLiteral("名前を変更"));
        CheckOpen->hide();
        CheckTmpl->hide();
        shorter = 50;
    }
    Cancel->move(Cancel->x(), kButtonTop - shorter);
    Done->move(Done->x(), kButtonTop - shorter);
    setFixedSize(kWidth, kHeight - shorter);
    // Refreshes Label1 with the current pExtn: toggled fires only on a change, and pExtn may have
    // been set after the box was ticked.
    ChangeExtn(CheckExtn->isChecked());
}

void FileNewName::ChangeExtn(bool shown)
{
    Label1->setText(shown ? pExtn : QString());
}

void FileNewName::FindTemplate()
{
    const QString chosen = Ui::get().openDocument(QStringLiteral("テンプレートとするファイルを選択して下さい。"),
                                                  gPrefS.value(19), QStringLiteral("ボード"), isBoardFile);
    // An empty path means the chooser was cancelled; pPath then keeps whatever it held before.
    if (chosen.isEmpty()) {
        CheckTmpl->setChecked(false);
        return;
    }
    pPath = chosen;
}

void FileNewName::CheckTmpl_Action(bool ticked)
{
    // Only ticking opens the chooser; unticking leaves pPath as it was, so the caller should read
    // pPath together with CheckTmpl.
    if (ticked)
        FindTemplate();
}

void FileNewName::Done_Action()
{
    if (FileName->text().isEmpty()) {
        gCautionDlg1(this, gDialog.value(15));
        return;
    }
    // With the box ticked the extension is added later, so a typed extension equal to pExtn is
    // refused instead of being doubled.
    if (CheckExtn->isChecked()) {
        QString body;
        QString extension;
        gExtractBodyAndExtn(FileName->text(), body, extension);
        // Letter case counts here as in every other comparison of names.
        if (extension == pExtn) {
            gCautionDlg1(this, QStringLiteral("拡張子は自動でセットされますので、削除して下さい。"));
            return;
        }
    }
    pReturn = true;
    accept();
}

void FileNewName::Cancel_Action()
{
    pReturn = false;
    reject();
}

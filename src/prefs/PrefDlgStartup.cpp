// The preferences dialog's pages "起動時" (reminders and the windows opened at
// start-up) and "書類全般" (documents, unused and backup folders and the
// document switches), with the folder choosers.
#include "prefs/PrefDlg.h"

#include "platform/AppPaths.h"
#include "platform/Ui.h"
#include "prefs/PathPopUp.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace Globals;

namespace {

const QString kOutsideDocuments =
    QStringLiteral("選択した項目は書類フォルダの中にありません。書類フォルダの中から選択して下さい。");
const QString kNoDocumentsFolder =
    QStringLiteral("書類フォルダが設定されていません。先に「書類全般」で書類フォルダを設定して下さい。");

} // namespace

// The reminder options and the slider are children of the page itself, not of GroupBox1. The frame
// is only drawn around them, which is why ReminderShow_Action enables each one by hand.
void PrefDlg::buildStartupPage(QWidget *page)
{
    ReminderShow = box(page, "ReminderShow", QStringLiteral("リマインダを表示"), QRect(145, 15, 137, 20));
    connect(ReminderShow, &QCheckBox::toggled, this, &PrefDlg::ReminderShow_Action);
    // lower() sends the untitled frame behind its sibling controls on the page, so it does not
    // paint over the boxes and slider placed inside its area.
    auto *frame = group(page, "GroupBox1", QString(), QRect(145, 38, 250, 140));
    frame->lower();
    ReminderOff = box(page, "ReminderOff", QStringLiteral("指定時間後、自動的に閉じる"), QRect(155, 45, 190, 20));
    connect(ReminderOff, &QCheckBox::toggled, this, &PrefDlg::ReminderOff_Action);

    RemInterval = place(new QSlider(Qt::Horizontal), page, "RemInterval", QRect(169, 70, 153, 16));
    // The range 1 to 300 matches the "1" and "300" scale labels, and setRange clamps the slider's
    // value to 1, matching RemIntTime's starting text. With tracking on, valueChanged fires while
    // the user drags, so the label follows the handle.
    RemInterval->setRange(1, 300);
    RemInterval->setSingleStep(1);
    RemInterval->setPageStep(10);
    RemInterval->setTracking(true);
    connect(RemInterval, &QSlider::valueChanged, this, &PrefDlg::RemInterval_ValueChanged);
    RemIntTime = label(page, "RemIntTime", QStringLiteral("1 秒"), QRect(324, 69, 44, 17));
    StaticText4 = label(page, "StaticText4", QStringLiteral("1"), QRect(173, 92, 17, 17));
    StaticText5 = label(page, "StaticText5", QStringLiteral("300"), QRect(296, 92, 28, 17));
    // The current value and both end marks are centred, and only the two end marks are shrunk to a
    // 10-pixel font.
    for (QLabel *scale : {RemIntTime, StaticText4, StaticText5})
        scale->setAlignment(Qt::AlignCenter);
    for (QLabel *scale : {StaticText4, StaticText5}) {
        QFont font = scale->font();
        font.setPixelSize(10);
        scale->setFont(font);
    }

    ReminderQuit = box(page, "ReminderQuit", QStringLiteral("リマインダだけ表示して、終了する"), QRect(155, 115, 220, 20));
    ReminderMemo = box(page, "ReminderMemo", QStringLiteral("メモの内容も表示する"), QRect(155, 145, 160, 20));

    // The six window boxes are made under GroupBox2 and kept in no field, so only their object
    // names identify them.
    QGroupBox *windows = group(page, "GroupBox2", QStringLiteral("開くウィンドウ"), QRect(145, 190, 350, 90));
    box(windows, "OpenCard", QStringLiteral("カード情報"), QRect(155, 215, 85, 20));
    box(windows, "OpenNavi", QStringLiteral("ナビウィンドウ"), QRect(250, 215, 110, 20));
    box(windows, "OpenSmsg", QStringLiteral("短文リスト"), QRect(365, 215, 120, 20));
    box(windows, "OpenToday", QStringLiteral("今日の情報"), QRect(155, 245, 85, 20));
    box(windows, "OpenAnime", QStringLiteral("説明キャラクタ"), QRect(250, 245, 115, 20));
    box(windows, "OpenStyle", QStringLiteral("テキストスタイル"), QRect(365, 245, 120, 20));
}

// Only the documents folder is chosen freely. The unused and backup folders must lie below it, as
// chooseFolderBelow enforces.
void PrefDlg::buildDocumentsPage(QWidget *page)
{
    label(page, "StaticText1", QStringLiteral("書類フォルダ："), QRect(145, 24, 80, 20));
    PopupMenu1 = pathPopUp(page, "PopupMenu1", QRect(230, 20, 150, 20));
    auto *setFolder = button(page, "SetFolder", QStringLiteral("設定..."), QRect(395, 20, 55, 20));
    connect(setFolder, &QPushButton::clicked, this, &PrefDlg::SetFolder_Action);

    label(page, "StaticText2", QStringLiteral("未使用フォルダ："), QRect(165, 64, 110, 20))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PopupMenu4 = pathPopUp(page, "PopupMenu4", QRect(280, 60, 150, 20));
    auto *setUnused = button(page, "SetFolderNU", QStringLiteral("設定..."), QRect(445, 60, 55, 20));
    connect(setUnused, &QPushButton::clicked, this, &PrefDlg::SetFolderNU_Action);

    label(page, "StaticText3", QStringLiteral("バックアップフォルダ："), QRect(145, 104, 131, 20))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PopupMenu5 = pathPopUp(page, "PopupMenu5", QRect(280, 100, 150, 20));
    auto *setBackup = button(page, "SetFolderBk", QStringLiteral("設定..."), QRect(445, 100, 55, 20));
    connect(setBackup, &QPushButton::clicked, this, &PrefDlg::SetFolderBk_Action);

    label(page, "StaticText12", QStringLiteral("バックアップ世代数："), QRect(230, 144, 130, 20))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberPopUp(page, "PopupMenu6", 9, QRect(365, 140, 60, 20));
    box(page, "DelBack", QStringLiteral("ナビウィンドウで書類を削除した場合、バックアップも削除する"), QRect(145, 180, 375, 20));
    box(page, "MsgBack", QStringLiteral("バックアップが作成されない場合はメッセージを表示する"), QRect(145, 210, 360, 20));
    box(page, "AddExt", QStringLiteral("書類保存時に、拡張子がなければ付加する"), QRect(145, 240, 340, 20));
}

// ---------------------------------------------------------- enabling rules

void PrefDlg::ReminderShow_Action()
{
    // The three options follow ReminderShow first. When reminders are shown, the slider then
    // follows ReminderOff's own tick through ReminderOff_Action; when they are hidden, the slider
    // and its labels go unusable whatever ReminderOff says.
    const bool shown = ReminderShow->isChecked();
    for (QWidget *option : {static_cast<QWidget *>(ReminderOff), static_cast<QWidget *>(ReminderQuit),
                            static_cast<QWidget *>(ReminderMemo)})
        option->setEnabled(shown);
    if (shown) {
        ReminderOff_Action();
        return;
    }
    RemInterval->setEnabled(false);
    paintReminderLabels(false);
}

void PrefDlg::ReminderOff_Action()
{
    const bool usable = ReminderOff->isChecked();
    RemInterval->setEnabled(usable);
    paintReminderLabels(usable);
}

void PrefDlg::paintReminderLabels(bool usable)
{
    // Only the WindowText role of each label's palette is replaced, so the labels keep the rest of
    // their palette. The two shades come from gClr.
    const QColor colour = gClr.value(usable ? 1 : 10);
    for (QLabel *scale : {RemIntTime, StaticText4, StaticText5}) {
        QPalette palette = scale->palette();
        palette.setColor(QPalette::WindowText, colour);
        scale->setPalette(palette);
    }
}

void PrefDlg::RemInterval_ValueChanged()
{
    // The label is rebuilt from the slider value, so a value of 45 shows "45 秒".
    RemIntTime->setText(QString::number(RemInterval->value()) + QStringLiteral(" 秒"));
}

// ------------------------------------------------------------ path pop-ups

void PrefDlg::SetDocPopUp1(const QString &path)
{
    // The path is stored exactly as given. SetFolder_Action passes it cleaned and absolute, and an
    // empty path clears both pRpath and the pop-up.
    pRpath = path;
    PopupMenu1->showPath(path);
}

void PrefDlg::SetDocPopUp4(const QString &path)
{
    pNpath = path;
    PopupMenu4->showPath(path);
}

void PrefDlg::SetDocPopUp5(const QString &path)
{
    pBpath = path;
    PopupMenu5->showPath(path);
}

// ---------------------------------------------------------- folder choosers

void PrefDlg::SetFolder_Action()
{
    // An empty result means the user cancelled, and pRpath stays as it was. Otherwise the choice
    // is cleaned and made absolute, so that belowDocuments can later compare it as text against
    // other chosen paths.
    const QString chosen = Ui::get().chooseFolder(QString(), QString());
    if (!chosen.isEmpty())
        SetDocPopUp1(AppPaths::asFolder(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath())));
}

void PrefDlg::SetFolderNU_Action()
{
    if (const std::optional<QString> folder = chooseFolderBelow(QStringLiteral("未使用フォルダを選択して下さい。")))
        SetDocPopUp4(*folder);
}

void PrefDlg::SetFolderBk_Action()
{
    if (const std::optional<QString> folder = chooseFolderBelow(QStringLiteral("バックアップフォルダを選択して下さい。")))
        SetDocPopUp5(*folder);
}

bool PrefDlg::documentsFolderSet()
{
    // Only emptiness is checked here: a set path that no longer exists still passes.
    if (!pRpath.isEmpty())
        return true;
    gCautionDlg1(this, kNoDocumentsFolder);
    return false;
}

// The documents folder is checked before any chooser opens, so the user is not asked for a folder
// that could not be made relative.
std::optional<QString> PrefDlg::chooseFolderBelow(const QString &prompt)
{
    // A relative path only means something below a documents folder.
    if (!documentsFolderSet())
        return std::nullopt;
    // The chooser starts in the documents folder. An empty result is a silent cancel, with no
    // message.
    const QString chosen = Ui::get().chooseFolder(prompt, pRpath);
    if (chosen.isEmpty())
        return std::nullopt;
    const std::optional<QString> below = belowDocuments(chosen, true);
    if (!below)
        gCautionDlg1(this, kOutsideDocuments);
    return below;
}

std::optional<QString> PrefDlg::chooseBoardBelow()
{
    if (!documentsFolderSet())
        return std::nullopt;
    // The chooser offers only board files (*.qzb). The result is then checked as a file, so no
    // separator is added to it.
    const QString chosen = Ui::get().openFile(QStringLiteral("ボードファイルを指定して下さい。"), pRpath,
                                              {QStringLiteral("ボード (*.qzb)")});
    if (chosen.isEmpty())
        return std::nullopt;
    const std::optional<QString> below = belowDocuments(chosen, false);
    if (!below)
        gCautionDlg1(this, kOutsideDocuments);
    return below;
}

std::optional<QString> PrefDlg::belowDocuments(const QString &chosen, bool folder) const
{
    // Both sides are put in folder form before the prefix test. For example, with root "/u/Docs"
    // and item "/u/Docs/Unused", the item starts with the root, so gExtractPath returns the path
    // below it.
    const auto below = [folder](const QString &root, const QString &item) -> std::optional<QString> {
        const QString base = AppPaths::asFolder(root);
        const QString full = folder ? AppPaths::asFolder(item) : item;
        if (!full.startsWith(base))
            return std::nullopt;
        return gExtractPath(base, full, folder);
    };
    // cleanPath resolves "." and ".." parts, so "/u/Docs/x/../Unused" is compared as
    // "/u/Docs/Unused".
    const QString item = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    if (const std::optional<QString> plain = below(QDir::cleanPath(pRpath), item))
        return plain;
    // The same folders reached through a symbolic link.
    const QString canonicalRoot = QFileInfo(pRpath).canonicalFilePath();
    const QString canonicalItem = QFileInfo(item).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalItem.isEmpty())
        return std::nullopt;
    return below(canonicalRoot, canonicalItem);
}

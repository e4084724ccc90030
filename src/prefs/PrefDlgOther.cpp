// The preferences dialog's pages "イメージ印刷", "その他", "パスワード" and
// "ユーザ情報".
#include "prefs/PrefDlg.h"

#include "controls/TextFieldJP2.h"
#include "windows/PWordDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Between the password button and the panel it opens.
constexpr int kPanelGap = 4;

} // namespace

// Each group starts on its first radio and each margin field starts on a preset number. The caller
// replaces these from the preferences after construction.
void PrefDlg::buildImagePrintPage(QWidget *page)
{
    QGroupBox *size = group(page, "GroupBox6", QStringLiteral("サイズ "), QRect(140, 12, 185, 85));
    radio(size, "RadioButton1", QStringLiteral("画面上のサイズと一致"), QRect(150, 37, 170, 20))->setChecked(true);
    radio(size, "RadioButton2", QStringLiteral("用紙にフィット"), QRect(150, 64, 170, 20));

    QGroupBox *backgrounds = group(page, "GroupBox7", QStringLiteral("月と週の背景(色)"), QRect(335, 12, 190, 85));
    radio(backgrounds, "RadioButton3", QStringLiteral("印刷する"), QRect(345, 37, 170, 20))->setChecked(true);
    radio(backgrounds, "RadioButton4", QStringLiteral("境界線のみ印刷"), QRect(345, 64, 170, 20));

    QGroupBox *header = group(page, "GroupBox8", QStringLiteral("ヘッダ"), QRect(140, 110, 185, 110));
    radio(header, "RadioButton5", QStringLiteral("なし"), QRect(150, 135, 170, 20))->setChecked(true);
    radio(header, "RadioButton6", QStringLiteral("書類名 / 日付"), QRect(150, 161, 170, 20));
    radio(header, "RadioButton7", QStringLiteral("書類名 / 日付＋時刻"), QRect(150, 187, 170, 20));

    // The margins sit as a diamond: top, left, right, bottom.
    QGroupBox *margins = group(page, "GroupBox9", QStringLiteral("余白設定 (mm)"), QRect(335, 110, 190, 110));
    // Each entry holds an object name, the starting text and the top-left corner, in window
    // coordinates, of a 30×22 field.
    const struct {
        const char *name;
        const char *text;
        QPoint at;
    } fields[] = {
        {"EditField1", "12", {390, 138}},
        {"EditField2", "8", {340, 164}},
        {"EditField3", "6", {440, 164}},
        {"EditField4", "6", {390, 188}},
    };
    // For example, EditField1 covers (390,138)–(420,160) of the window. place shifts that frame
    // into the group box's own coordinates, because the field's parent is the group box.
    for (const auto &margin : fields) {
        QLineEdit *edit = field(margins, margin.name, QRect(margin.at, QSize(30, 22)));
        edit->setText(QLatin1String(margin.text));
        edit->setAlignment(Qt::AlignRight);
    }
}

// Only InfoAround has a handler here: it gates SmsgFitNavi, which is indented under it. The other
// four boxes are independent and are identified only by their object names.
void PrefDlg::buildOtherPage(QWidget *page)
{
    box(page, "TWordOn", QStringLiteral("「今日の一言」を有効にする"), QRect(145, 20, 380, 20));
    box(page, "DlgIconOS", QStringLiteral("警告ダイアログのアイコンをOS標準にする"), QRect(145, 50, 380, 20));
    box(page, "DaysOn", QStringLiteral("クリックした日の暦情報を表示（カード情報ウィンドウで有効）"), QRect(145, 80, 385, 20));
    box(page, "NaviDbl", QStringLiteral("ナビウィンドウが非選択時もダブルクリックを有効にする"), QRect(145, 110, 380, 20));
    InfoAround = box(page, "InfoAround", QStringLiteral("情報ウィンドウをデフォルトの配置にする（次回起動時に有効）"),
                     QRect(145, 140, 385, 20));
    connect(InfoAround, &QCheckBox::toggled, this, &PrefDlg::InfoAround_Action);
    SmsgFitNavi = box(page, "SmsgFitNavi", QStringLiteral("短文リストウィンドウをナビウィンドウに揃える"), QRect(165, 170, 360, 20));
}

void PrefDlg::buildPasswordPage(QWidget *page)
{
    QGroupBox *password = group(page, "GroupBox3", QStringLiteral("パスワード"), QRect(145, 20, 375, 95));
    PwdStat = label(password, "PwdStat", QStringLiteral("状況表示"), QRect(160, 48, 160, 20));
    QFont bold = PwdStat->font();
    bold.setBold(true);
    PwdStat->setFont(bold);
    SetPWord = button(password, "SetPWord", QStringLiteral("パスワードの設定..."), QRect(350, 46, 155, 24));
    connect(SetPWord, &QPushButton::clicked, this, &PrefDlg::SetPWord_Action);
    UsePKey = box(password, "UsePKey", QStringLiteral("パスワードで書類を保護する"), QRect(160, 82, 250, 20));
    // UsePKey starts disabled. ShowPasswordState enables it only once pPasswd is non-empty.
    UsePKey->setEnabled(false);
}

void PrefDlg::buildUserInfoPage(QWidget *page)
{
    label(page, "StaticText8", QStringLiteral("生年月日（西暦"), QRect(145, 22, 88, 20));
    BrnYY = field(page, "BrnYY", QRect(235, 21, 50, 22));
    BrnYY->setMaxLength(4);
    label(page, "StaticText9", QStringLiteral("年"), QRect(289, 22, 14, 20));
    BrnMM = numberPopUp(page, "BrnMM", 12, QRect(305, 20, 55, 24));
    label(page, "StaticText10", QStringLiteral("月"), QRect(364, 22, 14, 20));
    BrnDD = numberPopUp(page, "BrnDD", 31, QRect(380, 20, 55, 24));
    label(page, "StaticText11", QStringLiteral("日）"), QRect(439, 22, 28, 20));

    auto *separator = place(new QFrame, page, "Separator1", QRect(145, 60, 370, 3));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    label(page, "StaticText6", QStringLiteral("所有者： 姓"), QRect(145, 87, 72, 20));
    place(new TextFieldJP2, page, "Name0", QRect(220, 86, 110, 22));
    label(page, "StaticText7", QStringLiteral("名"), QRect(340, 87, 14, 20));
    place(new TextFieldJP2, page, "Name1", QRect(358, 86, 110, 22));
}

void PrefDlg::InfoAround_Action()
{
    SmsgFitNavi->setEnabled(InfoAround->isChecked());
}

// The panel gets a copy of the current verifier. Only when it returns with pReturn set do pPasswd,
// pWord and the status label change, so cancelling leaves all three as they were.
void PrefDlg::SetPWord_Action()
{
    PWordDlg dialog(this);
    dialog.pPasswd = pPasswd;
    // The panel, which has no title bar, drops from just below the button,
    // across this dialog: centred on the dialog it would hide the button.
    const QPoint below = SetPWord->mapToGlobal(QPoint(0, SetPWord->height() + kPanelGap));
    // The x coordinate centres the panel on this dialog and the y coordinate puts its top 4 pixels
    // below the button's bottom edge. For example, a 600-wide dialog and a 400-wide panel give x =
    // the dialog's left edge + 100.
    dialog.move(mapToGlobal(QPoint((width() - dialog.width()) / 2, 0)).x(), below.y());
    dialog.exec();
    if (dialog.pReturn) {
        pPasswd = dialog.pPasswd;
        pWord = dialog.pWord;
        ShowPasswordState();
    }
}

// The label and the enabling are derived from pPasswd alone, so the caller can also run this once
// after filling pPasswd from the preferences.
void PrefDlg::ShowPasswordState()
{
    const bool set = !pPasswd.isEmpty();
    PwdStat->setText(set ? QStringLiteral("設定されています") : QStringLiteral("設定されていません"));
    UsePKey->setEnabled(set);
}

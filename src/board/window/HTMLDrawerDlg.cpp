/*
 * Lays out the drawer settings sheet by hand at fixed positions in a 400 by 440 window. It is
 * built in four steps: font, picture limits, frame sizes, then the two options with the buttons.
 * Every control gets its object name and frame through one helper. Saving is refused while any
 * ticked size box has a field whose leading number is below 1. Cancel and save both record their
 * outcome in pReturn before the sheet closes.
 */
#include "board/window/HTMLDrawerDlg.h"

#include "shared/GlobalsCaution.h"
#include "util/DecimalText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Sets the object name and geometry and hands the same pointer back, so a control can be made,
// named and stored in one expression.
template <typename Control>
Control *named(Control *control, const char *name, const QRect &frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

QComboBox *unitMenu(QWidget *parent, const char *name, const QRect &frame)
{
    auto *menu = named(new QComboBox(parent), name, frame);
    // Row 0 is pixels and row 1 percent. The drawer stores the row plus one, which matches the
    // page's 1 for pixels and 2 for percent.
    menu->addItems({QStringLiteral("pixel"), QStringLiteral("%")});
    return menu;
}

} // namespace

HTMLDrawerDlg::HTMLDrawerDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HTMLDrawerDlg"));
    setWindowTitle(QStringLiteral("ビューアの設定"));
    // Window-modal: the sheet blocks only the window it belongs to.
    setWindowModality(Qt::WindowModal);
    setFixedSize(400, 440);
    QFont font = this->font();
    font.setPixelSize(12);
    // Child controls take this 12-pixel font from the dialog unless they set their own.
    setFont(font);
    makeFontControls();
    makeImageGroup();
    makeFrameGroup();
    makeOptionsAndButtons();
}

void HTMLDrawerDlg::makeFontControls()
{
    StaticText1 = named(new QLabel(QStringLiteral("フォント名"), this), "StaticText1", {20, 14, 240, 20});
    ComboBox1 = named(new QComboBox(this), "ComboBox1", {20, 36, 250, 26});
    // Editable, so a font name missing from the list can be typed. GetIndex also appends a stored
    // name that the list lacks.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("Hiragino Kaku Gothic Pro"), QStringLiteral("Hiragino Maru Gothic Pro"),
                         QStringLiteral("Hiragino Mincho Pro")});
    StaticText2 = named(new QLabel(QStringLiteral("サイズ"), this), "StaticText2", {290, 14, 90, 20});
    ComboBox2 = named(new QComboBox(this), "ComboBox2", {290, 36, 90, 26});
    // The size is read back through numberOf, so a typed "13.5pt" is stored as 13.
    ComboBox2->setEditable(true);
    ComboBox2->addItems({QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24"),
                         QStringLiteral("36")});
}

void HTMLDrawerDlg::makeImageGroup()
{
    GroupBox1 = named(new QGroupBox(QStringLiteral("画像の最大サイズ"), this), "GroupBox1", {20, 74, 360, 118});
    // The radio buttons and size boxes are children of the group. They are exclusive among
    // themselves as siblings, and disabling the group in GenPrefDlg disables them all.
    RadioButton1 = named(new QRadioButton(QStringLiteral("制限なし（常に実寸で表示）"), GroupBox1), "RadioButton1",
                         {14, 24, 330, 22});
    RadioButton2 =
        named(new QRadioButton(QStringLiteral("設定値を超えたら縮小する"), GroupBox1), "RadioButton2", {14, 50, 330, 22});
    CheckBox3 = named(new QCheckBox(QStringLiteral("幅"), GroupBox1), "CheckBox3", {34, 80, 52, 24});
    EditField1 = named(new QLineEdit(GroupBox1), "EditField1", {88, 80, 80, 24});
    CheckBox4 = named(new QCheckBox(QStringLiteral("高さ"), GroupBox1), "CheckBox4", {186, 80, 62, 24});
    EditField4 = named(new QLineEdit(GroupBox1), "EditField4", {250, 80, 80, 24});
}

void HTMLDrawerDlg::makeFrameGroup()
{
    // The notice is made for every sheet; GenPrefDlg shows it only while a head file exists.
    StaticText3 = named(new QLabel(QStringLiteral("ヘッダファイルが有効です。設定はできません。"), this), "StaticText3",
                        {20, 198, 360, 20});
    QPalette red = StaticText3->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    // Only the notice's text colour changes; the rest of its palette stays the dialog's.
    StaticText3->setPalette(red);
    GroupBox2 = named(new QGroupBox(QStringLiteral("フレームのサイズ"), this), "GroupBox2", {20, 224, 360, 94});
    CheckBox1 = named(new QCheckBox(QStringLiteral("幅を指定する"), GroupBox2), "CheckBox1", {14, 26, 140, 24});
    EditField2 = named(new QLineEdit(GroupBox2), "EditField2", {160, 26, 80, 24});
    PopupMenu1 = unitMenu(GroupBox2, "PopupMenu1", {250, 25, 90, 26});
    CheckBox2 = named(new QCheckBox(QStringLiteral("高さを指定する"), GroupBox2), "CheckBox2", {14, 58, 140, 24});
    EditField3 = named(new QLineEdit(GroupBox2), "EditField3", {160, 58, 80, 24});
    PopupMenu2 = unitMenu(GroupBox2, "PopupMenu2", {250, 57, 90, 26});
}

void HTMLDrawerDlg::makeOptionsAndButtons()
{
    CheckBox5 = named(new QCheckBox(QStringLiteral("ビューアウィンドウの幅を次回以降に継承する"), this), "CheckBox5",
                      {20, 330, 360, 24});
    CheckBox6 = named(new QCheckBox(QStringLiteral("ビューアの表示不良を軽減するダイアログを表示する"), this),
                      "CheckBox6", {20, 358, 360, 24});
    PushButton1 = named(new QPushButton(QStringLiteral("キャンセル"), this), "PushButton1", {200, 396, 86, 30});
    PushButton2 = named(new QPushButton(QStringLiteral("保存"), this), "PushButton2", {294, 396, 86, 30});
    // As the default button, Return in any field presses save, which goes through the same check.
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &HTMLDrawerDlg::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &HTMLDrawerDlg::PushButton2_Action);
}

qint32 HTMLDrawerDlg::numberOf(const QString &text)
{
    // The text goes in as UTF-8 bytes because leadingNumber reads bytes.
    return DecimalText::leadingNumber(text.toUtf8());
}

void HTMLDrawerDlg::PushButton1_Action()
{
    // GenPrefDlg reads pReturn after exec, not exec's own result.
    pReturn = false;
    reject();
}

void HTMLDrawerDlg::PushButton2_Action()
{
    // Each size box is paired with the field it governs: image width and height, then frame width
    // and height.
    const std::pair<const QCheckBox *, const QLineEdit *> pairs[] = {
        {CheckBox3, EditField1}, {CheckBox4, EditField4}, {CheckBox1, EditField2}, {CheckBox2, EditField3}};
    for (const auto &[box, field] : pairs) {
        // Only a ticked box's field is checked: an unticked box lets empty or any other text pass.
        // A ticked field holding "0", "-5" or "px" fails. The check does not look at the limit
        // radio buttons.
        if (box->isChecked() && numberOf(field->text()) < 1) {
            // After the caution the sheet stays open with pReturn unchanged, so the field can be
            // corrected.
            Globals::gCautionDlg1(this, QStringLiteral("値が不正です。再設定して下さい。"));
            return;
        }
    }
    pReturn = true;
    accept();
}

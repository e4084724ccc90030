// The eight tabs of the board preferences sheet, control by control. Frames
// are in the sheet's coordinates.
#include "board/window/BoardWinPref.h"

#include "board/HolidayRule.h"
#include "controls/ByteLimitValidator.h"
#include "controls/ClrCanvas.h"
#include "controls/TextFieldJP2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// One notice, shown over both the Style and the List tab; each copy starts hidden.
const QString kCardBaseNotice = QStringLiteral("カード情報ウィンドウでは設定できるパラメータはありません。");
// The entries of both size menus, so the same index gives the same size in either menu.
const QStringList kSizeEntries{QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                               QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36")};

// Sets the text colour through the palette's WindowText role, which labels and group boxes draw
// their text with.
void colour(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

// Every frame here is in sheet coordinates; place() shifts it by the page's origin. None of the
// three open-mode radios is checked at this point.
void BoardWinPref::buildGeneralTab(QWidget *page)
{
    GroupBox1 = group(page, "GroupBox1", QStringLiteral("オープン時のモード"), QRect(35, 40, 180, 100));
    OpenCal = radio(page, "OpenCal", QStringLiteral("カレンダ"), QRect(45, 62, 80, 20));
    OpenList = radio(page, "OpenList", QStringLiteral("リスト"), QRect(45, 87, 80, 20));
    OpenAll = radio(page, "OpenAll", QStringLiteral("アイテム（３ペイン）"), QRect(45, 112, 160, 20));
    m_openMode = choice({OpenCal, OpenList, OpenAll});
    StaticText15 = label(page, "StaticText15",
                         QStringLiteral("アイテムモードは、\n次回書類オープン時\nから有効になります。"),
                         QRect(235, 67, 160, 70));
    StaticText15->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colour(StaticText15, QColor(0x0000FF));
    CheckBox11 = box(page, "CheckBox11", QStringLiteral("本文を暗号化する"), QRect(30, 152, 190, 20));
    CheckBox10 = box(page, "CheckBox10", QStringLiteral("パスワードで書類を保護する"), QRect(30, 174, 220, 20));
}

void BoardWinPref::buildToolbarTab(QWidget *page)
{
    // The caption label is not kept in a member because nothing reads it later.
    label(page, "StaticText19", QStringLiteral("表示"), QRect(30, 56, 40, 20));
    PopupMenu10 = popUp(page, "PopupMenu10",
                        {QStringLiteral("アイコンとテキスト"), QStringLiteral("アイコンのみ"), QStringLiteral("テキストのみ")},
                        QRect(70, 52, 160, 22));
    CheckBox15 = box(page, "CheckBox15", QStringLiteral("小さなサイズを使用"), QRect(250, 52, 160, 20));
    QLabel *note = label(page, "StaticText20", QStringLiteral("変更した設定は、次回書類オープン時から有効になります。"),
                         QRect(40, 100, 380, 20));
    colour(note, QColor(0x0000FF));
}

void BoardWinPref::buildStyleTab(QWidget *page)
{
    GroupBox8 = group(page, "GroupBox8", QStringLiteral("デフォルトのフォント"), QRect(35, 40, 375, 120));
    label(page, "StaticText7", QStringLiteral("カレンダ"), QRect(85, 62, 100, 20));
    label(page, "StaticText8", QStringLiteral("入力エリア"), QRect(261, 62, 100, 20));
    label(page, "StaticText3", QStringLiteral("名前"), QRect(45, 86, 36, 20));
    // The font menus copy pFonts as it stands at build time, so the list must already be filled by
    // then.
    PopupMenu5 = popUp(page, "PopupMenu5", pFonts, QRect(85, 84, 115, 22));
    label(page, "StaticText6", QStringLiteral("サイズ"), QRect(45, 116, 48, 20));
    PopupMenu6 = popUp(page, "PopupMenu6", kSizeEntries, QRect(97, 114, 70, 22));
    auto *rule = place(new QFrame, page, "Separator2", QRect(212, 64, 4, 80));
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    label(page, "StaticText9", QStringLiteral("名前"), QRect(221, 86, 36, 20));
    PopupMenu7 = popUp(page, "PopupMenu7", pFonts, QRect(261, 84, 140, 22));
    label(page, "StaticText10", QStringLiteral("サイズ"), QRect(221, 116, 48, 20));
    PopupMenu8 = popUp(page, "PopupMenu8", kSizeEntries, QRect(273, 114, 70, 22));
    // Keeps each font menu's size hint from growing to the longest family name.
    for (QComboBox *fonts : {PopupMenu5, PopupMenu7})
        fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CheckBox14 = box(page, "CheckBox14", QStringLiteral("スタイルテキスト"), QRect(30, 172, 190, 20));
    // clicked fires only on a user's click, not on setChecked, so showing values in the controls
    // does not run CheckBox14_Action.
    connect(CheckBox14, &QCheckBox::clicked, this, &BoardWinPref::CheckBox14_Action);
    CheckBox12 = box(page, "CheckBox12", QStringLiteral("スタイル付きでカレンダを表示"), QRect(50, 194, 250, 20));
    // Covers the tab's top area and is hidden here; it is shown only when something later calls
    // show() on it.
    StaticText11 = label(page, "StaticText11", kCardBaseNotice, QRect(25, 52, 410, 20));
    StaticText11->setAlignment(Qt::AlignCenter);
    colour(StaticText11, QColor(0x0000FF));
    StaticText11->hide();
}

void BoardWinPref::buildCalendarTab(QWidget *page)
{
    group(page, "TopDow", QStringLiteral("週の先頭曜日"), QRect(35, 40, 170, 75));
    StSunday = radio(page, "StSunday", QStringLiteral("日曜日"), QRect(45, 62, 80, 20));
    StMonday = radio(page, "StMonday", QStringLiteral("月曜日"), QRect(45, 87, 80, 20));
    m_weekStart = choice({StSunday, StMonday});
    // Sunday and arrow scrolling are the defaults checked at build time; the finished-events group
    // gets no default here.
    StSunday->setChecked(true);
    group(page, "GroupBox5", QStringLiteral("スクロール"), QRect(35, 122, 170, 75));
    ScArrow = radio(page, "ScArrow", QStringLiteral("アロー"), QRect(45, 144, 80, 20));
    ScBar = radio(page, "ScBar", QStringLiteral("バー"), QRect(45, 169, 80, 20));
    m_scroll = choice({ScArrow, ScBar});
    ScArrow->setChecked(true);
    GroupBox6 = group(page, "GroupBox6", QStringLiteral("完了済の出来事"), QRect(225, 40, 185, 100));
    FinNoShow = radio(page, "FinNoShow", QStringLiteral("表示しない"), QRect(235, 62, 120, 20));
    FinShowGl = radio(page, "FinShowGl", QStringLiteral("表示する（薄色）"), QRect(235, 87, 160, 20));
    FinShow = radio(page, "FinShow", QStringLiteral("表示する"), QRect(235, 112, 120, 20));
    m_finished = choice({FinNoShow, FinShowGl, FinShow});
    CheckBox13 = box(page, "CheckBox13", QStringLiteral("前翌月を薄色表示しない"), QRect(30, 203, 220, 20));
}

void BoardWinPref::buildColourTab(QWidget *page)
{
    group(page, "GroupBox4", QStringLiteral("曜日表示部の色"), QRect(35, 40, 150, 100));
    // Swatch numbers pick Canvas1 to Canvas8 and are made in layout order, not number order: 1, 2,
    // 3, 6, 7, 4, 5, 8. Each Caption is the prompt for that colour.
    swatch(page, 1, QRect(42, 64, 20, 15))->Caption = QStringLiteral("曜日の色（休日）を指定して下さい。");
    label(page, "StaticText12", QStringLiteral("文字（休日）"), QRect(69, 63, 100, 16));
    swatch(page, 2, QRect(42, 86, 20, 15))->Caption = QStringLiteral("曜日の色（平日）を指定して下さい。");
    label(page, "StaticText13", QStringLiteral("文字（平日）"), QRect(69, 85, 100, 16));
    swatch(page, 3, QRect(42, 108, 20, 15))->Caption = QStringLiteral("曜日の背景色を指定して下さい。");
    label(page, "StaticText14", QStringLiteral("背景"), QRect(69, 107, 80, 16));
    group(page, "GroupBox7", QStringLiteral("月の色"), QRect(35, 152, 90, 70));
    swatch(page, 6, QRect(42, 174, 20, 15))->Caption = QStringLiteral("奇数月の背景色を指定して下さい。");
    label(page, "StaticText1", QStringLiteral("奇数月"), QRect(69, 173, 50, 16));
    swatch(page, 7, QRect(42, 196, 20, 15))->Caption = QStringLiteral("偶数月の背景色を指定して下さい。");
    label(page, "StaticText2", QStringLiteral("偶数月"), QRect(69, 195, 50, 16));
    group(page, "GroupBox3", QStringLiteral("日付の色"), QRect(140, 152, 90, 70));
    swatch(page, 4, QRect(147, 174, 20, 15))->Caption = QStringLiteral("休日の色を指定して下さい。");
    label(page, "StaticText4", QStringLiteral("休日"), QRect(174, 173, 40, 16));
    swatch(page, 5, QRect(147, 196, 20, 15))->Caption = QStringLiteral("平日の色を指定して下さい。");
    label(page, "StaticText5", QStringLiteral("平日"), QRect(174, 195, 40, 16));
    SchBkClr = group(page, "SchBkClr", QStringLiteral("出来事のある日の背景色"), QRect(225, 40, 185, 100));
    ColorNo = radio(page, "ColorNo", QStringLiteral("デフォルト"), QRect(235, 62, 100, 20));
    ColorYes = radio(page, "ColorYes", QStringLiteral("指定色"), QRect(235, 87, 100, 20));
    ColorYet = radio(page, "ColorYet", QStringLiteral("未完のみ指定色"), QRect(235, 112, 130, 20));
    m_background = choice({ColorNo, ColorYes, ColorYet});
    // Canvas 8 sits inside the SchBkClr group, on the line of the ColorYes radio.
    swatch(page, 8, QRect(375, 97, 20, 15))->Caption = QStringLiteral("出来事のある日の背景色を指定して下さい。");
    DefaultColor = button(page, "DefaultColor", QStringLiteral("初期値に戻す"), QRect(271, 182, 110, 22));
    connect(DefaultColor, &QPushButton::clicked, this, &BoardWinPref::DefaultColor_Action);
}

void BoardWinPref::buildHolidays1Tab(QWidget *page)
{
    CheckBox1 = box(page, "CheckBox1", QStringLiteral("国民の休日"), QRect(45, 62, 110, 20));
    CheckBox9 = box(page, "CheckBox9", QStringLiteral("休日名を表示する"), QRect(165, 62, 160, 20));
    auto *rule = place(new QFrame, page, "Separator1", QRect(35, 92, 360, 4));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    const QStringList weekdays = HolidayRule::weekdayEntries();
    // Three per row. Example: w = 4 gives x = 45 + 110 × 1 = 155, y = 107 + 25 × 1 = 132, with the
    // name CheckBox6. weekdayEntries() must hold at least seven entries.
    for (int w = 0; w < 7; ++w) {
        const QRect frame(45 + 110 * (w % 3), 107 + 25 * (w / 3), 105, 20);
        const QByteArray name = "CheckBox" + QByteArray::number(w + 2);
        WeekBox[size_t(w)] = box(page, name.constData(), QStringLiteral("毎週") + weekdays[w], frame);
    }
}

void BoardWinPref::buildHolidays2Tab(QWidget *page)
{
    PopupMenu2 = popUp(page, "PopupMenu2", HolidayRule::yearEntries(), QRect(25, 46, 100, 22));
    PopupMenu3 = popUp(page, "PopupMenu3", HolidayRule::monthEntries(), QRect(25, 72, 100, 22));
    // Only the entries up to the month-end choice go in here; InitPopupDay appends the separator
    // and the rest.
    PopupMenu4 = popUp(page, "PopupMenu4", HolidayRule::dayEntries().mid(0, HolidayRule::kMonthEndIndex + 1),
                       QRect(25, 98, 100, 22));
    connect(PopupMenu4, &QComboBox::currentIndexChanged, this, &BoardWinPref::PopupMenu4_Change);
    PopupMenu1 = popUp(page, "PopupMenu1", HolidayRule::weekdayEntries(), QRect(25, 124, 100, 22));
    RadioButtonH = radio(page, "RadioButtonH", QStringLiteral("休日"), QRect(25, 155, 56, 20));
    RadioButtonN = radio(page, "RadioButtonN", QStringLiteral("平日"), QRect(80, 155, 56, 20));
    m_sign = choice({RadioButtonH, RadioButtonN});
    RadioButtonH->setChecked(true);
    BevelButton1 = button(page, "BevelButton1", QStringLiteral("追加"), QRect(25, 185, 100, 37));
    QFont large = BevelButton1->font();
    large.setPixelSize(14);
    BevelButton1->setFont(large);
    BevelButton1->setFocusPolicy(Qt::NoFocus);
    connect(BevelButton1, &QPushButton::clicked, this, &BoardWinPref::AddHoliday);

    // Three columns: the name, the rule's display text, and the hidden rule code that holidayRows
    // reads back. The fixed widths 80 + 140 fit inside the 226-pixel frame.
    ListBox1 = place(new QTreeWidget, page, "ListBox1", QRect(135, 38, 226, 188));
    ListBox1->setColumnCount(3);
    ListBox1->setHeaderHidden(true);
    ListBox1->setRootIsDecorated(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setColumnWidth(0, 80);
    ListBox1->setColumnWidth(1, 140);
    ListBox1->setColumnHidden(2, true);
    ListBox1->header()->setSectionResizeMode(QHeaderView::Fixed);
    ListBox1->header()->setStretchLastSection(false);
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, &BoardWinPref::ListBox1_Change);

    PushButton2 = button(page, "PushButton2", QStringLiteral("削除"), QRect(367, 47, 76, 22));
    connect(PushButton2, &QPushButton::clicked, this, &BoardWinPref::HolidayDelete);
    PushButton3 = button(page, "PushButton3", QStringLiteral("上へ移動"), QRect(367, 77, 76, 22));
    connect(PushButton3, &QPushButton::clicked, this, &BoardWinPref::HolidayUp);
    PushButton4 = button(page, "PushButton4", QStringLiteral("下へ移動"), QRect(367, 107, 76, 22));
    connect(PushButton4, &QPushButton::clicked, this, &BoardWinPref::HolidayDown);
    // The delete and move buttons start disabled; ListBox1_Change enables them only while a row is
    // selected.
    for (QPushButton *rowButton : {PushButton2, PushButton3, PushButton4})
        rowButton->setEnabled(false);
}

void BoardWinPref::buildListTab(QWidget *page)
{
    GroupBox9 = group(page, "GroupBox9", QStringLiteral("リストの複数項目表示"), QRect(35, 40, 345, 125));
    RadioButton1 = radio(page, "RadioButton1", QStringLiteral("なし"), QRect(45, 65, 100, 20));
    RadioButton2 = radio(page, "RadioButton2", QStringLiteral("空白行"), QRect(45, 95, 80, 20));
    QLabel *lines = label(page, "StaticText16", QStringLiteral("行数："), QRect(120, 98, 40, 20));
    lines->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Starts empty and is filled with 1 to 9, so index n - 1 shows n lines.
    PopupMenu9 = popUp(page, "PopupMenu9", {}, QRect(160, 94, 80, 22));
    for (int n = 1; n <= 9; ++n)
        PopupMenu9->addItem(QString::number(n));
    RadioButton3 = radio(page, "RadioButton3", QStringLiteral("文字列行"), QRect(45, 125, 90, 20));
    m_items = choice({RadioButton1, RadioButton2, RadioButton3});
    EditField1 = place(new TextFieldJP2, page, "EditField1", QRect(140, 124, 225, 22));
    // The separator string is held to the same 255-byte limit as a holiday name.
    EditField1->setValidator(new ByteLimitValidator(255, EditField1));
    QLabel *hint = label(page, "StaticText17",
                         QStringLiteral("空白行または任意の文字列行を区切り記号として、\n区切りの次の行をリストに表示します。"),
                         QRect(51, 166, 340, 34));
    colour(hint, QColor(0x7F7F7F));
    CheckBox16 = box(page, "CheckBox16", QStringLiteral("カレンダ上では区切りを無視して表示する"), QRect(30, 205, 330, 20));
    // Same notice and placement as StaticText11 on the Style tab.
    StaticText18 = label(page, "StaticText18", kCardBaseNotice, QRect(25, 52, 410, 20));
    StaticText18->setAlignment(Qt::AlignCenter);
    colour(StaticText18, QColor(0x0000FF));
    StaticText18->hide();
}

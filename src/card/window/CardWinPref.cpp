/*
 * Builds the card document's fixed-size modal settings dialog, with general, toolbar and style
 * tabs, and maps it to a CardSettings value both ways. fill puts each field into its control, and
 * settings reads each one back, carrying the password box's enabled state through unchanged.
 * Either button sets pReturn and ends the dialog. Closing it by reject takes the cancel path.
 */
#include "card/window/CardWinPref.h"

#include "controls/PlaceControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A tab's page; the controls' frames are given in window coordinates, the
// page starting below the tab bar.
QWidget *tabPage(QTabWidget *tabs, const QString &caption)
{
    // The tab widget is given the page, so the page needs no parent here.
    auto *page = new QWidget;
    tabs->addTab(page, caption);
    return page;
}

} // namespace

// With CustomizeWindowHint, only the listed hints apply: a title bar and no system buttons.
CardWinPref::CardWinPref(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CardWinPref"));
    setWindowTitle(QStringLiteral("設定"));
    setModal(true);
    setFixedSize(270, 170);
    QFont sized = font();
    sized.setPixelSize(12);
    setFont(sized);

    TabPanel1 = placeControl(this, new QTabWidget, "TabPanel1", QRect(10, 5, 250, 115));
    QFont tabFont = sized;
    tabFont.setPixelSize(10);
    TabPanel1->tabBar()->setFont(tabFont);
    QWidget *general = tabPage(TabPanel1, QStringLiteral("一般"));
    QWidget *toolbar = tabPage(TabPanel1, QStringLiteral("ツールバー"));
    QWidget *style = tabPage(TabPanel1, QStringLiteral("スタイル"));
    // Inside a page, 30 pixels lie above it: the panel's top and its tab bar.
    ChkEnigma = placeControl(general, new QCheckBox(QStringLiteral("本文を暗号化する")), "ChkEnigma", QRect(20, 12, 200, 20));
    ChkPass = placeControl(general, new QCheckBox(QStringLiteral("パスワードで書類を保護する")), "ChkPass",
                    QRect(20, 37, 220, 20));
    StaticText1 = placeControl(toolbar, new QLabel(QStringLiteral("表示")), "StaticText1", QRect(20, 16, 40, 20));
    PopupMenu1 = placeControl(toolbar, new QComboBox, "PopupMenu1", QRect(60, 12, 170, 24));
    // The rows' positions are the toolbarRow values that fill and settings exchange.
    PopupMenu1->addItems({QStringLiteral("アイコンとテキスト"), QStringLiteral("アイコンのみ"), QStringLiteral("テキストのみ")});
    CheckBox1 = placeControl(toolbar, new QCheckBox(QStringLiteral("小さなサイズを使用")), "CheckBox1", QRect(70, 42, 160, 20));
    CheckStyle = placeControl(style, new QCheckBox(QStringLiteral("スタイルテキスト")), "CheckStyle", QRect(20, 12, 200, 20));

    PrefCancel = placeControl(this, new QPushButton(QStringLiteral("キャンセル")), "PrefCancel", QRect(82, 132, 88, 24));
    // Return triggers Save, and Cancel is kept from becoming the default when it has focus.
    PrefCancel->setAutoDefault(false);
    PrefSave = placeControl(this, new QPushButton(QStringLiteral("設定")), "PrefSave", QRect(176, 132, 80, 24));
    PrefSave->setDefault(true);
    connect(PrefCancel, &QPushButton::clicked, this, &CardWinPref::PrefCancel_Action);
    connect(PrefSave, &QPushButton::clicked, this, &CardWinPref::PrefSave_Action);
}

void CardWinPref::fill(const CardSettings &s)
{
    ChkEnigma->setChecked(s.scrambled);
    ChkPass->setChecked(s.protectedByPassword);
    // A password box that fill disabled stays visible but cannot be changed.
    ChkPass->setEnabled(s.passwordEditable);
    PopupMenu1->setCurrentIndex(s.toolbarRow);
    CheckBox1->setChecked(s.smallToolbar);
    CheckStyle->setChecked(s.styled);
}

CardSettings CardWinPref::settings() const
{
    CardSettings s;
    s.scrambled = ChkEnigma->isChecked();
    s.protectedByPassword = ChkPass->isChecked();
    s.passwordEditable = ChkPass->isEnabled();
    s.toolbarRow = PopupMenu1->currentIndex();
    s.smallToolbar = CheckBox1->isChecked();
    s.styled = CheckStyle->isChecked();
    return s;
}

void CardWinPref::PrefSave_Action()
{
    pReturn = true;
    done(Accepted);
}

void CardWinPref::PrefCancel_Action()
{
    pReturn = false;
    done(Rejected);
}

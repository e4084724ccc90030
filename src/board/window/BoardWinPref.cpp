// The board preferences sheet's window: its tab bar and pages, the control
// makers, the exchange of values with the controls, and the buttons below
// the tabs. The tabs are built in BoardWinPrefTabs.cpp, the holiday list
// editor is BoardWinPrefHolidays.cpp, the copy of another board's settings
// BoardWinPrefCopy.cpp.
#include "board/window/BoardWinPref.h"

#include "controls/ClrCanvas.h"
#include "controls/TextFieldJP2.h"
#include "shared/GlobalsCaution.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// Changes only the pixel size on a copy of the widget's font, so family and weight are kept.
void setPixelSize(QWidget *widget, int size)
{
    QFont font = widget->font();
    font.setPixelSize(size);
    widget->setFont(font);
}

// Turns on the button of id, or none for -1.
void setChoice(QButtonGroup *group, int id)
{
    // An exclusive group won't uncheck its checked button, so exclusivity is lifted while the
    // buttons are set. This lets -1 leave every button off.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(group->id(button) == id);
    group->setExclusive(true);
}

void setPopUpRow(QComboBox *popUp, int row)
{
    // A row out of range, such as -1 or one past the end, falls back to row 0.
    popUp->setCurrentIndex(row >= 0 && row < popUp->count() ? row : 0);
}

// A font pop-up shows the font of name, or, for a font not installed here,
// no row with the name kept as its placeholder.
void setFontRow(QComboBox *popUp, const QString &name)
{
    // findText gives -1 for a missing font. That leaves no current row, so the placeholder name
    // shows.
    popUp->setCurrentIndex(popUp->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    popUp->setPlaceholderText(name);
}

QString fontOf(const QComboBox *popUp, const QString &shown)
{
    // With no row chosen, the name shown as the placeholder is returned. An uninstalled font
    // therefore survives a save unchanged.
    return popUp->currentIndex() >= 0 ? popUp->currentText() : shown;
}

} // namespace

// A fixed 460 by 290 sheet. The tab bar is centred over a 440-wide page panel that starts at x 10.
// For example, a bar 300 wide is placed at x 10 plus 70, which is 80.
BoardWinPref::BoardWinPref(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , pFonts(QFontDatabase::families())
{
    setObjectName(QStringLiteral("BoardWinPref"));
    setWindowTitle(QStringLiteral("設定"));
    // The sheet blocks only its parent window when it has one, and the whole application
    // otherwise.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(460, 290);
    setPixelSize(this, 12);

    TabPanel1 = new QTabBar(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    setPixelSize(TabPanel1, 10);
    TabPanel1->setDrawBase(false);
    TabPanel1->setExpanding(false);
    TabPanel1->setUsesScrollButtons(false);
    for (const QString &caption : {QStringLiteral("一般"), QStringLiteral("ツールバー"), QStringLiteral("スタイル"),
                                   QStringLiteral("カレンダ"), QStringLiteral("カラー"), QStringLiteral("休日1"),
                                   QStringLiteral("休日2"), QStringLiteral("リスト")})
        TabPanel1->addTab(caption);
    const int tabHeight = TabPanel1->sizeHint().height();
    TabPanel1->setGeometry(10 + (440 - TabPanel1->sizeHint().width()) / 2, 6, TabPanel1->sizeHint().width(),
                           tabHeight);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("TabPages"));
    m_pages->setFrameShape(QFrame::StyledPanel);
    // The panel starts one pixel under the bar's bottom, and lower() keeps the bar drawn over its
    // edge. Its bottom always lands at y 236, whatever the bar's height (6 plus tabHeight minus 1,
    // plus 230 minus tabHeight plus 1), which stays clear of the buttons at y 250.
    m_pages->setGeometry(10, 6 + tabHeight - 1, 440, 230 - tabHeight + 1);
    m_pages->lower();
    // The pages must exist before the build calls, which fetch them by the General to List
    // indexes.
    for (int i = 0; i < TabCount; ++i)
        m_pages->addWidget(new QWidget);
    // A tab shows the page with the same index, so tab order and page order must match.
    connect(TabPanel1, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    buildGeneralTab(m_pages->widget(General));
    buildToolbarTab(m_pages->widget(Toolbar));
    buildStyleTab(m_pages->widget(Style));
    buildCalendarTab(m_pages->widget(Calendar));
    buildColourTab(m_pages->widget(Colour));
    buildHolidays1Tab(m_pages->widget(Holidays1));
    buildHolidays2Tab(m_pages->widget(Holidays2));
    buildListTab(m_pages->widget(List));

    ApplySet = button(this, "ApplySet", QStringLiteral("既存の設定を適用..."), QRect(24, 250, 130, 20));
    connect(ApplySet, &QPushButton::clicked, this, &BoardWinPref::ApplySet_Action);
    Cancel = button(this, "Cancel", QStringLiteral("キャンセル"), QRect(272, 250, 82, 20));
    connect(Cancel, &QPushButton::clicked, this, &BoardWinPref::Cancel_Action);
    Save = button(this, "Save", QStringLiteral("保存"), QRect(366, 250, 70, 20));
    // Save is the default button. button() turns auto-default off on every button it makes, so
    // Return goes to Save even when another button has focus.
    Save->setDefault(true);
    connect(Save, &QPushButton::clicked, this, &BoardWinPref::Save_Action);

    // Runs last because InitWin touches PopupMenu1, which the tab builders create.
    InitWin();
}

BoardWinPref::~BoardWinPref() = default;

void BoardWinPref::InitWin()
{
    PopupMenu1->setEnabled(false);
    InitPopupDay();
}

int BoardWinPref::currentTab() const
{
    return TabPanel1->currentIndex();
}

void BoardWinPref::setCurrentTab(int tab)
{
    TabPanel1->setCurrentIndex(tab);
}

// ------------------------------------------------------------ control makers

QPoint BoardWinPref::originOf(const QWidget *page) const
{
    // Controls placed on the dialog itself need no offset.
    if (page == this)
        return {};
    // Pages fill the page panel's inside, whether or not it was laid out yet.
    return m_pages->pos() + m_pages->contentsRect().topLeft();
}

QCheckBox *BoardWinPref::box(QWidget *page, const char *name, const QString &caption, const QRect &frame)
{
    return place(new QCheckBox(caption), page, name, frame);
}

QRadioButton *BoardWinPref::radio(QWidget *page, const char *name, const QString &caption, const QRect &frame)
{
    return place(new QRadioButton(caption), page, name, frame);
}

QLabel *BoardWinPref::label(QWidget *page, const char *name, const QString &text, const QRect &frame)
{
    return place(new QLabel(text), page, name, frame);
}

QGroupBox *BoardWinPref::group(QWidget *page, const char *name, const QString &caption, const QRect &frame)
{
    return place(new QGroupBox(caption), page, name, frame);
}

QPushButton *BoardWinPref::button(QWidget *page, const char *name, const QString &caption, const QRect &frame)
{
    auto *pushButton = place(new QPushButton(caption), page, name, frame);
    pushButton->setAutoDefault(false);
    return pushButton;
}

QComboBox *BoardWinPref::popUp(QWidget *page, const char *name, const QStringList &entries, const QRect &frame)
{
    auto *menu = place(new QComboBox, page, name, frame);
    menu->addItems(entries);
    return menu;
}

QButtonGroup *BoardWinPref::choice(std::initializer_list<QRadioButton *> buttons)
{
    // Ids start at 0 in list order. These are the ids that setChoice and checkedId work with.
    auto *group = new QButtonGroup(this);
    int id = 0;
    for (QRadioButton *button : buttons)
        group->addButton(button, id++);
    return group;
}

ClrCanvas *BoardWinPref::swatch(QWidget *page, int number, const QRect &frame)
{
    // Swatch numbers start at 1: swatch N is named CanvasN and kept at Canvas[N-1].
    auto *canvas = place(new ClrCanvas, page, QStringLiteral("Canvas%1").arg(number).toLatin1().constData(), frame);
    canvas->setFocusPolicy(Qt::NoFocus);
    Canvas[size_t(number - 1)] = canvas;
    return canvas;
}

// ---------------------------------------------------------------- values

void BoardWinPref::setValues(const BoardPrefs &v)
{
    // The full preferences are kept, so values() starts from them and fields the sheet hides or
    // lacks pass through unchanged.
    m_shown = v;
    const bool board = !v.cardBase;
    // General
    const int open = v.openMode == BoardPrefs::OpenList        ? 1
                     : v.openMode == BoardPrefs::OpenThreePane ? 2
                     : v.openMode == BoardPrefs::OpenCalendar  ? 0
                                                               : -1;
    setChoice(m_openMode, open);
    OpenAll->setEnabled(board);
    CheckBox10->setVisible(board);
    CheckBox10->setEnabled(v.protectEnabled);
    CheckBox10->setChecked(v.protect);
    CheckBox11->setVisible(board);
    CheckBox11->setChecked(v.scramble);
    StaticText15->setVisible(board);
    // Toolbar
    setPopUpRow(PopupMenu10, v.toolbarRow);
    CheckBox15->setChecked(v.smallIcons);
    // Style
    for (QWidget *control : GroupBox8->parentWidget()->findChildren<QWidget *>()) {
        if (control != StaticText11 && control->parentWidget() == GroupBox8->parentWidget())
            control->setVisible(board);
    }
    StaticText11->setVisible(!board);
    setFontRow(PopupMenu5, v.calendarFont);
    setPopUpRow(PopupMenu6, v.calendarSizeRow);
    setFontRow(PopupMenu7, v.recordFont);
    setPopUpRow(PopupMenu8, v.recordSizeRow);
    CheckBox14->setChecked(v.styledText);
    CheckBox14->setEnabled(!v.styleLocked);
    CheckBox12->setChecked(v.styledCalendar);
    // Mirrors CheckBox14_Action: the styled calendar is editable only while styled text is on and
    // the style is not locked.
    CheckBox12->setEnabled(v.styledText && !v.styleLocked);
    // Calendar
    setChoice(m_weekStart, v.mondayStart ? 1 : 0);
    setChoice(m_scroll, v.scrollBar ? 1 : 0);
    CheckBox13->setChecked(v.neighboursInFull);
    for (QWidget *control : {static_cast<QWidget *>(GroupBox6), static_cast<QWidget *>(FinNoShow),
                             static_cast<QWidget *>(FinShowGl), static_cast<QWidget *>(FinShow)})
        control->setVisible(!board);
    setChoice(m_finished, v.finished);
    // Colour
    for (size_t i = 0; i < Canvas.size(); ++i) {
        Canvas[i]->Clr = v.colours[i];
        Canvas[i]->update();
    }
    for (QWidget *control : {static_cast<QWidget *>(SchBkClr), static_cast<QWidget *>(ColorNo),
                             static_cast<QWidget *>(ColorYes), static_cast<QWidget *>(ColorYet),
                             static_cast<QWidget *>(Canvas[7])})
        control->setVisible(!board);
    setChoice(m_background, v.eventBackground);
    // Holidays
    CheckBox1->setChecked(v.nationalHolidays);
    CheckBox9->setChecked(v.holidayNames);
    for (size_t w = 0; w < WeekBox.size(); ++w)
        WeekBox[w]->setChecked(v.weekly[w]);
    setHolidayRows(v.holidays);
    // List
    for (QWidget *control : GroupBox9->parentWidget()->findChildren<QWidget *>()) {
        if (control != StaticText18 && control->parentWidget() == GroupBox9->parentWidget())
            control->setVisible(board);
    }
    StaticText18->setVisible(!board);
    const int items = v.itemMode == BoardPrefs::ItemsBySeparator    ? 2
                      : v.itemMode == BoardPrefs::ItemsByBlankLines ? 1
                                                                    : 0;
    setChoice(m_items, items);
    setPopUpRow(PopupMenu9, v.blankLinesRow);
    EditField1->setText(v.separator);
    CheckBox16->setChecked(v.joinOnCalendar);
    ApplySet->setVisible(board);
}

BoardPrefs BoardWinPref::values() const
{
    BoardPrefs v = m_shown;
    // On the card base, the style and list fields keep the values they had when shown, and
    // protect, scramble and both styled flags come out false.
    const bool board = !v.cardBase;
    // General
    const int open = m_openMode->checkedId();
    v.openMode = open == 1   ? BoardPrefs::OpenList
                 : open == 2 ? BoardPrefs::OpenThreePane
                 : open == 0 ? BoardPrefs::OpenCalendar
                             : BoardPrefs::OpenNone;
    // A checked but disabled box saves as false.
    v.protect = board && CheckBox10->isEnabled() && CheckBox10->isChecked();
    v.scramble = board && CheckBox11->isChecked();
    // Toolbar
    v.toolbarRow = PopupMenu10->currentIndex();
    v.smallIcons = CheckBox15->isChecked();
    // Style
    if (board) {
        v.calendarFont = fontOf(PopupMenu5, m_shown.calendarFont);
        v.calendarSizeRow = PopupMenu6->currentIndex();
        v.recordFont = fontOf(PopupMenu7, m_shown.recordFont);
        v.recordSizeRow = PopupMenu8->currentIndex();
    }
    v.styledText = board && CheckBox14->isChecked();
    v.styledCalendar = board && CheckBox12->isChecked();
    // Calendar
    v.mondayStart = StMonday->isChecked();
    v.scrollBar = ScBar->isChecked();
    v.neighboursInFull = CheckBox13->isChecked();
    v.finished = m_finished->checkedId();
    // Colour
    for (size_t i = 0; i < Canvas.size(); ++i)
        v.colours[i] = Canvas[i]->Clr;
    v.eventBackground = m_background->checkedId();
    // Holidays
    v.nationalHolidays = CheckBox1->isChecked();
    v.holidayNames = CheckBox9->isChecked();
    for (size_t w = 0; w < WeekBox.size(); ++w)
        v.weekly[w] = WeekBox[w]->isChecked();
    v.holidays = holidayRows();
    // List
    if (board) {
        const int items = m_items->checkedId();
        v.itemMode = items == 2   ? BoardPrefs::ItemsBySeparator
                     : items == 1 ? BoardPrefs::ItemsByBlankLines
                                  : BoardPrefs::ItemsNone;
        v.blankLinesRow = PopupMenu9->currentIndex();
        v.separator = EditField1->text();
        v.joinOnCalendar = CheckBox16->isChecked();
    }
    return v;
}

// ---------------------------------------------------------------- handlers

void BoardWinPref::Save_Action()
{
    // validate returns a message only when it refuses the values. The sheet then stays open with
    // the values as entered.
    if (const std::optional<QString> refusal = values().validate()) {
        Globals::gCautionDlg1(this, *refusal);
        return;
    }
    // pReturn tells the caller that Save, not Cancel, ended the sheet.
    pReturn = true;
    done(Accepted);
}

void BoardWinPref::Cancel_Action()
{
    pReturn = false;
    done(Rejected);
}

void BoardWinPref::ApplySet_Action()
{
    ApplyAnotherSet();
}

void BoardWinPref::CheckBox14_Action()
{
    // Unchecking styled text also unchecks the styled calendar and disables it. Checking styled
    // text only re-enables the styled calendar and leaves it unchecked.
    if (!CheckBox14->isChecked())
        CheckBox12->setChecked(false);
    CheckBox12->setEnabled(CheckBox14->isChecked());
}

// Only the swatches change here. The defaults reach the preferences through values() when Save is
// pressed.
void BoardWinPref::SetDefaultColor()
{
    for (size_t i = 0; i < Canvas.size(); ++i) {
        Canvas[i]->Clr = BoardPrefs::kDefaultColours[i];
        Canvas[i]->update();
    }
}

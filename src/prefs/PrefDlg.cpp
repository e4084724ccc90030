// The preferences dialog's window: the source list and page switching, the
// buttons, the check of "保存" and the debug button. The pages are built in
// the other PrefDlg*.cpp files.
#include "prefs/PrefDlg.h"

#include "prefs/PathPopUp.h"
#include "prefs/PrefBinding.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Globals;

namespace {

// Compared with row captions to find the folder row that holds イメージ印刷.
const QString kBoardRow = QStringLiteral("ボード");
const QString kImagePrintRow = QStringLiteral("イメージ印刷");
const QString kDebugCaption = QStringLiteral("デバッグモード：");
// The row of イメージ印刷 in the flattened list while it is shown: the fourth row, just under ボード.
constexpr int kImagePrintRowIndex = 3;
// The earliest birth year the user information takes.
constexpr int kFirstBirthYear = 1900;

void setPixelSize(QWidget *widget, int size)
{
    QFont font = widget->font();
    font.setPixelSize(size);
    widget->setFont(font);
}

} // namespace

// Only the title hint is customised in, so the window has a title bar but no close button.
PrefDlg::PrefDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PrefDlg"));
    setWindowTitle(QStringLiteral("環境設定"));
    setModal(true);
    setFixedSize(540, 340);
    setPixelSize(this, 12);

    ListBox1 = place(new QTreeWidget, this, "ListBox1", QRect(8, 12, 114, 275));
    ListBox1->setHeaderHidden(true);
    ListBox1->setColumnCount(1);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setIndentation(12);
    connect(ListBox1, &QTreeWidget::itemExpanded, this, &PrefDlg::ListBox1_ExpandRow);
    connect(ListBox1, &QTreeWidget::itemCollapsed, this, &PrefDlg::ListBox1_CollapseRow);
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, &PrefDlg::ListBox1_Change);

    auto *separator = place(new QFrame, this, "Separator2", QRect(128, 8, 4, 285));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);

    PagePanel1 = place(new QStackedWidget, this, "PagePanel1", QRect(132, 5, 400, 285));
    // Makes one empty page for each of PageCount pages, named Page1 onward, which the build
    // functions then fill by page constant.
    for (int i = 0; i < PageCount; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(i + 1));
        PagePanel1->addWidget(page);
    }
    buildStartupPage(PagePanel1->widget(Startup));
    buildDocumentsPage(PagePanel1->widget(Documents));
    buildBoardsPage(PagePanel1->widget(Boards));
    buildImagePrintPage(PagePanel1->widget(ImagePrint));
    buildCardsPage(PagePanel1->widget(Cards));
    buildAssistantPage(PagePanel1->widget(Assistant));
    buildOtherPage(PagePanel1->widget(Other));
    buildPasswordPage(PagePanel1->widget(Password));
    buildUserInfoPage(PagePanel1->widget(UserInfo));

    // Both buttons are made with auto-default off, and only Save is the default, so Return means
    // Save.
    Cancel = button(this, "Cancel", QStringLiteral("キャンセル"), QRect(352, 300, 82, 20));
    connect(Cancel, &QPushButton::clicked, this, &PrefDlg::Cancel_Action);
    Save = button(this, "Save", QStringLiteral("保存"), QRect(446, 300, 70, 20));
    Save->setDefault(true);
    connect(Save, &QPushButton::clicked, this, &PrefDlg::Save_Action);
    DebugBtn = button(this, "DebugBtn", kDebugCaption, QRect(8, 300, 103, 20));
    setPixelSize(DebugBtn, 10);
    DebugBtn->setFocusPolicy(Qt::NoFocus);
    DebugBtn->setAutoDefault(false);
    // Stays hidden and disabled until PrefBinding::fill shows it for a debug level.
    DebugBtn->hide();
    DebugBtn->setEnabled(false);
    connect(DebugBtn, &QPushButton::clicked, this, &PrefDlg::DebugBtn_Action);

    // Filling the list selects its first row, which shows page 0 through ListBox1_Change.
    ListBox1_Open();
    SetExplInfo();
    // Connected once the list stands, so that only a row the user picks
    // names an option file.
    connect(PopExpl, &QComboBox::currentIndexChanged, this, &PrefDlg::PopExpl_Change);
}

// ------------------------------------------------------------ control makers

QCheckBox *PrefDlg::box(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    return place(new QCheckBox(caption), parent, name, frame);
}

QRadioButton *PrefDlg::radio(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    return place(new QRadioButton(caption), parent, name, frame);
}

QLabel *PrefDlg::label(QWidget *parent, const char *name, const QString &text, const QRect &frame)
{
    return place(new QLabel(text), parent, name, frame);
}

QGroupBox *PrefDlg::group(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    return place(new QGroupBox(caption), parent, name, frame);
}

QPushButton *PrefDlg::button(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    auto *pushButton = place(new QPushButton(caption), parent, name, frame);
    // With auto-default off, focus on another button does not take Return away from Save.
    pushButton->setAutoDefault(false);
    return pushButton;
}

PathPopUp *PrefDlg::pathPopUp(QWidget *parent, const char *name, const QRect &frame)
{
    auto *popUp = place(new PathPopUp, parent, name, frame);
    // Any pick snaps back to row 0, so the closed pop-up always shows the innermost component.
    connect(popUp, &QComboBox::currentIndexChanged, popUp, &PathPopUp::selectFirst);
    return popUp;
}

QComboBox *PrefDlg::numberPopUp(QWidget *parent, const char *name, int last, const QRect &frame)
{
    auto *popUp = place(new QComboBox, parent, name, frame);
    // Row i holds i + 1, which is why PrefBinding stores row + 1.
    for (int i = 1; i <= last; ++i)
        popUp->addItem(QString::number(i));
    popUp->setCurrentIndex(0);
    return popUp;
}

QLineEdit *PrefDlg::field(QWidget *parent, const char *name, const QRect &frame)
{
    return place(new QLineEdit, parent, name, frame);
}

// ------------------------------------------------------------- source list

void PrefDlg::ListBox1_Open()
{
    // The list has eight top-level rows. イメージ印刷 is never a top-level row; it is a child of ボード,
    // made when ボード expands.
    for (const QString &caption : {QStringLiteral("起動時"), QStringLiteral("書類全般"), kBoardRow,
                                   QStringLiteral("カード"), QStringLiteral("説明キャラクタ"), QStringLiteral("その他"),
                                   QStringLiteral("パスワード"), QStringLiteral("ユーザ情報")}) {
        auto *row = new QTreeWidgetItem(ListBox1, {caption});
        if (caption == kBoardRow)
            row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Expanding ボード here goes through ListBox1_ExpandRow, which is where its child row is made.
    ListBox1->expandItem(ListBox1->topLevelItem(2));
    ListBox1->setCurrentItem(ListBox1->topLevelItem(0));
}

void PrefDlg::ListBox1_ExpandRow(QTreeWidgetItem *row)
{
    if (row->text(0) != kBoardRow)
        return;
    // pExpand1 tells pageOfRow and rowOfPage whether the child row shifts the rows below it.
    pExpand1 = true;
    // A second expand adds no duplicate child.
    if (row->childCount() == 0)
        new QTreeWidgetItem(row, {kImagePrintRow});
}

void PrefDlg::ListBox1_CollapseRow(QTreeWidgetItem *row)
{
    if (row->text(0) != kBoardRow)
        return;
    pExpand1 = false;
    // The list keeps no rows of a collapsed folder.
    qDeleteAll(row->takeChildren());
}

void PrefDlg::ListBox1_Change()
{
    const QList<QTreeWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    // Counts the selected item's place in the flattened list, where the iterator visits children
    // right after their parent.
    int row = 0;
    for (QTreeWidgetItemIterator it(ListBox1); *it && *it != selected.first(); ++it)
        ++row;
    const int page = pageOfRow(row);
    if (page >= 0)
        PagePanel1->setCurrentIndex(page);
}

int PrefDlg::pageOfRow(int row) const
{
    // While expanded, row n is page n.
    if (pExpand1)
        return row >= 0 && row < PageCount ? row : -1;
    if (row >= 0 && row < kImagePrintRowIndex)
        return row;
    // While collapsed, rows from 3 on skip the ImagePrint page. For example, row 3 (カード) gives
    // page 4, and the last page is reached from row PageCount - 2.
    return row >= kImagePrintRowIndex && row < PageCount - 1 ? row + 1 : -1;
}

int PrefDlg::rowOfPage(int page) const
{
    if (pExpand1 || page < ImagePrint)
        return page;
    // While collapsed, the ImagePrint page has no row (-1), and each later page sits one row
    // higher.
    return page == ImagePrint ? -1 : page - 1;
}

int PrefDlg::currentPage() const
{
    return PagePanel1->currentIndex();
}

void PrefDlg::showControl(QWidget *widget)
{
    int page = 0;
    // Finds the page that holds the widget; a widget on no page is left alone.
    while (page < PageCount && !PagePanel1->widget(page)->isAncestorOf(widget))
        ++page;
    if (page == PageCount)
        return;
    // A control on the hidden ImagePrint page first expands ボード, which makes its row exist and
    // sets pExpand1, so rowOfPage then gives a real row.
    if (rowOfPage(page) < 0)
        ListBox1->expandItem(ListBox1->topLevelItem(2));
    QTreeWidgetItemIterator it(ListBox1);
    // Steps down to the page's row. Selecting it switches the page through ListBox1_Change.
    for (int row = rowOfPage(page); row > 0 && *it; --row)
        ++it;
    ListBox1->setCurrentItem(*it);
    widget->setFocus();
}

// ------------------------------------------------------------------ buttons

void PrefDlg::Save_Action()
{
    // Paths are checked before numbers. The first failure keeps the dialog open and leaves pReturn
    // untouched.
    if (!ChkPaths() || !ChkNumbers())
        return;
    pReturn = true;
    done(QDialog::Accepted);
}

void PrefDlg::Cancel_Action()
{
    pReturn = false;
    done(QDialog::Rejected);
}

bool PrefDlg::ChkPaths()
{
    // A ticked CheckBoard without pDpath, or a ticked ChkFinBoard without pSpath, shows the
    // message gDialog(39).
    if ((CheckBoard->isChecked() && pDpath.isEmpty()) || (ChkFinBoard->isChecked() && pSpath.isEmpty())) {
        gCautionDlg1(this, gDialog.value(39));
        return false;
    }
    return true;
}

bool PrefDlg::ChkNumbers()
{
    for (const PrefBinding::Entry &entry : PrefBinding::table()) {
        if (entry.kind != PrefBinding::Kind::Number)
            continue;
        auto *edit = findChild<QLineEdit *>(entry.controls.first());
        const std::optional<int> value = PrefBinding::wholeNumber(edit->text());
        // The range is inclusive, so a margin of 50 passes, while 51 or empty text is refused and
        // named by its caption.
        if (!value || *value < entry.values.at(0) || *value > entry.values.at(1)) {
            refuse(edit, QStringLiteral("「%1」には %2 から %3 までの数を入力して下さい。")
                             .arg(entry.caption)
                             .arg(entry.values.at(0))
                             .arg(entry.values.at(1)));
            return false;
        }
    }
    // The birth date is checked only after every margin passes.
    return chkBirthDate();
}

bool PrefDlg::chkBirthDate()
{
    // An empty year means that no birth date is given.
    if (BrnYY->text().trimmed().isEmpty())
        return true;
    // The upper bound is this year by Clock, so the current year itself is accepted.
    const int thisYear = Clock::today().year();
    const std::optional<int> year = PrefBinding::wholeNumber(BrnYY->text());
    if (!year || *year < kFirstBirthYear || *year > thisYear) {
        refuse(BrnYY, QStringLiteral("「生年月日」の年には %1 から %2 までの西暦を入力して下さい。")
                          .arg(kFirstBirthYear)
                          .arg(thisYear));
        return false;
    }
    const int month = BrnMM->currentIndex() + 1;
    const int day = BrnDD->currentIndex() + 1;
    // A day past gDayCount for that year and month is refused. For example, day 31 in month 4 is
    // refused when gDayCount gives 30.
    if (day > gDayCount(*year, month)) {
        refuse(BrnDD, QStringLiteral("「生年月日」の %1年%2月には %3日がありません。").arg(*year).arg(month).arg(day));
        return false;
    }
    return true;
}

void PrefDlg::refuse(QWidget *control, const QString &message)
{
    gCautionDlg1(this, message);
    // After the message, the control's page and row are shown and the control takes focus.
    showControl(control);
}

void PrefDlg::DebugBtn_Action()
{
    // Toggles between levels 1 and 2; any other level, 0 included, becomes 1.
    gPref[40] = gPref.value(40) == 1 ? 2 : 1;
    DebugBtn->setText(kDebugCaption + QString::number(gPref[40]));
}

void PrefDlg::EnableControls()
{
    // Each handler applies its own control's enabling rule, so calling them in turn brings every
    // dependent control in line with the current states.
    ReminderShow_Action();
    CheckBoard_Action();
    ChkFinBoard_Action();
    PopExplOn_Action();
    InfoAround_Action();
    ShowPasswordState();
}

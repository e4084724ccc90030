// The card window's controls, its set-up on a document and what the
// document asks of it.
#include "card/window/CardWin.h"

#include "board/StyleScrap.h"
#include "board/window/SeparatorGhost.h"
#include "card/CardDB.h"
#include "card/window/CardLayout.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolbarBoard.h"
#include "navigator/NaviWin.h"
#include "platform/WalkProgress.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Globals;

namespace {

// Pixel size every control gets from named(); the date labels pass kDateLabelFont instead.
constexpr int kEditorFont = 12;
constexpr int kDateLabelFont = 10;
// Same range as RepeatRule's kFirstYear and kLastYear, so every year the pop-up offers can be
// stepped.
constexpr int kFirstYear = 1995;
constexpr int kLastYear = 2020; // the last year of the date tables

// Sets the object name and the editor font; callers that need another size set it afterwards, as
// label() does.
template <typename W>
W *named(W *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setFont(DocWin::systemFont(kEditorFont));
    return control;
}

// Each row carries firstValue + i as item data, e.g. Year's first row 1995 and Month's first row
// 1.
QComboBox *popUp(QWidget *parent, const char *name, const QStringList &rows, qint32 firstValue)
{
    auto *combo = named(new QComboBox(parent), name);
    for (int i = 0; i < rows.size(); ++i)
        combo->addItem(rows.at(i), firstValue + i);
    return combo;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int pixels = kEditorFont)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setFont(DocWin::systemFont(pixels));
    return l;
}

// E.g. numbered(1, 3, "%1月") gives three rows, 1月 to 3月.
QStringList numbered(int first, int last, const QString &pattern)
{
    QStringList rows;
    for (int i = first; i <= last; ++i)
        rows << pattern.arg(i);
    return rows;
}

// The hint panel's lines, joined with newlines when StaticText6 is made; the empty strings give
// the blank lines.
const QStringList kHint{QStringLiteral("新規に項目を作成する場合は、ツールバーの"),
                        QStringLiteral("「新規ページ」ボタンを押して下さい。"),
                        QString(),
                        QStringLiteral("既存の項目を編集する場合は、リストの該当行を"),
                        QStringLiteral("選択して下さい。"),
                        QString(),
                        QString(),
                        QStringLiteral("上記操作を行うと、ここに編集のための入力欄が"),
                        QStringLiteral("表示されます。")};

} // namespace

// The controls are made before the handlers are bound, since bindHandlers connects to each of
// them.
CardWin::CardWin(QWidget *parent)
    : DocWin(QStringLiteral("カード：名称未設定"), parent)
{
    surface()->setMinimumSize(CardLayout::kMinimumSize);
    makeControls();
    bindHandlers();
    resize(CardLayout::kMinimumSize.width(), CardLayout::kMinimumSize.height() + 60);
    // Replaced by the same capture-less lambda at each construction; it looks the window up in gCw
    // at call time and gives an empty ToolTarget when the index holds none.
    ToolTarget::cardTarget = [](qint32 index) {
        CardWin *card = gCw.value(index);
        return card ? card->toolTarget() : ToolTarget();
    };
}

CardWin::~CardWin() = default;

void CardWin::makeControls()
{
    // Its geometry matches the design layout: list top 8 down to the splitter band at 92.
    PageList = named(new QTreeWidget(surface()), "PageList");
    PageList->setGeometry(10, 8, 408, 84);
    PageList->setColumnCount(6);
    PageList->setHeaderLabels({QStringLiteral("種別"), QStringLiteral("見出し"), QStringLiteral("内容"),
                               QStringLiteral("年月日"), QStringLiteral("No"), QStringLiteral("Ln")});
    PageList->setRootIsDecorated(false);
    PageList->setSelectionMode(QAbstractItemView::SingleSelection);
    PageList->setDragDropMode(QAbstractItemView::InternalMove);
    PageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageList->header()->setSectionsClickable(true);
    PageList->header()->setSortIndicatorShown(false);
    GroupBox1 = named(new QGroupBox(surface()), "GroupBox1");
    GroupBox1->setGeometry(10, 98, 408, 207);
    makeEditorControls();
    StaticText1 = label(surface(), "StaticText1", QStringLiteral("作成日："), kDateLabelFont);
    CreDate = label(surface(), "CreDate", QString(), kDateLabelFont);
    StaticText2 = label(surface(), "StaticText2", QStringLiteral("修正日："), kDateLabelFont);
    ModDate = label(surface(), "ModDate", QString(), kDateLabelFont);
    // Placed at the splitter band, top 92 and 6 high, the same values as CardLayout's kSepY and
    // kSepH.
    Canvas1 = new SeparatorGhost(surface());
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(10, 92, 408, 6);
    ToolbarCard1 = new ToolbarBoard(this);
    ToolbarCard1->setObjectName(QStringLiteral("ToolbarCard1"));
    addDocToolBar(ToolbarCard1);
    // The scratch area for style conversions never takes part in the layout.
    DmyField = new QTextEdit(surface());
    DmyField->setObjectName(QStringLiteral("DmyField"));
    // Hidden and partly above the surface, so it never shows even if something makes it visible.
    DmyField->setGeometry(386, -16, 100, 19);
    DmyField->hide();
}

void CardWin::makeEditorControls()
{
    PopKind = popUp(surface(), "PopKind", {QStringLiteral("出来事"), QStringLiteral("メモ"), QStringLiteral("リンク")}, 0);
    SetRecord = named(new QPushButton(QStringLiteral("送る"), surface()), "SetRecord");
    SetRecord->setMenu(new QMenu(SetRecord));
    Keyword = named(new QPushButton(QStringLiteral(" キーワード"), surface()), "Keyword");
    Keyword->setMenu(new QMenu(Keyword));
    // Item data holds the year itself, so a date is read from the data rather than the row index.
    Year = popUp(surface(), "Year", numbered(kFirstYear, kLastYear, QStringLiteral("%1年")), kFirstYear);
    Month = popUp(surface(), "Month", numbered(1, 12, QStringLiteral("%1月")), 1);
    Day = popUp(surface(), "Day", numbered(1, 31, QStringLiteral("%1日")), 1);
    DoW = popUp(surface(), "DoW",
                {QStringLiteral("日曜"), QStringLiteral("月曜"), QStringLiteral("火曜"), QStringLiteral("水曜"),
                 QStringLiteral("木曜"), QStringLiteral("金曜"), QStringLiteral("土曜")},
                0);
    // Enabled only by code outside this constructor; a plain day from 1 to 31 never needs it.
    DoW->setEnabled(false);
    FinCheck = named(new QCheckBox(QStringLiteral("完了"), surface()), "FinCheck");
    DisclosureTriangle1 = named(new QToolButton(surface()), "DisclosureTriangle1");
    DisclosureTriangle1->setCheckable(true);
    DisclosureTriangle1->setArrowType(Qt::RightArrow);
    DisclosureTriangle1->setAutoRaise(true);
    StaticText3 = label(surface(), "StaticText3", QStringLiteral("繰り返し"));
    PopInterval = popUp(surface(), "PopInterval",
                        {QStringLiteral("なし"), QStringLiteral("毎週"), QStringLiteral("毎隔週"), QStringLiteral("毎月"),
                         QStringLiteral("毎隔月"), QStringLiteral("毎年"), QStringLiteral("毎月末"),
                         QStringLiteral("毎年末")},
                        0);
    ShiftCheck = named(new QCheckBox(surface()), "ShiftCheck");
    ShiftDay = named(new QLineEdit(surface()), "ShiftDay");
    StaticText5 = label(surface(), "StaticText5", QStringLiteral("日繰り上げる"));
    PreWCheck = named(new QCheckBox(QStringLiteral("予告あり（"), surface()), "PreWCheck");
    PreWDay = named(new QLineEdit(surface()), "PreWDay");
    PreWDay->setEnabled(false);
    StaticText4 = label(surface(), "StaticText4", QStringLiteral("日前から）"));
    PopCatgy = named(new QComboBox(surface()), "PopCatgy");
    ChkReminder = named(new QCheckBox(QStringLiteral("リマインダに表示する"), surface()), "ChkReminder");
    LinkBtn = named(new QPushButton(QStringLiteral("リンク..."), surface()), "LinkBtn");
    LinkAction = named(new QPushButton(QStringLiteral(" アクション"), surface()), "LinkAction");
    LinkAction->setMenu(new QMenu(LinkAction));
    ChkLink = named(new QCheckBox(QStringLiteral("内容表示"), surface()), "ChkLink");
    // Nothing shows a linked file's content.
    ChkLink->setEnabled(false);
    HeadField = named(new TextFieldJP2(surface()), "HeadField");
    StaticText6 = label(surface(), "StaticText6", kHint.join(QLatin1Char('\n')));
    StaticText6->setAlignment(Qt::AlignCenter);
    StaticText6->hide();
    // PauseCheck is made between the two areas, so it stacks above area 0 and below area 1 among
    // the surface's children.
    for (int i = 0; i < 2; ++i) {
        TextArea1[i] = named(new TextAreaJP2Undo(surface()), "TextArea1");
        TextArea1[i]->setProperty("index", i);
        // Only area 1 takes rich text; area 0 stays plain.
        TextArea1[i]->setAcceptRichText(i == 1);
        TextArea1[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        TextArea1[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        TextArea1[i]->setTabChangesFocus(true);
        if (i == 0)
            PauseCheck = named(new QCheckBox(QStringLiteral("一時停止"), surface()), "PauseCheck");
    }
    // The controls showPanel toggles together; StaticText6, the list and the date labels are left
    // out, so they keep their own visibility.
    m_editorPage = {PopKind,     SetRecord,   Keyword,     Year,     Month,    Day,          DoW,
                    FinCheck,    DisclosureTriangle1, StaticText3, PopInterval, ShiftCheck, ShiftDay,
                    StaticText5, PreWCheck,   PreWDay,     StaticText4, PopCatgy, ChkReminder, LinkBtn,
                    LinkAction,  ChkLink,     HeadField,   TextArea1[0], PauseCheck, TextArea1[1]};
}

void CardWin::bindHandlers()
{
    connect(ToolbarCard1, &ToolbarBoard::Action, this, &CardWin::ToolbarCard1_Action);
    connect(Timer1, &QTimer::timeout, this, [this] { GenPopExpl(pX, pY); });
    // activated fires only on a user's choice, so setting the kind from code does not call
    // SetKindBtn; Day and PopInterval use currentIndexChanged and react to changes from code too.
    connect(PopKind, &QComboBox::activated, this, [this](int row) { SetKindBtn(row); });
    connect(Day, &QComboBox::currentIndexChanged, this, [this] { Day_Change(); });
    connect(PopInterval, &QComboBox::currentIndexChanged, this, [this] { PopInterval_Change(); });
    connect(ShiftCheck, &QCheckBox::toggled, this, &CardWin::ShiftCheck_Action);
    connect(PreWCheck, &QCheckBox::toggled, this, &CardWin::PreWCheck_Action);
    // The arrow follows the checked state, so setChecked from InitControl also resizes the detail
    // area.
    connect(DisclosureTriangle1, &QToolButton::toggled, this, [this](bool open) {
        DisclosureTriangle1->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        ResizeDayInfo(open);
    });
    // pTFFocus is true while either body area holds the focus.
    for (TextAreaJP2Undo *area : TextArea1) {
        connect(area, &TextAreaJP2::GotFocusSub, this, [this] { pTFFocus = true; });
        connect(area, &TextAreaJP2::LostFocusSub, this, [this] { pTFFocus = false; });
    }
    // The chosen action's place in the menu is passed on; an action not found gives -1.
    connect(Keyword->menu(), &QMenu::triggered, this,
            [this](QAction *row) { Keyword_Action(int(Keyword->menu()->actions().indexOf(row))); });
    connect(SetRecord->menu(), &QMenu::triggered, this,
            [this](QAction *row) { SetRecord_Action(int(SetRecord->menu()->actions().indexOf(row))); });
    connect(LinkBtn, &QPushButton::clicked, this, &CardWin::LinkSet);
    connect(LinkAction->menu(), &QMenu::triggered, this,
            [this](QAction *row) { LinkActionSet(qint32(LinkAction->menu()->actions().indexOf(row))); });
    connect(PageList, &QTreeWidget::itemSelectionChanged, this, &CardWin::PageList_Change);
    connect(PageList->header(), &QHeaderView::sectionClicked, this, &CardWin::PageList_HeaderPressed);
    // The list, its viewport and its header all go through this window's eventFilter.
    PageList->installEventFilter(this);
    PageList->viewport()->installEventFilter(this);
    PageList->header()->installEventFilter(this);
    watchControls();
}

// ------------------------------------------------------------------ set-up

void CardWin::InitApp(qint32 findPage, qint32 start, qint32 length, bool inHeading)
{
    // Cleared for the whole set-up and set only after the first page is shown and the buttons are
    // set.
    pEbl = false;
    InitVal();
    // A document that failed to load stops the set-up here, leaving the window with no list rows
    // and no page shown.
    if (!InitClass())
        return;
    InitWinPos();
    InitControl();
    InitListItem();
    InitToolBar();
    bodyArea()->CrdWin = this;
    const qint32 rows = PageList->topLevelItemCount();
    // The page the document names may lie beyond its pages; a document
    // without pages shows the hint.
    const qint32 first = rows == 0 ? -1 : qBound(0, pCrd->pInitPage, rows - 1);
    // pEblLB is held true only around the selection made from code, as in InitListItem.
    pEblLB = true;
    selectRow(first);
    pEblLB = false;
    pCrtIdx = pageOfRow(first);
    // A negative page, as with no rows, shows the hint panel instead of the editor.
    if (pCrtIdx >= 0)
        SetControl(pCrtIdx);
    else
        showPanel(1);
    bodyArea()->UndoInit();
    SetBtnStat(false);
    pEbl = true;
    StyleWarning();
    gBackUpFolderMsg(this, pCrd->pBack);
    if (findPage >= 0)
        SelItemFromFind(findPage, start, length, inHeading);
}

void CardWin::InitVal()
{
    // The style scrap for an empty editor: a single run in System at the editor's size.
    StyledText empty;
    StyledText::Run run;
    run.font = QStringLiteral("System");
    run.size = kEditorFont;
    empty.runs << run;
    pStyleInit = StyleScrap::fromStyledText(empty);
    pSepH = CardLayout::kSepH;
    pSepY = CardLayout::kSepY;
    pSepYLimU = CardLayout::kSepYLimU;
    pSepYLimL = CardLayout::kSepYLimL;
}

bool CardWin::InitClass()
{
    // The window's pending values are copied into the new CardDB before its InitApp reads them.
    pCrd = std::make_unique<CardDB>();
    pCrd->pPath = pPath0;
    pCrd->pPassAble = pPassAble0;
    pCrd->pCwin = this;
    pCrd->pDateM = pDateM0;
    pCrd->pInitPage = pInitPage0;
    // A document that could not be read is not opened as an empty one, so
    // that it is never saved over its file.
    m_loaded = pCrd->InitApp();
    return m_loaded;
}

void CardWin::InitControl()
{
    PopCatgy->clear();
    // Bounded by both the stored count gPref(30) and the names in gPrefS2, so a count larger than
    // the list adds only the names present.
    for (qint32 i = 0; i < gPref.value(30) && i < gPrefS2.size(); ++i)
        PopCatgy->addItem(gPrefS2.at(i), i);
    // Days 1 to 31 take rows 0 to 30, the separator row 31, and the twelve codes carry data 33 to
    // 44, the coded range RepeatRule::isValid accepts.
    Day->insertSeparator(31);
    const QStringList codes{QStringLiteral("第一"),   QStringLiteral("第二"),   QStringLiteral("第三"),
                            QStringLiteral("第四"),   QStringLiteral("第五"),   QStringLiteral("第六"),
                            QStringLiteral("第一週"), QStringLiteral("第二週"), QStringLiteral("第三週"),
                            QStringLiteral("第四週"), QStringLiteral("第五週"), QStringLiteral("第六週")};
    for (int i = 0; i < codes.size(); ++i)
        Day->addItem(codes.at(i), 33 + i);
    InitKeyMenu();
    InitSetRecord(0);
    // The triangle's state comes from the document's pPref2(6); a change of state resizes the
    // detail area through the toggled handler.
    DisclosureTriangle1->setChecked(pCrd->pPref2.value(6) > 0);
    // The No and Ln columns stay hidden.
    for (int column : {4, 5})
        PageList->setColumnHidden(column, true);
    PageList->setColumnWidth(0, 60);
    PageList->setColumnWidth(3, 90);
    PageList->header()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void CardWin::InitListItem()
{
    // Held true while the rows are rebuilt, and cleared once every page has its row.
    pEblLB = true;
    PageList->clear();
    // Every page gets its row: a row left out would drop its page at the
    // next save, so the filling cannot be cancelled.
    WalkProgress walk(this, WalkProgress::Cancel::NotOffered);
    for (qint32 i = 0; i < pCrd->pPage.size(); ++i) {
        SetListItemNew(i);
        walk.step();
    }
    pEblLB = false;
}

void CardWin::showPanel(int page)
{
    m_panel = page;
    for (QWidget *control : std::as_const(m_editorPage))
        control->setVisible(page == 0 && (control != SetRecord || SetRecord->property("shown").toBool()));
    StaticText6->setVisible(page == 1);
    // Only the body area in use shows.
    if (page == 0)
        TextArea1[pCrd && pCrd->pPref.value(4) == 1 ? 0 : 1]->hide();
}

// ------------------------------------------------------------------ CardHost

void CardWin::setModifiedMark(bool changed)
{
    // Only a change to unchanged is passed to the navigator; marking the document changed stays in
    // this window.
    setWindowModified(changed);
    // The document is marked unchanged once a save has written it.
    if (!changed && pCrd)
        NaviWin::noteSaved(pCrd->pDoc);
}

bool CardWin::dateDetailsOpen() const
{
    return DisclosureTriangle1->isChecked();
}

void CardWin::fileCreated(const QString &path)
{
    Q_UNUSED(path); // the navigator lists its folders again, whatever was saved
    NaviWin::RefreshShown();
}

qint32 CardWin::cardPref(int index) const
{
    // 0 before a document exists.
    return pCrd ? pCrd->pPref.value(index) : 0;
}

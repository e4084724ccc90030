// The board window's controls, its set-up on a document and what the board
// asks of it.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/grid/CalendarGrid.h"
#include "board/StyleScrap.h"
#include "board/window/CalendarCanvas.h"
#include "board/window/DrawerFolder.h"
#include "board/window/HTMLDrawer.h"
#include "board/window/SeparatorGhost.h"
#include "controls/PicStyleEf.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/ToolbarBoard.h"
#include "navigator/NaviWin.h"
#include "platform/Ui.h"
#include "platform/WalkProgress.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsDayFlag.h"
#include "shared/GlobalsStyle.h"
#include "shared/GlobalsWindow.h"
#include "shared/StyledText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Globals;

namespace {

// The size the constructor gives the window before restoreFrame sets the stored or default size;
// the design-time control geometries below assume it.
constexpr QSize kDesignSize(600, 400);
// restoreFrame uses this size for a "Record" window whose stored width and height are both 0; a
// card base in that case gets BoardLayout::kMinimumSize instead.
constexpr QSize kNewBoardSize(560, 410);
// a_InitApp moves each auxiliary field to this top and keeps its x; this is a different parking
// top from BoardLayout::kParkedTop.
constexpr int kAuxParkedTop = -50;

// Returns the same pointer it was given, so a control is created, named and assigned in one
// expression. Both in-cell editors get the name "EditField1", so a lookup by that name finds only
// one of them.
template <typename W>
W *named(W *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

// The order matters: makeControls creates every control before bindHandlers connects their
// signals. ToolTarget::boardTarget is a static hook that each constructed window sets again. Its
// lambda captures nothing and looks the window up in gIwin by index, so every window installs the
// same behaviour. An index with no window gives a default ToolTarget.
BoardWin::BoardWin(QWidget *parent)
    : DocWin(QStringLiteral("ボード：名称未設定"), parent)
{
    resize(kDesignSize);
    setMinimumSize(BoardLayout::kMinimumSize);
    makeControls();
    bindHandlers();
    ToolTarget::boardTarget = [](qint32 index) {
        BoardWin *board = gIwin.value(index);
        return board ? board->toolTarget() : ToolTarget();
    };
}

BoardWin::~BoardWin()
{
    // The grid asks the window nothing while the window goes.
    if (m_grid)
        m_grid->pView = nullptr;
}

// The geometries are design-time positions in the 600×400 design size, and applyLayout places the
// controls again later. Qt stacks later-created siblings above earlier ones, so creating the text
// controls between Canvas1 and Canvas2 decides which canvases they overlap.
void BoardWin::makeControls()
{
    Canvas1 = named(new CalendarCanvas(surface()), "Canvas1");
    Canvas1->setGeometry(30, 76, 350, 240);
    makeTextControls();
    Canvas2 = named(new CalendarCanvas(surface()), "Canvas2");
    Canvas2->setGeometry(30, 61, 350, 15);
    Canvas3 = named(new CalendarCanvas(surface()), "Canvas3");
    Canvas3->setGeometry(6, 76, 24, 240);
    makeNavigationControls();
    ContextualMenu1 = named(new QMenu(this), "ContextualMenu1");
    ItemList = named(new QTreeWidget(surface()), "ItemList");
    ItemList->setGeometry(6, 323, 390, 60);
    ItemList->setColumnCount(5);
    ItemList->setRootIsDecorated(false);
    ItemList->setFont(systemFont(12));
    EditField2 = named(new QPlainTextEdit(surface()), "EditField2");
    EditField2->setGeometry(400, 323, 194, 60);
    EditField2->setFont(systemFont(10));
    StaticText1 = named(new QLabel(QStringLiteral("ラベル:"), surface()), "StaticText1");
    StaticText1->setGeometry(392, 36, 200, 20);
    StaticText1->setFont(systemFont(14));
    ScrollBar1 = named(new QScrollBar(Qt::Vertical, surface()), "ScrollBar1");
    ScrollBar1->setGeometry(380, 76, 16, 240);
    ScrollBar1->setRange(0, 1299);
    ScrollBar1->setValue(1);
    ScrollBar1->setPageStep(6);
    // The ghost fills the 7-pixel gap between the calendar canvas and the item list: 76 + 240 =
    // 316 is the canvas bottom, and 316 + 7 = 323 is the list top.
    Canvas4 = named(new SeparatorGhost(surface()), "Canvas4");
    Canvas4->setGeometry(6, 316, 390, 7);
    BevelTag = named(new QPushButton(surface()), "BevelTag");
    BevelTag->setGeometry(545, 3, 50, 20);
    BevelTag->setFont(systemFont(10));
    // The toolbar is parented to the window rather than to the surface, and it is added as the
    // document toolbar.
    ToolbarBoard1 = named(new ToolbarBoard(this), "ToolbarBoard1");
    addDocToolBar(ToolbarBoard1);
    TextArea5 = named(new TextAreaJP2Undo(surface()), "TextArea5");
    TextArea5->setGeometry(400, 60, 194, 255);
    TextArea5->setFont(systemFont(12));
    DmyField = named(new QTextEdit(surface()), "DmyField");
    DmyField->setGeometry(442, 3, 100, 20);
    TextArea1 = named(new QTextEdit(surface()), "TextArea1");
    TextArea1->setGeometry(370, 3, 60, 20);
    // Single-shot: each start restores the find selection once in TextArea5, as bindHandlers
    // connects it.
    Timer3 = named(new QTimer(this), "Timer3");
    Timer3->setInterval(100);
    Timer3->setSingleShot(true);
}

void BoardWin::makeTextControls()
{
    // The in-cell editors and scratch fields lie in the calendar canvas.
    EditField1[0] = named(new TextAreaJP2Undo(surface()), "EditField1");
    // Only the plain editor (index 0) refuses rich text. cellEditor() chooses between the two by
    // board preference 48.
    EditField1[0]->setAcceptRichText(false);
    // Every in-cell editor and scratch field starts at x 380, the right edge of Canvas1 (30 +
    // 350). a_InitApp later moves them off-surface and hides them.
    EditField1[0]->setGeometry(30 + 350, 76 + 229, 20, 20);
    ListBox1 = named(new QListWidget(surface()), "ListBox1");
    ListBox1->setGeometry(30 + 350, 76 + 249, 20, 20);
    ListBox1->setFont(systemFont(10));
    EditField4 = named(new PicStyleEf(surface()), "EditField4");
    EditField4->setGeometry(30 + 350, 76 + 290, 20, 20);
    EditField6 = named(new QTextEdit(surface()), "EditField6");
    EditField6->setGeometry(30 + 350, 76 + 205, 20, 20);
    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(50);
    Timer2->setSingleShot(true);
    EditField1[1] = named(new TextAreaJP2Undo(surface()), "EditField1");
    EditField1[1]->setGeometry(30 + 328, 76 + 229, 20, 20);
    // A range-for over the std::array dereferences both entries, so it has to run after
    // EditField1[1] exists.
    for (TextAreaJP2Undo *editor : EditField1) {
        editor->setFont(systemFont(9));
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE5));
        editor->setPalette(palette);
    }
}

void BoardWin::makeNavigationControls()
{
    Year = named(new QComboBox(surface()), "Year");
    // One entry per year from DayMap::kFirstYear, so a combo index is the year minus kFirstYear.
    // Month indices likewise run from 0 for January.
    for (int year = DayMap::kFirstYear; year <= 2019; ++year)
        Year->addItem(QStringLiteral("%1年").arg(year));
    Year->setGeometry(30, 36, 85, 20);
    Month = named(new QComboBox(surface()), "Month");
    for (int month = 1; month <= 12; ++month)
        Month->addItem(QStringLiteral("%1月").arg(month));
    Month->setGeometry(118, 36, 68, 20);
    SelectItem = named(new QComboBox(surface()), "SelectItem");
    SelectItem->setGeometry(287, 36, 80, 20);
    // The arrow buttons are found again by the object names "Up" and "Down" in bindHandlers.
    // Renaming them leaves those connections without a sender.
    LittleArrows1 = named(new QWidget(surface()), "LittleArrows1");
    LittleArrows1->setGeometry(380, 53, 13, 23);
    auto *arrows = new QVBoxLayout(LittleArrows1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (Qt::ArrowType type : {Qt::UpArrow, Qt::DownArrow}) {
        auto *arrow = new QToolButton(LittleArrows1);
        arrow->setArrowType(type);
        arrow->setObjectName(type == Qt::UpArrow ? QStringLiteral("Up") : QStringLiteral("Down"));
        arrows->addWidget(arrow);
    }
}

void BoardWin::bindHandlers()
{
    connect(ToolbarBoard1, &ToolbarBoard::Action, this, &BoardWin::ToolbarBoard1_Action);
    // The help balloon is shown at the last hover point kept in pXc and pYc.
    connect(Timer1, &QTimer::timeout, this, [this] { a_GenPopExpl(pXc, pYc); });
    connect(Timer2, &QTimer::timeout, this, [this] { TextArea5->setFocus(); });
    connect(Timer3, &QTimer::timeout, this, [this] {
        QTextCursor cursor = TextArea5->textCursor();
        // A QTextDocument counts a final paragraph separator, so characterCount() - 1 is the last
        // valid cursor position. For example, with "abc" (count 4), a stored start 2 and length 5
        // select positions 2 to 3.
        cursor.setPosition(qMin(pFindSelStart, TextArea5->document()->characterCount() - 1));
        cursor.setPosition(qMin(pFindSelStart + pFindSelLength, TextArea5->document()->characterCount() - 1),
                           QTextCursor::KeepAnchor);
        TextArea5->setTextCursor(cursor);
    });
    // pEF5Focus mirrors whether the day memo holds the focus.
    connect(TextArea5, &TextAreaJP2::GotFocusSub, this, [this] { pEF5Focus = true; });
    connect(TextArea5, &TextAreaJP2::LostFocusSub, this, [this] { pEF5Focus = false; });
    connect(Year, &QComboBox::currentIndexChanged, this, [this] { c_RedrawCal(5); });
    connect(Month, &QComboBox::currentIndexChanged, this, [this] { c_RedrawCal(4); });
    // The handler does nothing until c_InitCal has made the grid. takeGridDates runs last, so the
    // window's dates follow the scrolled grid.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_grid) {
            // The editor's cell scrolls away: its text is stored first.
            closeCellEditor();
            m_grid->c_RedrawCalSbar(value);
            takeGridDates();
        }
    });
    // Up moves the calendar by -1 and Down by +1.
    connect(LittleArrows1->findChild<QToolButton *>(QStringLiteral("Up")), &QToolButton::clicked, this,
            [this] { c_RedrawCalArrow(-1); });
    connect(LittleArrows1->findChild<QToolButton *>(QStringLiteral("Down")), &QToolButton::clicked, this,
            [this] { c_RedrawCalArrow(1); });
    connect(ItemList, &QTreeWidget::currentItemChanged, this, [this] { ItemList_Change(); });
    connect(ItemList, &QTreeWidget::itemDoubleClicked, this, [this] { ItemList_DoubleClick(); });
    // indexOfTopLevelItem returns -1 for a row that is not top-level, so l2_ExpRow receives -1
    // then.
    connect(ItemList, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *row) { l2_ExpRow(ItemList->indexOfTopLevelItem(row)); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1_DoubleClick(); });
    connect(BevelTag, &QPushButton::clicked, this, [this] { i_GenTagDlg(); });
    // Entries are told apart only by their label text, such as the single "新規カード" entry a_InitApp
    // puts in a card base's menu.
    connect(ContextualMenu1, &QMenu::triggered, this,
            [this](QAction *action) { ContextualMenu1_Action(action->text()); });
    bindHtmlView();
    watchControls();
}

// ------------------------------------------------------------------ set-up

void BoardWin::a_InitApp(const QString &findText, qint32 start, qint32 length)
{
    gDebugTime(QStringLiteral("CardBase:a_InitWin Start"));
    // Each set-up creates a new board store and hands it the opener's index path, its pass flag
    // and this window.
    pBrd = std::make_unique<BoardDB>();
    pBrd->pIdxPath = pIdxPath0;
    pBrd->pPassAble = pPassAble0;
    pBrd->pBwin = this;
    // Only "Record" is a board. "CardBase" is the card base, and any other status is reported as
    // an error.
    const bool board = pWinStat == QLatin1String("Record");
    if (board) {
        pBrd->pDateM = pDateM0;
        pBrd->pStyleInit = a_InitTextStyle();
    }
    // Both the window's date and the displayed month start at the global date gYY/gMM/gDD.
    pYYt = gYY;
    pMMt = gMM;
    pDDt = gDD;
    pYYm = gYY;
    pMMm = gMM;
    // Parked out of sight, and hidden so that they never take the focus.
    for (QWidget *aux : std::initializer_list<QWidget *>{EditField1[0], EditField1[1], EditField4, EditField6,
                                                         ListBox1, DmyField, TextArea1}) {
        aux->move(aux->x(), kAuxParkedTop);
        aux->hide();
    }
    // The separator geometry and drag limits are copied from BoardLayout's constants before
    // a_SetSeparatorOut runs.
    pSepAh = BoardLayout::kSepAh;
    pSepBw = BoardLayout::kSepBw;
    pSepAy = BoardLayout::kSepAyDefault;
    pSepBx = BoardLayout::kSepBxDefault;
    pSepAYLimU = BoardLayout::kSepAYLimU;
    pSepAYLimL = BoardLayout::kSepAYLimL;
    pSepBXLimL = BoardLayout::kSepBXLimL;
    pSepBXLimR = BoardLayout::kSepBXLimR;
    a_SetSeparatorOut();
    if (!board) {
        ContextualMenu1->clear();
        ContextualMenu1->addAction(QStringLiteral("新規カード"));
    }
    if (board)
        a_InitWinB();
    else if (pWinStat == QLatin1String("CardBase"))
        a_InitWinC();
    else
        Ui::get().messageBox(QStringLiteral("Win Select Error"));
    // Set-up ends here, with no layout or drawing, when the board could not be read (a_InitWinB
    // sets m_loaded).
    if (!m_loaded)
        return;
    // The frame is restored first, so the view layout below works on the final window size.
    restoreFrame();
    // The list's sort order is set before its first fill, so that a long
    // diary's rows are sorted once.
    if (board)
        l1_InitListBox();
    // Board preference 1 chooses the starting view. Three-pane mode sets pMode directly and lays
    // out all of its parts fresh. Any value other than 0, 1 or 4 leaves pMode as it was.
    switch (pBrd->pPref.value(1)) {
    case BoardLayout::kCalendar:
        a_SwitchPanel(BoardLayout::kCalendar);
        break;
    case BoardLayout::kList:
        a_SwitchPanel(BoardLayout::kList);
        break;
    case BoardLayout::kThreePane:
        pMode = BoardLayout::kThreePane;
        a_SetWinPartsAll(BoardLayout::kThreePane, true);
        ensureRecordList();
        break;
    default:
        break;
    }
    a_InitToolBar();
    // The filled toolbar takes its height from the content: the controls are
    // placed again in what is left, before the calendar is composed.
    applyLayout(pMode);
    if (pMode == BoardLayout::kThreePane)
        a_SetDayTextPos();
    // This runs after the layout, because the clamp uses the content size the frame and toolbar
    // left.
    keepSeparatorsInWindow();
    if (board) {
        a_StyleWarning();
    } else {
        l2_InitListBox();
    }
    // The diary wizard opens only for a board, and only when global preferences 26 and 4 are both
    // 1.
    if (board && gPref.value(26) == 1 && gPref.value(4) == 1)
        a_GenDiaryWizard();
    if (board) {
        // The memo takes the window's date, which the calendar keeps inside
        // its years even when today lies beyond them.
        pMemoYY = pYYt;
        pMemoMM = pMMt;
        pMemoDD = pDDt;
        int row, slot;
        // DayMap::locate gives the date's row and slot in the day flags. A record index of 0 or
        // less means no record, and one at or past pRItem's size is not loaded either.
        if (DayMap::locate(pYYt, pMMt, pDDt, &row, &slot)) {
            const qint32 first = pBrd->pCflg.link(row, slot);
            if (first > 0 && first < pBrd->pRItem.size())
                gStyleSet(pBrd->pRItem.at(first).text).toDocument(*cellEditor()->document());
        }
    }
    // The grid is composed only after the layout, the memo and the cell editor's text are in
    // place. The find selection is applied last.
    composeGrid();
    gBackUpFolderMsg(this, pBrd->pBack);
    if (!findText.isEmpty())
        a_SelItemFromFind(findText, start, length);
}

// Both paths return 0. The item selector is hidden, presumably as the card base's control.
qint32 BoardWin::a_InitWinB()
{
    SelectItem->setEnabled(false);
    SelectItem->setVisible(false);
    {
        // m_walk points at this stack object only inside the block and is cleared before the
        // object goes, so userCancelled never reaches a destroyed walk.
        WalkProgress walk(this);
        m_walk = &walk;
        // A board that could not be read is not opened as an empty board,
        // so that it is never saved over its file.
        m_loaded = pBrd->InitAppB();
        m_walk = nullptr;
    }
    if (!m_loaded)
        return 0;
    // The record list is filled only when the board has an index path.
    if (!pBrd->pIdxPath.isEmpty())
        l1_SetListItem();
    c_InitCal();
    pMemoYY = pYYt;
    pMemoMM = pMMt;
    pMemoDD = pDDt;
    // Only the in-cell editor that cellEditor() returns at this moment gets the back-pointer; the
    // choice depends on preference 48.
    TextArea5->Brdwin = this;
    cellEditor()->Brdwin = this;
    return 0;
}

void BoardWin::a_InitWinC()
{
    gDebugTime(QStringLiteral("CardBase:a_InitWinC Start"));
    {
        WalkProgress walk(this);
        m_walk = &walk;
        // Unlike InitAppB, the result of InitAppC is not checked, and the calendar and list are
        // set up in any case.
        pBrd->InitAppC();
        m_walk = nullptr;
    }
    c_InitCal();
    gDebugTime(QStringLiteral("CardBase:c_InitCal End"));
    l1_SetListItem();
}

QByteArray BoardWin::a_InitTextStyle()
{
    // An empty font name becomes "System", and a size below 9 becomes 12. For example, a stored 8
    // becomes 12, while 9 stays.
    if (pBrd->pPrefS.value(1).isEmpty())
        pBrd->pPrefS[1] = QStringLiteral("System");
    if (pBrd->pPref.value(47) < 9)
        pBrd->pPref[47] = 12;
    EditField4->clear();
    EditField4->setFont(systemFont(pBrd->pPref.value(47)));
    // The initial style is taken from an empty run in that font and size.
    return StyleScrap::fromStyledText(defaultStyled(QString()));
}

StyledText BoardWin::defaultStyled(const QString &text) const
{
    // The whole text goes into a single run.
    StyledText styled;
    StyledText::Run run;
    run.font = pBrd->pPrefS.value(1);
    run.size = pBrd->pPref.value(47);
    run.text = text;
    styled.runs << run;
    return styled;
}

void BoardWin::restoreFrame()
{
    const bool board = pWinStat == QLatin1String("Record");
    // A board keeps its frame in pPref2 from index 1, and a card base keeps it in pPref from index
    // 11. The order is x, y, width, height, so a board reads pPref2[1..4].
    const QList<qint32> &settings = board ? pBrd->pPref2 : pBrd->pPref;
    const int first = board ? 1 : 11;
    const int width = settings.value(first + 2);
    const int height = settings.value(first + 3);
    if (width == 0 && height == 0) {
        resize(board ? kNewBoardSize : BoardLayout::kMinimumSize);
        return;
    }
    // placeOnScreen receives the stored position and size together with the window's minimum size.
    placeOnScreen(QPoint(settings.value(first), settings.value(first + 1)), QSize(width, height), minimumSize());
}

void BoardWin::keepSeparatorsInWindow()
{
    const QSize content = contentSize();
    // The stored positions are clamped to the current content size, and nothing more happens when
    // neither changes. Only the three-pane view is laid out again for a change.
    const qint32 y = BoardLayout::clampSepAy(pSepAy, content.height());
    const qint32 x = BoardLayout::clampSepBx(pSepBx, content.width());
    if (y == pSepAy && x == pSepBx)
        return;
    pSepAy = y;
    pSepBx = x;
    if (pMode == BoardLayout::kThreePane)
        a_SetWinPartsResize(pMode, false);
}

TextAreaJP2Undo *BoardWin::cellEditor() const
{
    // Before pBrd exists, or when preference 48 is not 1, this returns the plain editor.
    return EditField1[pBrd && pBrd->pPref.value(48) == 1 ? 1 : 0];
}

// --------------------------------------------------------------- BoardHost

bool BoardWin::isCardBase() const
{
    return pWinStat == QLatin1String("CardBase");
}

void BoardWin::setModifiedMark(bool changed)
{
    // The navigator hears of a save only when the mark is cleared and a board exists.
    setWindowModified(changed);
    // The document is marked unchanged once a save has written it.
    if (!changed && pBrd)
        NaviWin::noteSaved(pBrd->pDoc);
}

void BoardWin::setSeparators(int y, int x)
{
    // A board that stored no position hands 0: the default stays.
    if (y > 0)
        pSepAy = y;
    if (x > 0)
        pSepBx = x;
}

void BoardWin::fileCreated(const QString &path)
{
    Q_UNUSED(path); // the navigator lists its folders again, whatever was saved
    NaviWin::RefreshShown();
}

bool BoardWin::userCancelled()
{
    // A paint during a walk's yield draws the grid, which asks too: painting
    // never processes events, so it only goes on.
    return m_walk && !m_composing && m_walk->step();
}

qint32 BoardWin::boardPref(int index) const
{
    // Without a board, preferences read as 0 and as an empty string.
    return pBrd ? pBrd->pPref.value(index) : 0;
}

QString BoardWin::boardPrefS(int index) const
{
    return pBrd ? pBrd->pPrefS.value(index) : QString();
}

QTextEdit *BoardWin::scratchArea() const
{
    // The hidden scratch field that a_InitApp parks off-surface.
    return DmyField;
}

/*
 * Runs the find window, kept as a single instance behind s_window. DoFind chooses by the popup's
 * entry: the three fixed entries walk the documents folder under a progress, and the first entry
 * searches the open document picked when the window was built. addHits fills the board and card
 * lists and stores each row's full text in pCommentB or pCommentC, and a hidden idx column links
 * the row to that text. Selecting a row previews its text and selects the first match, and pSt
 * carries the position for Find Next. Double-clicking opens the document at the preview's
 * selection through the Shell callbacks set by setShell, and the panes are placed by hand between
 * two separators.
 */
#include "search/window/FindWin.h"

#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "controls/TextFieldJP2.h"
#include "dialogs/LaunchDlg.h"
#include "platform/AppPaths.h"
#include "platform/HoldingUi.h"
#include "platform/ToolWindowLayer.h"
#include "platform/Ui.h"
#include "platform/WalkProgress.h"
#include "seams/DocWindowFactory.h"
#include "seams/Menu.h"
#include "seams/WindowShell.h"
#include "search/DocumentSearch.h"
#include "search/FindWinPos.h"
#include "search/FolderSearch.h"
#include "search/window/PaneSeparator.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"
#include "windows/DocWin.h"
#include "windows/ToolTarget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTreeWidget>

using namespace Globals;

namespace {

// These are the popup's fixed entries; DoFind tells them apart from the document entry by
// comparing the current text with them.
const QString kAll = QStringLiteral("全て");
const QString kBoards = QStringLiteral("ボード");
const QString kCards = QStringLiteral("カード");
const QString kHeading = QStringLiteral("見出し");
const QString kBody = QStringLiteral("本文");
const QString kNoHit = QStringLiteral("検索文字列は、見つかりませんでした。");
// This is the card-base window's title, and isDocumentBoard uses it to pass that window over.
const QString kCardBaseTitle = QStringLiteral("カード情報");

// The panes: the board list's top, the separators' height, the preview's
// bottom margin, and the limits of the two separators.
constexpr int kListTop = 72;
constexpr int kSepHeight = 8;
constexpr int kBottomMargin = 14;
// Separator 1 must stay below y 100 and at least 45 above the preview's top. Separator 2 must stay
// at least 30 below the card list's top and 60 above the bottom of the area below the menu bar.
constexpr int kSep1Top = 100;
constexpr int kSep1Below = 45;
constexpr int kSep2Above = 30;
constexpr int kSep2Bottom = 60;
// Columns of the result lists that hold a row's path and its text's index.
constexpr int kBoardPath = 3, kBoardIndex = 4;
// These must match the six headings that buildControls gives the card list; the board list has
// five, with its path and idx at 3 and 4.
constexpr int kCardPath = 4, kCardIndex = 5;

// Any callback in the shell may be empty, and each use tests it first.
FindWin::Shell s_shell;
// The QPointer turns null when the window is deleted on close, so open() then builds a new one.
QPointer<FindWin> s_window;

// A board window that shows a board, not the card-base window.
bool isDocumentBoard(const BoardWin *board)
{
    // A null board is not a document board.
    return board && board->documentTitle() != kCardBaseTitle;
}

} // namespace

void FindWin::setShell(Shell shell)
{
    s_shell = std::move(shell);
}

FindWin::Shell FindWin::appShell(WindowShell &app)
{
    // Every callback captures app by reference, so app must outlive any window that uses the
    // shell.
    Shell shell;
    shell.checkDoc = [&app](qint32 n) { app.MenuCheckDoc(n); };
    shell.deleteDoc = [&app](qint32 n) { app.MenuDelDoc(n); };
    shell.openBoard = [&app](const QString &path, const QString &findText, qint32 start, qint32 length) {
        app.GenWinBoard(path, findText, start, length);
    };
    shell.openCard = [&app](const QString &path, qint32 initialPage, qint32 findPage, qint32 start, qint32 length,
                            bool inHeading) {
        app.GenWinCard(path, true, initialPage, findPage, start, length, inHeading);
    };
    shell.showInBoard = [&app](BoardWin *window, const QString &findText, qint32 start, qint32 length) {
        if (DocWindowFactory *windows = app.docWindowFactory())
            windows->a_SelItemFromFind(window, findText, start, length);
    };
    shell.showInCard = [&app](CardWin *window, qint32 page, qint32 start, qint32 length, bool inHeading) {
        if (DocWindowFactory *windows = app.docWindowFactory())
            windows->SelItemFromFind(window, page, start, length, inHeading);
    };
    shell.mayRead = [&app](const QString &path, const QString &password) { return app.passwordGiven(path, password); };
    shell.whileLaunching = [](QWidget *parent, const std::function<void()> &work) { LaunchDlg::showWhile(parent, work); };
    return shell;
}

// listNumber counts only when a window is created; an existing window keeps its own number.
FindWin *FindWin::open(qint32 listNumber)
{
    if (!s_window)
        s_window = new FindWin(listNumber);
    return s_window;
}

FindWin *FindWin::shown()
{
    return s_window;
}

FindWin::FindWin(qint32 listNumber)
    : pWinNo(listNumber)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("検索"));
    setObjectName(QStringLiteral("FindWin"));
    // The user works here: the navigator and the other tools never cover it.
    ToolWindowLayer::keepAboveToolsWhileActive(this);
    Menu::instance().attachTo(this);
    // Controls must exist before InitApp fills the popup and places them.
    buildControls();
    InitApp();
    // The hook reads s_window when it is called, so it yields the current window's field, or null
    // once none is open.
    ToolTarget::openFindField = [] { return s_window ? static_cast<QLineEdit *>(s_window->EditField1) : nullptr; };
}

FindWin::~FindWin()
{
    // s_window still points here, because a QPointer clears only when QObject's own destructor
    // runs. The test keeps a later window's hook from being cleared.
    if (s_window == this)
        ToolTarget::openFindField = nullptr;
}

// widths is a comma list with one item per column: "0" hides the column, a trailing "*" stretches
// it, and any other value sets a pixel width. "1*,120,0,0,0" stretches the name, gives the date
// 120 and hides the number, the path and idx.
QTreeWidget *FindWin::makeList(const QStringList &headings, const QString &widths)
{
    auto *list = new QTreeWidget(centralWidget());
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setFont(DocWin::systemFont(12));
    list->header()->setStretchLastSection(false);
    const QStringList columns = widths.split(QLatin1Char(','));
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c] == QLatin1String("0"))
            list->setColumnHidden(c, true);
        else if (columns[c].endsWith(QLatin1Char('*')))
            list->header()->setSectionResizeMode(c, QHeaderView::Stretch);
        else
            list->setColumnWidth(c, columns[c].toInt());
    }
    return list;
}

void FindWin::buildControls()
{
    auto *surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(surface);
    auto label = [surface](const QString &name, const QString &text, int top) {
        auto *l = new QLabel(text, surface);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(DocWin::systemFont(12));
        l->setGeometry(8, top, 64, 21);
    };
    label(QStringLiteral("StaticText1"), QStringLiteral("検索文字列"), 11);
    label(QStringLiteral("StaticText2"), QStringLiteral("対象書類"), 43);
    EditField1 = new TextFieldJP2(surface);
    EditField1->setFont(DocWin::systemFont(12));
    PopupMenu1 = new QComboBox(surface);
    PopupMenu1->setFont(DocWin::systemFont(12));
    NoUseCard = new QCheckBox(QStringLiteral("未使用フォルダ"), surface);
    BkupCard = new QCheckBox(QStringLiteral("バックアップフォルダ"), surface);
    for (QCheckBox *box : {NoUseCard, BkupCard})
        box->setFont(DocWin::systemFont(10));
    PushButton1 = new QPushButton(QStringLiteral("検索"), surface);
    PushButton2 = new QPushButton(QStringLiteral("次を検索"), surface);
    for (QPushButton *button : {PushButton1, PushButton2}) {
        button->setFont(DocWin::systemFont(12));
        button->setEnabled(false);
    }
    PushButton1->setDefault(true);
    ListBoxB = makeList({QStringLiteral("ボード名"), QStringLiteral("年月日"), QStringLiteral("No."),
                         QStringLiteral("パス"), QStringLiteral("idx")},
                        QStringLiteral("1*,120,0,0,0"));
    ListBoxC = makeList({QStringLiteral("カード名"), QStringLiteral("ページ"), QStringLiteral("年月日"),
                         QStringLiteral("区分"), QStringLiteral("パス"), QStringLiteral("idx")},
                        QStringLiteral("1*,50,110,70,0,0"));
    EditField2 = new QPlainTextEdit(surface);
    EditField2->setReadOnly(true);
    EditField2->setFont(DocWin::systemFont(10));
    EditField2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CanvasSep2 = new PaneSeparator(surface);
    CanvasSep1 = new PaneSeparator(surface);
    const std::pair<QWidget *, const char *> names[] = {
        {EditField1, "EditField1"}, {PopupMenu1, "PopupMenu1"}, {NoUseCard, "NoUseCard"},
        {BkupCard, "BkupCard"},     {PushButton1, "PushButton1"}, {PushButton2, "PushButton2"},
        {ListBoxB, "ListBoxB"},     {ListBoxC, "ListBoxC"},     {EditField2, "EditField2"},
        {CanvasSep1, "CanvasSep1"}, {CanvasSep2, "CanvasSep2"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    connect(EditField1, &QLineEdit::textChanged, this, &FindWin::EditField1_TextChange);
    // Return searches only while the search button is enabled, which means while the field holds
    // text.
    connect(EditField1, &QLineEdit::returnPressed, this, [this] {
        if (PushButton1->isEnabled())
            DoFind();
    });
    connect(PushButton1, &QPushButton::clicked, this, &FindWin::DoFind);
    connect(PushButton2, &QPushButton::clicked, this, &FindWin::ShowNextText);
    connect(ListBoxB, &QTreeWidget::itemDoubleClicked, this, &FindWin::LaunchDocB);
    connect(ListBoxC, &QTreeWidget::itemDoubleClicked, this, &FindWin::LaunchDocC);
    // Clearing a list also emits this signal. clearResults holds pEbl false during the clear so no
    // preview is drawn for a row that is going away.
    connect(ListBoxB, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
        if (row && pEbl)
            ShowSelText(false);
    });
    connect(ListBoxC, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
        if (row && pEbl)
            ShowSelText(true);
    });
    // top is the separator's proposed position. A refused position leaves the separator where it
    // was.
    CanvasSep1->accepts = [this](int top) { return kSep1Top < top && top < EditField2->y() - kSep1Below; };
    CanvasSep2->accepts = [this](int top) {
        return top < height0() - kSep2Bottom && ListBoxC->y() + kSep2Above < top;
    };
    // The panes follow a separator only when it is released, not while it is dragged.
    CanvasSep1->released = [this] { fitUpperPanes(); };
    CanvasSep2->released = [this] { fitLowerPanes(); };
}

// ------------------------------------------------------------------ set-up and panes

void FindWin::InitApp()
{
    SetPopUp();
    // These are the separator positions used when no position was saved.
    int sep1 = 180;
    int sep2 = 300;
    if (const std::optional<FindWinPos> pos = FindWinPos::read(FindWinPos::path())) {
        setGeometry(pos->frame);
        sep1 = pos->sep1Top;
        sep2 = pos->sep2Top;
    } else {
        // The menu bar's height is added because height0 and the pane limits leave it out.
        resize(480, 470 + menuBar()->sizeHint().height());
    }
    setMinimumSize(402, 320 + menuBar()->sizeHint().height());
    centralWidget()->resize(width(), height0());
    layoutAnchored();
    // fitLowerPanes reads ListBoxC's top, which fitUpperPanes sets, so the upper panes must be
    // fitted first.
    CanvasSep1->move(-1, sep1);
    CanvasSep2->move(-1, sep2);
    fitUpperPanes();
    fitLowerPanes();
}

void FindWin::SetPopUp()
{
    // The frontmost board or card window; the card-base window and the
    // windows without a document of their own are passed over.
    for (DocWin *window : DocWin::frontToBack()) {
        if (!window->isVisible())
            continue;
        if (auto *board = qobject_cast<BoardWin *>(window); isDocumentBoard(board)) {
            // A board without a BoardDB leaves pPath empty, and ChkWinPresent then lets the search
            // go ahead.
            pPath = board->pBrd ? board->pBrd->pIdxPath : QString();
            pKind2 = QStringLiteral("board");
        } else if (auto *card = qobject_cast<CardWin *>(window)) {
            pPath = card->pPath0;
            pKind2 = QStringLiteral("card");
        } else {
            continue;
        }
        pNo = window->pNo;
        pName = window->documentTitle();
        break;
    }
    // The document entry and a separator come first only when a window was found, so index 0
    // selects either that document or "All".
    if (!pKind2.isEmpty()) {
        PopupMenu1->addItem(pName);
        PopupMenu1->insertSeparator(1);
    }
    PopupMenu1->addItems({kAll, kBoards, kCards});
    PopupMenu1->setCurrentIndex(0);
}

int FindWin::height0() const
{
    // This is the height below the menu bar, which is what every pane is measured against.
    return height() - menuBar()->sizeHint().height();
}

void FindWin::layoutAnchored()
{
    const int w = centralWidget()->width();
    // Controls on the right are placed from the width, so they follow the right edge. Panes keep
    // their top and height and span one pixel past each side.
    EditField1->setGeometry(78, 10, w - 190, 21);
    PopupMenu1->setGeometry(78, 40, w - 324, 20);
    NoUseCard->setGeometry(w - 234, 32, 100, 19);
    BkupCard->setGeometry(w - 234, 50, 120, 19);
    PushButton1->setGeometry(w - 95, 10, 76, 20);
    PushButton2->setGeometry(w - 95, 40, 76, 20);
    for (QWidget *pane : {static_cast<QWidget *>(ListBoxB), static_cast<QWidget *>(ListBoxC),
                          static_cast<QWidget *>(EditField2), static_cast<QWidget *>(CanvasSep1),
                          static_cast<QWidget *>(CanvasSep2)})
        pane->setGeometry(-1, pane->y(), w + 2, pane->height());
    CanvasSep1->resize(w + 2, kSepHeight);
    CanvasSep2->resize(w + 2, kSepHeight);
}

void FindWin::fitUpperPanes()
{
    const int w = centralWidget()->width() + 2;
    // With separator 1 at 180 and separator 2 at 300, the board list takes 72 to 180 and the card
    // list takes 188 to 300.
    ListBoxB->setGeometry(-1, kListTop, w, CanvasSep1->y() - kListTop);
    const int cardTop = CanvasSep1->y() + kSepHeight;
    ListBoxC->setGeometry(-1, cardTop, w, CanvasSep2->y() - cardTop);
}

void FindWin::fitLowerPanes()
{
    const int w = centralWidget()->width() + 2;
    ListBoxC->setGeometry(-1, ListBoxC->y(), w, CanvasSep2->y() - ListBoxC->y());
    const int previewTop = CanvasSep2->y() + kSepHeight;
    // With a height0 of 470 and separator 2 at 300, the preview starts at 308 and is 148 high.
    EditField2->setGeometry(-1, previewTop, w, height0() - previewTop - kBottomMargin);
}

// After the window shrinks, separator 2 is pushed up to 60 above the bottom, then separator 1 is
// pushed up to 45 above the preview. At a height0 of 320, separator 2 at 300 moves to 260, the
// preview starts at 268 and separator 1 may stay at most at 223.
void FindWin::ResizedSepLine()
{
    const int lowest = height0() - kSep2Bottom;
    if (lowest < CanvasSep2->y())
        CanvasSep2->move(-1, lowest);
    fitLowerPanes();
    if (EditField2->y() - kSep1Below < CanvasSep1->y()) {
        CanvasSep1->move(-1, EditField2->y() - kSep1Below);
        fitUpperPanes();
    }
}

void FindWin::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The central widget must be resized before layoutAnchored reads its width.
    centralWidget()->resize(width(), height0());
    layoutAnchored();
    ResizedSepLine();
}

// ------------------------------------------------------------------ window events

bool FindWin::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Activation reports this window's number to the shell and makes it the current one in
        // gWinNo.
        if (s_shell.checkDoc)
            s_shell.checkDoc(pWinNo);
        gWinNo = pWinNo;
    }
    return QMainWindow::event(event);
}

void FindWin::closeEvent(QCloseEvent *event)
{
    // The position is saved before the shell is told the window is gone.
    SaveWinPos();
    if (s_shell.deleteDoc)
        s_shell.deleteDoc(pWinNo);
    event->accept();
}

void FindWin::SaveWinPos()
{
    // Without a preference folder nothing is saved and no message appears.
    if (!QDir(AppPaths::preferenceFolder()).exists())
        return;
    const FindWinPos pos{geometry(), CanvasSep1->y(), CanvasSep2->y()};
    if (!pos.write(FindWinPos::path()))
        Ui::get().messageBox(QStringLiteral("検索ウィンドウの位置を保存できませんでした。"));
}

void FindWin::Event_EnableMenuItems()
{
    if (QAction *close = Menu::instance().item(QStringLiteral("FileClose")))
        close->setEnabled(true);
}

bool FindWin::handleMenuAction(const QString &item)
{
    if (item != QLatin1String("FileClose"))
        return false;
    close();
    return true;
}

void FindWin::EditField1_TextChange(const QString &text)
{
    PushButton1->setEnabled(!text.isEmpty());
    // Find Next is disabled because its position refers to the previous search's preview.
    PushButton2->setEnabled(false);
}

// ------------------------------------------------------------------ searching

void FindWin::clearResults()
{
    // pEbl off keeps the selection signals from drawing a preview while the lists empty.
    pEbl = false;
    ListBoxB->clear();
    ListBoxC->clear();
    pEbl = true;
    EditField2->clear();
    pCommentB.clear();
    pCommentC.clear();
}

void FindWin::DoFind()
{
    // A search runs to its end before the next one starts.
    if (m_searching || EditField1->text().isEmpty())
        return;
    // The progress lets events through, so this flag stops a second Return or click from starting
    // a search inside the running one.
    m_searching = true;
    clearResults();
    m_found = 0;
    const QString target = PopupMenu1->currentText();
    QString summary;
    // The three fixed entries search the folder; any other entry is the open document, searched
    // only if its window is still there.
    if (target == kAll || target == kBoards || target == kCards)
        summary = findInFolder(target);
    else if (ChkWinPresent())
        findInOpenDocument();
    const bool found = !pCommentB.isEmpty() || !pCommentC.isEmpty();
    // m_found counts every hit, while listed counts only the rows kept. With 12000 hits and 5000
    // rows, the message gives both numbers.
    const qsizetype listed = pCommentB.size() + pCommentC.size();
    // A search of more hits than the lists take says how many there were.
    const QString told = !found ? kNoHit
                         : m_found > listed
                             ? QStringLiteral("検索文字列は%L1か所で見つかりました。多すぎるため、最初の%L2か所だけを一覧に示しています。")
                                   .arg(m_found)
                                   .arg(listed)
                             : QString();
    // When every hit is listed, nothing is written here, and the folder summary is not shown
    // either.
    if (!told.isEmpty())
        EditField2->setPlainText(summary.isEmpty() ? told : told + QLatin1Char('\n') + summary);
    // Find Next becomes usable only when some row was listed.
    PushButton2->setEnabled(found);
    m_searching = false;
}

QString FindWin::findInFolder(const QString &target)
{
    if (gPrefS.value(19).isEmpty()) {
        Ui::get().messageBox(QStringLiteral("Personal Folder Open Error."));
        return {};
    }
    const FolderSearch::Scope scope = target == kAll      ? FolderSearch::Scope::All
                                      : target == kBoards ? FolderSearch::Scope::Boards
                                                          : FolderSearch::Scope::Cards;
    FolderSearch folder(DocumentSearch(TextMatcher(EditField1->text()), mayRead()), scope);
    FolderWalk walk = FolderSearch::walk(NoUseCard->isChecked(), BkupCard->isChecked());
    // Messages raised during the walk are held, and showHeld presents them after the progress has
    // closed at the end of the block.
    HoldingUi held;
    {
        WalkProgress progress(this);
        progress.setLabel(QStringLiteral("検索中…"));
        // A true result from step() is what cancels the walk.
        walk.setCancelled([&progress] { return progress.step(); });
        // Hits arrive in batches while the walk runs and are listed as they come.
        folder.run(walk, [this](std::span<const SearchHit> hits) { addHits(hits); });
    }
    m_found = folder.found();
    held.showHeld();
    return folder.summary();
}

DocumentSearch::MayRead FindWin::mayRead()
{
    if (s_shell.mayRead)
        return s_shell.mayRead;
    // Without a shell, reading is allowed only when the password given is "no".
    return [](const QString &, const QString &password) { return password == QLatin1String("no"); };
}

void FindWin::findInOpenDocument()
{
    const DocumentSearch search(TextMatcher(EditField1->text()), mayRead());
    QList<SearchHit> hits;
    // Hits are gathered in a list and handed to addHits as one batch.
    const DocumentSearch::Hit collect = DocumentSearch::keeping(hits, m_found, FolderSearch::kMostHits);
    // An empty path is passed as the hit path, which later makes LaunchDocB and LaunchDocC use the
    // open window instead of a file.
    if (BoardWin *board = openBoardWindow(); board && board->pBrd)
        search.searchBoard(*board->pBrd, pName, QString(), collect);
    else if (CardWin *card = openCardWindow(); card && card->pCrd)
        search.searchCard(*card->pCrd, pName, QString(), collect);
    addHits(hits);
}

bool FindWin::ChkWinPresent()
{
    // With no path to match, the search goes ahead; openBoardWindow and openCardWindow may still
    // find nothing, and then nothing is searched.
    if (pPath.isEmpty())
        return true;
    for (BoardWin *board : std::as_const(gIwin)) {
        if (isDocumentBoard(board) && board->pBrd && board->pBrd->pIdxPath == pPath)
            return true;
    }
    for (CardWin *card : std::as_const(gCw)) {
        if (card && card->pPath0 == pPath)
            return true;
    }
    gCautionDlg1(this, QStringLiteral("対象書類が閉じられたようで、見つかりません。"));
    return false;
}

BoardWin *FindWin::openBoardWindow() const
{
    // The window is found by its number, not its path, and only for the kind chosen when the popup
    // was filled.
    if (pKind2 != QLatin1String("board"))
        return nullptr;
    for (BoardWin *board : std::as_const(gIwin)) {
        if (isDocumentBoard(board) && board->pNo == pNo)
            return board;
    }
    return nullptr;
}

CardWin *FindWin::openCardWindow() const
{
    if (pKind2 != QLatin1String("card"))
        return nullptr;
    for (CardWin *card : std::as_const(gCw)) {
        if (card && card->pNo == pNo)
            return card;
    }
    return nullptr;
}

void FindWin::addHits(std::span<const SearchHit> hits)
{
    // A row at a time, thousands of rows would each be laid out and
    // announced to the view on their own.
    QList<QTreeWidgetItem *> records;
    QList<QTreeWidgetItem *> pages;
    for (const SearchHit &hit : hits) {
        if (hit.field == SearchHit::Field::Record) {
            // idx is the text's position in pCommentB, so a row keeps its link to its text
            // whatever the list shows.
            const QString index = QString::number(pCommentB.size());
            records << new QTreeWidgetItem({hit.document, hit.date, QString::number(hit.number), hit.path, index});
            pCommentB << hit.text;
            continue;
        }
        const QString index = QString::number(pCommentC.size());
        // The page is shown counting from 1; LaunchDocC subtracts the 1 again.
        pages << new QTreeWidgetItem({hit.document, QString::number(hit.number + 1), hit.date,
                                      hit.field == SearchHit::Field::Heading ? kHeading : kBody, hit.path, index});
        pCommentC << hit.text;
    }
    ListBoxB->addTopLevelItems(records);
    ListBoxC->addTopLevelItems(pages);
}

// ------------------------------------------------------------------ preview and find next

void FindWin::ShowSelText(bool card)
{
    QTreeWidgetItem *row = (card ? ListBoxC : ListBoxB)->currentItem();
    if (!row)
        return;
    const QList<HitText> &texts = card ? pCommentC : pCommentB;
    // value() gives an empty HitText for an index outside the list.
    const QString text = texts.value(row->text(card ? kCardIndex : kBoardIndex).toInt()).toString();
    const QString needle = EditField1->text();
    // Stored lines end in CR; one paragraph each, with the same positions.
    EditField2->setPlainText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    const qsizetype at = needle.isEmpty() ? -1 : text.indexOf(needle);
    // With no match, the cursor sits at 0 with an empty selection, so Find Next starts at the top.
    selectInPreview(at < 0 ? 0 : qint32(at), at < 0 ? 0 : qint32(needle.size()));
}

void FindWin::ShowNextText()
{
    const QString needle = EditField1->text();
    // The search starts at pSt, where the last selection ended. A match at 10 of length 3 makes
    // the next search start at 13. It covers the whole preview, including any summary text.
    const qsizetype at = needle.isEmpty() ? -1 : EditField2->toPlainText().indexOf(needle, pSt);
    if (at < 0) {
        gCautionDlg1(this, gDialog.value(40));
        return;
    }
    selectInPreview(qint32(at), qint32(needle.size()));
}

void FindWin::selectInPreview(qint32 start, qint32 length)
{
    QTextCursor cursor = EditField2->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    EditField2->setTextCursor(cursor);
    // pSt comes from the cursor's actual selection, not from the arguments.
    pSt = previewStart() + previewLength();
    EditField2->setFocus();
}

qint32 FindWin::previewStart() const
{
    return EditField2->textCursor().selectionStart();
}

qint32 FindWin::previewLength() const
{
    const QTextCursor cursor = EditField2->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// ------------------------------------------------------------------ opening at a hit

void FindWin::LaunchDocB()
{
    QTreeWidgetItem *row = ListBoxB->currentItem();
    if (!row)
        return;
    // Column 1, the date, goes to the board as its find text, together with the preview
    // selection's start and length.
    const QString date = row->text(1);
    const QString path = row->text(kBoardPath);
    const qint32 start = previewStart();
    const qint32 length = previewLength();
    // An empty path marks a hit from the open document, which is shown in its window instead of a
    // file being opened.
    if (path.isEmpty()) {
        BoardWin *board = openBoardWindow();
        if (!board)
            gCautionDlg1(this, QStringLiteral("ウィンドウが見つかりません。検索をやり直して下さい。"));
        else if (s_shell.showInBoard)
            s_shell.showInBoard(board, date, start, length);
        return;
    }
    if (!s_shell.openBoard)
        return;
    // Only files of these two kinds open. The first opens at the preview's selection under
    // whileLaunching, and the second opens directly with no position.
    if (gFileMatch(path, "Wv7q", "Brd3"))
        launch([=] { s_shell.openBoard(path, date, start, length); });
    else if (gFileMatch(path, "Wv7q", "Bord"))
        s_shell.openBoard(path, QString(), 0, 0);
}

void FindWin::LaunchDocC()
{
    QTreeWidgetItem *row = ListBoxC->currentItem();
    if (!row)
        return;
    // The shown page counts from 1; the shell takes a position from 0.
    const qint32 page = row->text(1).toInt() - 1;
    const QString path = row->text(kCardPath);
    // Whether the hit lies in the heading or in the body is read back from the row's type column.
    const bool inHeading = row->text(3) == kHeading;
    const qint32 start = previewStart();
    const qint32 length = previewLength();
    if (path.isEmpty()) {
        CardWin *card = openCardWindow();
        if (!card)
            gCautionDlg1(this, QStringLiteral("ウィンドウが見つかりません。検索をやり直して下さい。"));
        else if (s_shell.showInCard)
            s_shell.showInCard(card, page, start, length, inHeading);
        return;
    }
    if (!s_shell.openCard)
        return;
    if (gFileMatch(path, "Wv7q", "Crd3"))
        launch([=] { s_shell.openCard(path, page, page, start, length, inHeading); });
    else if (gFileMatch(path, "Wv7q", "Crd2"))
        s_shell.openCard(path, page, -1, 0, 0, false);
}

void FindWin::launch(const std::function<void()> &open)
{
    // Without a launch helper, the document opens directly.
    if (s_shell.whileLaunching)
        s_shell.whileLaunching(this, open);
    else
        open();
}

/*
 * Runs the navigator window: a tool window with a toolbar of commands, the folder tree from
 * NaviFolderModel and the kind pop-up. One window exists at a time, reached through shared() and
 * current(); the application's open-document test and document openers come in through a static
 * Shell. Each command reads the selected row, hands its path to a NaviOps built afresh from the
 * current folders, and on success calls RefreshList, which rereads the model, expands again the
 * folders it lists and selects the affected path. InitApp must run after construction, which
 * shared() does; closing stores the frame and column widths in the preferences and drops the
 * window.
 */
#include "navigator/NaviWin.h"

#include "board/BoardDB.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolbarIcon.h"
#include "dialogs/FileNewName.h"
#include "dialogs/LaunchDlg.h"
#include "platform/PictureFile.h"
#include "platform/Ui.h"
#include "seams/Menu.h"
#include "seams/WindowShell.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"
#include "shared/GlobalsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Globals;

namespace {

// Set through setShell; every open test and open command reads it, so a member left empty means no
// open test or no opening.
NaviWin::Shell s_shell;

// The QPointer clears itself when the window is deleted; closeEvent clears it at once as well.
QPointer<NaviWin> g_window;

// The stored frame takes in the band of the toolbar.
constexpr int kToolbarBand = 40;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 230;
constexpr int kDesignHeight = 310;
// No screen reaches this far; a stored frame beyond it is none.
constexpr qint32 kMaxExtent = 32000;
constexpr int kHoverMs = 1000;
constexpr qint32 kPopKindHelp = 22;
constexpr qint32 kNavigatorHelp = 4;

QIcon maskedIcon(const char *picture, const char *mask)
{
    return QIcon(QPixmap::fromImage(ToolbarIcon::masked(QLatin1String(picture), QLatin1String(mask), 16)));
}

QIcon plainIcon(const char *picture)
{
    return QIcon(QPixmap::fromImage(PictureFile::named(QLatin1String(picture)).scaled(16, 16)));
}

// The refresh picture is drawn from its 28 x 28 area at (2, 2).
QIcon refreshIcon()
{
    const QRect area(2, 2, 28, 28);
    return QIcon(QPixmap::fromImage(gGetMaskedPicture(PictureFile::named(QStringLiteral("refresh")).copy(area),
                                                      PictureFile::named(QStringLiteral("refresh_mask")).copy(area))));
}

// Keyed by what NaviFolderModel::rowKind returns: FolderRow or a NaviKindFilter::FileKind.
QHash<int, QIcon> rowPictures()
{
    return {
        {NaviFolderModel::FolderRow, maskedIcon("folder32", "folder32_mask")},
        {NaviKindFilter::Board, maskedIcon("naviboard", "navi_mask")},
        {NaviKindFilter::Card, maskedIcon("navicard", "navi_mask")},
        {NaviKindFilter::OldBoard, plainIcon("fileBo")},
        {NaviKindFilter::OldCard, plainIcon("fileCo")},
        {NaviKindFilter::OtherFile, maskedIcon("fileAny", "navi_mask")},
    };
}

// Both ends are included.
bool within(qint32 value, qint32 low, qint32 high)
{
    return value >= low && value <= high;
}

QString documentsFolder()
{
    const QString folder = gPrefS.value(19);
    // cleanPath drops doubled and trailing "/", so "/D//" and "/D" both become "/D/"; an unset
    // preference gives empty, which InitApp reports.
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QLatin1Char('/');
}

QString specialFolder(int index)
{
    // The preference holds a name relative to the documents folder; an empty one means there is no
    // such folder.
    return gPrefS.value(index).isEmpty() ? QString() : documentsFolder() + gPrefS.value(index);
}

} // namespace

void NaviWin::setShell(Shell shell)
{
    s_shell = std::move(shell);
}

NaviWin::Shell NaviWin::appShell(WindowShell &app)
{
    Shell shell;
    // A result of 0 or more from either window check counts as open.
    shell.isOpen = [&app](const QString &path) { return app.ChkWinBOpen(path) >= 0 || app.ChkWinCOpen(path) >= 0; };
    shell.openBoard = [&app](const QString &path) { app.GenWinBoard(path, QString(), 0, 0); };
    shell.openCard = [&app](const QString &path, int initialPage) {
        app.GenWinCard(path, true, initialPage, -1, 0, 0);
    };
    return shell;
}

NaviWin *NaviWin::shared()
{
    // A window closed earlier was cleared in closeEvent, so a new one is built here.
    if (!g_window) {
        g_window = new NaviWin;
        // Placing asks for this window's own frame through shared().
        g_window->InitApp();
    }
    return g_window;
}

NaviWin *NaviWin::current()
{
    return g_window;
}

void NaviWin::RefreshShown()
{
    // Nothing happens unless gNstat is set and a window exists; the selected row's path is
    // selected again after the reread.
    if (gNstat && g_window)
        g_window->RefreshList(g_window->selectedPath());
}

void NaviWin::noteSaved(const QString &path)
{
    // Only dates are reread; the expanded folders and the selection stay as they are.
    if (gNstat && g_window)
        g_window->m_model.refreshDates(path);
}

NaviWin::NaviWin()
    : QMainWindow(nullptr, Qt::Tool)
{
    // Closing deletes the window, so each opening after a close builds a new one through shared().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NaviWin"));
    setWindowTitle(QStringLiteral("ナビゲーション"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kDesignHeight);
    // The pictures are set before the list is built, so the first listing already has them.
    m_model.setPictures(rowPictures());
    buildToolbar();
    buildList();
    // Queued, so the move and the list rebuild after it run once the drop has been handled, not
    // inside the model's dropMimeData.
    connect(&m_model, &NaviFolderModel::moveRequested, this, &NaviWin::moveRequested, Qt::QueuedConnection);

    // Help comes once the mouse has rested a second over the window.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kHoverMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { GenPopExpl(m_pointer.x(), m_pointer.y()); });
    // Mouse moves over the content, the list's viewport and the pop-up all reach eventFilter;
    // tracking makes each report moves with no button pressed.
    for (QWidget *surface : {centralWidget(), FolderList->viewport(), static_cast<QWidget *>(PopKind)}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
}

bool NaviWin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // The position is kept in window coordinates, the frame GenPopExpl compares with the
        // pop-up; each move restarts the single-shot timer, so help waits for a full second of
        // rest.
        m_pointer = static_cast<QWidget *>(watched)->mapTo(this, move->position().toPoint());
        Timer1->start();
    }
    // The event is passed on, never consumed.
    return QMainWindow::eventFilter(watched, event);
}

void NaviWin::GenPopExpl(int x, int y)
{
    // Nothing unless the help preference and gExpl are on and the pointer is inside the window's
    // frame.
    if (gPref.value(10) == 0 || !gExpl || !gPointerInFrame(frameGeometry()))
        return;
    if (x < -1 && y < -1)
        return;
    const QRect popup(PopKind->mapTo(this, QPoint(0, 0)), PopKind->size());
    // A point strictly inside the pop-up's rectangle, edges excluded, asks for the pop-up's help;
    // anywhere else -1 is passed in its place.
    const bool over = popup.left() < x && x < popup.right() && popup.top() < y && y < popup.bottom();
    gGenExplWin(over ? kPopKindHelp : -1, kNavigatorHelp);
}

void NaviWin::buildToolbar()
{
    ToolbarNavi1 = addToolBar(QStringLiteral("ナビゲーション"));
    ToolbarNavi1->setObjectName(QStringLiteral("ToolbarNavi1"));
    ToolbarNavi1->setMovable(false);
    ToolbarNavi1->setIconSize(QSize(16, 16));
    ToolbarNavi1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Each action gets an object name and a member slot; the three that depend on the selection
    // are kept for enableCommands.
    auto add = [this](const char *name, const QString &caption, const QIcon &icon, void (NaviWin::*slot)()) {
        QAction *action = ToolbarNavi1->addAction(icon, caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("NewBoard", QStringLiteral("新規B"), maskedIcon("naviboard", "navi_mask"), &NaviWin::GenBoard);
    add("NewCard", QStringLiteral("新規C"), maskedIcon("navicard", "navi_mask"), &NaviWin::GenCard);
    ToolbarNavi1->addSeparator();
    m_delete = add("DelFile", QStringLiteral("削除"), maskedIcon("navidel", "navidel_mask"), &NaviWin::DelFolder);
    m_duplicate = add("DupFile", QStringLiteral("複製"), maskedIcon("navidup", "navidup_mask"), &NaviWin::DupFolder);
    m_rename = add("RenameFile", QStringLiteral("名前変更"), maskedIcon("naviren", "navi_mask"), &NaviWin::RenFolder);
    ToolbarNavi1->addSeparator();
    QAction *redraw = ToolbarNavi1->addAction(refreshIcon(), QStringLiteral("更新"));
    redraw->setObjectName(QStringLiteral("ReDraw"));
    // Refreshing this way selects the documents folder afterwards, not the earlier selection.
    connect(redraw, &QAction::triggered, this, [this] { RefreshList(m_model.documentsFolder()); });
}

void NaviWin::buildList()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 3);
    column->setSpacing(3);

    FolderList = new QTreeView(content);
    FolderList->setObjectName(QStringLiteral("FolderList"));
    FolderList->setModel(&m_model);
    FolderList->setUniformRowHeights(true);
    // Renaming goes through the name dialog, never through editing in place.
    FolderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FolderList->setSelectionMode(QAbstractItemView::SingleSelection);
    FolderList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FolderList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A drag within the list ends in the model's moveRequested; a move is the default drop.
    FolderList->setDragDropMode(QAbstractItemView::DragDrop);
    FolderList->setDefaultDropAction(Qt::MoveAction);
    FolderList->setDropIndicatorShown(true);
    // A double click goes to SelFolder, which opens documents and toggles folders itself; the view
    // expanding too would toggle twice.
    FolderList->setExpandsOnDoubleClick(false);
    FolderList->header()->setStretchLastSection(false);
    QFont font = FolderList->font();
    font.setPixelSize(12);
    FolderList->setFont(font);
    column->addWidget(FolderList, 1);

    PopKind = new QComboBox(content);
    PopKind->setObjectName(QStringLiteral("PopKind"));
    PopKind->addItems({QStringLiteral("全書類"), QStringLiteral("ボード"), QStringLiteral("カード"),
                       QStringLiteral("全ファイル")});
    PopKind->setFont(font);
    PopKind->setFixedWidth(100);
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 20, 0);
    strip->addStretch(1);
    strip->addWidget(PopKind);
    column->addLayout(strip);
    setCentralWidget(content);

    // The model reads a folder's entries when the view expands it and drops them when it
    // collapses.
    connect(FolderList, &QTreeView::expanded, &m_model, &NaviFolderModel::expand);
    connect(FolderList, &QTreeView::collapsed, &m_model, &NaviFolderModel::collapse);
    connect(FolderList, &QTreeView::doubleClicked, this, &NaviWin::SelFolder);
    connect(FolderList, &QWidget::customContextMenuRequested, this, &NaviWin::showContextMenu);
    // A click makes the row current before it selects it: the commands follow
    // the selection, which is what they act on.
    connect(FolderList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &NaviWin::rowChosen);
    // Every resize keeps the stored widths text up to date.
    connect(FolderList->header(), &QHeaderView::sectionResized, this, &NaviWin::noteColumnWidths);
    connect(PopKind, &QComboBox::currentIndexChanged, this, &NaviWin::PopKind_Change);
}

void NaviWin::InitApp()
{
    setWindowTitle(QStringLiteral("ナビゲーション"));
    // Set up again, the window keeps its place and size: the stored frame is
    // the one of the last close, and the preferences do not change it.
    const bool again = m_setUp;
    // Only the first setup places the window and resets the pop-up to all documents.
    if (!again) {
        placeWindow();
        PopKind->setCurrentIndex(0);
    }
    const QString documents = documentsFolder();
    // Without a documents folder that exists, the window stays as it was, with nothing listed
    // anew.
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) {
        Ui::get().messageBox(QStringLiteral("Personal Folder Open Error."));
        return;
    }
    // Read before setFolders, which may rebuild the rows, so the selection can be found again by
    // path.
    const QString selected = selectedPath();
    const QString previous = m_model.documentsFolder();
    m_model.setFolders(documents, specialFolder(12), specialFolder(16));
    // The folder for new documents goes back to the documents folder only when that changed;
    // otherwise the last chosen folder stays.
    if (m_model.documentsFolder() != previous)
        pFIcrt = documents;
    if (!again)
        applyColumnWidths(gPrefS.value(8).isEmpty() ? QStringLiteral("1*,140,0,0") : gPrefS.value(8));
    // The root row must be expanded for its entries to be read; restoreExpanded then expands the
    // folders the model kept listed.
    FolderList->expand(m_model.rootRow());
    restoreExpanded();
    // The first setup selects the documents folder; later ones select the earlier path again when
    // it is still listed.
    const QModelIndex row = again ? m_model.indexOf(selected) : QModelIndex();
    FolderList->setCurrentIndex(row.isValid() ? row : m_model.rootRow());
    enableCommands();
    m_setUp = true;
}

void NaviWin::placeWindow()
{
    // A stored frame whose numbers lie outside any screen counts as none;
    // none is a top below 1, which lets the window be placed afresh.
    const qint32 storedLeft = gPref.value(41), storedTop = gPref.value(42);
    const qint32 storedWidth = gPref.value(43), storedHeight = gPref.value(44);
    // Example: a stored top of 0 fails the test, so the window starts at (0, 0) with its current
    // size before gFitAroundWin; left alone may be negative, for a screen to the left.
    const bool stored = within(storedLeft, -kMaxExtent, kMaxExtent) && within(storedTop, 1, kMaxExtent)
                        && within(storedWidth, 1, kMaxExtent) && within(storedHeight, 1, kMaxExtent);
    qint32 left = stored ? storedLeft : 0;
    qint32 top = stored ? storedTop : 0;
    qint32 width = stored ? storedWidth : this->width();
    qint32 height = stored ? storedHeight : this->height();
    // After fitting, the toolbar band is taken out of the frame: a top of 200 and height of 500
    // give content at 240, 460 high, never below the minimum size.
    gFitAroundWin(4, left, top, width, height);
    // The stored frame holds the toolbar's band above the content.
    setGeometry(left, top + kToolbarBand, qMax(width, kMinWidth), qMax(height - kToolbarBand, kMinHeight));
}

void NaviWin::applyColumnWidths(const QString &text)
{
    // Each entry is "n*" to stretch the column, a positive width in pixels, or 0, where a missing
    // or unreadable entry also counts as 0 and hides the column: "1*,140" hides columns 2 and 3.
    const QStringList widths = text.split(QLatin1Char(','));
    QHeaderView *header = FolderList->header();
    for (int column = 0; column < NaviFolderModel::ColumnCount; ++column) {
        const QString width = widths.value(column).trimmed();
        const bool rest = width.endsWith(QLatin1Char('*'));
        header->setSectionResizeMode(column, rest ? QHeaderView::Stretch : QHeaderView::Interactive);
        const int pixels = width.toInt();
        // A stretched column is never hidden.
        FolderList->setColumnHidden(column, !rest && pixels <= 0);
        if (!rest && pixels > 0)
            header->resizeSection(column, pixels);
    }
    // Stored at once, so the stored text matches what was applied.
    noteColumnWidths();
}

QString NaviWin::columnWidthsText() const
{
    QStringList widths;
    const QHeaderView *header = FolderList->header();
    for (int column = 0; column < NaviFolderModel::ColumnCount; ++column) {
        // The inverse of applyColumnWidths: a stretched column is written "1*", a hidden one 0,
        // the others by their width.
        if (header->sectionResizeMode(column) == QHeaderView::Stretch)
            widths << QStringLiteral("1*");
        else
            widths << QString::number(FolderList->isColumnHidden(column) ? 0 : header->sectionSize(column));
    }
    return widths.join(QLatin1Char(','));
}

void NaviWin::noteColumnWidths()
{
    // What the application stores at quit.
    FolderList->setProperty("columnWidths", columnWidthsText());
}

QModelIndex NaviWin::selectedRow() const
{
    const QModelIndexList rows = FolderList->selectionModel()->selectedRows();
    // Selection is single, so at most one row; none gives an invalid index, whose path is empty.
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

QString NaviWin::selectedPath() const
{
    return m_model.pathOf(selectedRow());
}

void NaviWin::restoreExpanded()
{
    for (const QModelIndex &folder : m_model.listedFolders())
        FolderList->expand(folder);
}

void NaviWin::reveal(const QString &path)
{
    // Each folder from the documents folder down to the item's own is opened.
    const QString documents = m_model.documentsFolder();
    QString folder = documents;
    // Example: documents "/D/" and path "/D/a/b/plan.qzb" give a, b and plan.qzb; "/D/a/" then
    // "/D/a/b/" are expanded, the last name being the item itself.
    const QStringList names = path.mid(documents.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A path outside the documents folder expands nothing.
    for (qsizetype i = 0; i + 1 < names.size() && path.startsWith(documents); ++i) {
        folder += names.at(i) + QLatin1Char('/');
        const QModelIndex row = m_model.indexOf(folder);
        // A folder that is not listed ends the walk, as nothing below it can be reached.
        if (!row.isValid())
            return;
        // Expanding makes the model read the folder, so the next name can be found.
        FolderList->expand(row);
    }
}

void NaviWin::selectPath(const QString &path)
{
    if (!m_model.indexOf(path).isValid())
        reveal(path);
    // Looked up again, as reveal may have listed it.
    const QModelIndex row = m_model.indexOf(path);
    if (row.isValid()) {
        FolderList->setCurrentIndex(row);
        FolderList->scrollTo(row);
    } else {
        // A path no longer listed leaves nothing selected, which disables the commands that need a
        // row.
        FolderList->selectionModel()->clear();
    }
    enableCommands();
}

void NaviWin::RefreshList(const QString &path)
{
    m_model.refresh();
    // The model lists again the folders listed before; the view must expand them again to show
    // them.
    restoreExpanded();
    selectPath(path);
}

void NaviWin::rowChosen()
{
    // Choosing a file leaves the folder for new documents as it is.
    const QModelIndex row = selectedRow();
    // Choosing a folder makes it the one where new documents go.
    if (m_model.isFolder(row))
        pFIcrt = m_model.pathOf(row);
    enableCommands();
}

void NaviWin::enableCommands()
{
    const QModelIndex row = selectedRow();
    // Delete and rename are for files only, duplicate for any row but the documents, backup and
    // unused folders; with the root row selected all three are off.
    const bool file = row.isValid() && !m_model.isFolder(row);
    const bool special = ops().isSpecialFolder(m_model.pathOf(row));
    m_delete->setEnabled(file);
    m_rename->setEnabled(file);
    m_duplicate->setEnabled(row.isValid() && !special);
}

NaviOps NaviWin::ops()
{
    NaviOps::Folders folders{m_model.documentsFolder(), specialFolder(12), specialFolder(16)};
    // Built anew for each command, so changes to the folders in the preferences are seen; the open
    // test is false when the shell gives none.
    return NaviOps(folders, [](const QString &path) { return s_shell.isOpen && s_shell.isOpen(path); }, this);
}

void NaviWin::PopKind_Change(int index)
{
    // Ignored until InitApp has set the folders.
    if (m_model.documentsFolder().isEmpty())
        return;
    // qBound turns an index of -1 into AllDocuments and keeps any other within the four entries.
    m_model.setFilter(NaviKindFilter::Entry(qBound(0, index, 3)));
    // setFilter leaves every folder collapsed, so the root row is expanded again to show its
    // entries.
    FolderList->expand(m_model.rootRow());
    enableCommands();
}

bool NaviWin::GenNameDlg(const QString &initial, QString &name, bool &useTemplate, QString &templatePath,
                         bool &openAfter, int mode)
{
    FileNewName dialog(this);
    // By mode: 0 new board, 1 new card, 3 rename a board, 4 rename a card; 2 has no mode name.
    static const QStringList modes = {QStringLiteral("NewBoard"), QStringLiteral("NewCard"), QString(),
                                      QStringLiteral("Rename"), QStringLiteral("Rename")};
    dialog.pMode = modes.value(mode);
    // Only the card modes 1 and 4 get "qzc"; every other mode gets "qzb".
    dialog.pExtn = mode == 1 || mode == 4 ? QStringLiteral("qzc") : QStringLiteral("qzb");
    if (mode < 3) {
        dialog.FileName->setText(initial);
    } else {
        // Renaming shows the name without its extension and ticks the extension box when it had
        // one, so "plan.qzb" shows "plan", ticked, and comes back as "plan.qzb".
        QString body;
        QString extension;
        gExtractBodyAndExtn(initial, body, extension);
        dialog.FileName->setText(body);
        dialog.CheckExtn->setChecked(!extension.isEmpty());
    }
    dialog.InitApp();
    dialog.exec();
    // On cancel name and templatePath are cleared; useTemplate and openAfter keep what the caller
    // passed.
    if (!dialog.pReturn) {
        name.clear();
        templatePath.clear();
        return false;
    }
    name = dialog.FileName->text();
    useTemplate = dialog.CheckTmpl->isChecked();
    // templatePath stays as passed when no template is chosen.
    if (useTemplate)
        templatePath = dialog.pPath;
    openAfter = dialog.CheckOpen->isChecked();
    if (dialog.CheckExtn->isChecked())
        name += QLatin1Char('.') + dialog.pExtn;
    return true;
}

void NaviWin::generate(NaviOps::DocKind kind)
{
    const bool board = kind == NaviOps::DocKind::Board;
    QString name;
    QString templatePath;
    bool useTemplate = false;
    bool openAfter = false;
    if (!GenNameDlg(QString(), name, useTemplate, templatePath, openAfter, board ? 0 : 1))
        return;
    // The document goes into pFIcrt, the folder last chosen in the list or the documents folder;
    // cards take no template.
    const auto made = ops().create(kind, pFIcrt, name, board ? templatePath : QString());
    if (!made)
        return;
    // The list is rebuilt with the new document selected before it is opened.
    RefreshList(*made);
    if (openAfter)
        openDocument(*made, board, 0);
}

void NaviWin::GenBoard()
{
    generate(NaviOps::DocKind::Board);
}

void NaviWin::GenCard()
{
    generate(NaviOps::DocKind::Card);
}

void NaviWin::openDocument(const QString &path, bool board, int initialPage)
{
    // The opener runs while LaunchDlg is shown; with no opener in the shell nothing opens.
    LaunchDlg::showWhile(this, [path, board, initialPage] {
        if (board && s_shell.openBoard)
            s_shell.openBoard(path);
        else if (!board && s_shell.openCard)
            s_shell.openCard(path, initialPage);
    });
}

void NaviWin::SelFolder(const QModelIndex &index)
{
    // A double click on any column acts on the row's first column, which holds the path.
    const QModelIndex row = index.siblingAtColumn(0);
    const QString path = m_model.pathOf(row);
    if (path.isEmpty())
        return;
    const QByteArray creator = BoardDB::kCreator;
    // Boards open; cards open with page -1; old "Card" files and any other file are refused with a
    // message; a folder is expanded or collapsed.
    if (gFileMatch(path, creator, "Brd3") || gFileMatch(path, creator, "Bord"))
        openDocument(path, true, 0);
    else if (gFileMatch(path, creator, "Crd3") || gFileMatch(path, creator, "Crd2"))
        openDocument(path, false, -1);
    else if (gFileMatch(path, creator, "Card"))
        gCautionDlg1(this, gDialog.value(42));
    else if (QFileInfo(path).isDir())
        FolderList->setExpanded(row, !FolderList->isExpanded(row));
    else
        gCautionDlg1(this, gDialog.value(43));
}

void NaviWin::DelFolder()
{
    const QString path = selectedPath();
    // After a delete the documents folder is selected, as the item's row is gone.
    if (!path.isEmpty() && ops().remove(path))
        RefreshList(m_model.documentsFolder());
}

void NaviWin::DupFolder()
{
    const QString path = selectedPath();
    // The original stays selected, not the new copy.
    if (!path.isEmpty() && ops().duplicate(path))
        RefreshList(path);
}

void NaviWin::RenFolder()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    NaviOps commands = ops();
    // Anything but a board or card is refused before the name dialog opens.
    const auto kind = commands.renameKind(path);
    if (!kind)
        return;
    QString name;
    QString templatePath;
    bool useTemplate = false;
    bool openAfter = false;
    if (!GenNameDlg(QFileInfo(path).fileName(), name, useTemplate, templatePath, openAfter,
                    *kind == NaviOps::DocKind::Board ? 3 : 4))
        return;
    const auto renamed = commands.rename(path, name);
    // A failed rename keeps the old path selected.
    RefreshList(renamed.value_or(path));
}

void NaviWin::GetCPpath()
{
    const QString path = selectedPath();
    // A folder is refused, and any path copied earlier stays.
    if (!path.isEmpty() && ops().canCopy(path))
        pCPpath = path;
}

void NaviWin::CopyFile()
{
    if (pCPpath.isEmpty())
        return;
    const QModelIndex row = selectedRow();
    const QString path = m_model.pathOf(row);
    QString folder = m_model.documentsFolder();
    // The paste goes into the selected folder, the folder of the selected file, or the documents
    // folder when nothing is selected.
    if (row.isValid())
        folder = m_model.isFolder(row) ? path : QFileInfo(path).absolutePath() + QLatin1Char('/');
    if (ops().paste(pCPpath, folder))
        RefreshList(path);
}

void NaviWin::moveRequested(const QString &source, const QString &folder)
{
    // When the item has left source, no row is found there and the selection is cleared.
    if (ops().move(source, folder))
        RefreshList(source);
}

QMenu *NaviWin::contextMenuFor(const QModelIndex &row)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("NaviContextMenu"));
    auto add = [this, menu](const QString &caption, void (NaviWin::*command)()) {
        connect(menu->addAction(caption), &QAction::triggered, this, command);
    };
    if (row.isValid()) {
        const QString path = m_model.pathOf(row);
        connect(menu->addAction(QStringLiteral("開く")), &QAction::triggered, this,
                [this, path] { SelFolder(m_model.indexOf(path)); });
        add(QStringLiteral("削除"), &NaviWin::DelFolder);
        add(QStringLiteral("名前変更"), &NaviWin::RenFolder);
        menu->addSeparator();
        add(QStringLiteral("コピー"), &NaviWin::GetCPpath);
        // Paste is offered only once something has been copied.
        if (!pCPpath.isEmpty())
            add(QStringLiteral("ペースト"), &NaviWin::CopyFile);
    }
    // New documents are offered on folder rows and on blank space.
    if (!row.isValid() || m_model.isFolder(row)) {
        if (row.isValid())
            menu->addSeparator();
        add(QStringLiteral("新規ボード"), &NaviWin::GenBoard);
        add(QStringLiteral("新規カード"), &NaviWin::GenCard);
    }
    if (!row.isValid() && !pCPpath.isEmpty()) {
        menu->addSeparator();
        add(QStringLiteral("ペースト"), &NaviWin::CopyFile);
    }
    const bool file = row.isValid() && !m_model.isFolder(row);
    // Matched by caption, so a change to the captions above must be made here too.
    for (QAction *action : menu->actions()) {
        // A folder is neither deleted nor renamed from here.
        if (!file && (action->text() == QLatin1String("削除") || action->text() == QLatin1String("名前変更")))
            action->setEnabled(false);
    }
    return menu;
}

void NaviWin::showContextMenu(const QPoint &position)
{
    // A right click selects the row under the pointer first, so the commands act on it; on blank
    // space the selection is cleared.
    const QModelIndex row = FolderList->indexAt(position).siblingAtColumn(0);
    if (row.isValid())
        FolderList->setCurrentIndex(row);
    else
        FolderList->selectionModel()->clear();
    enableCommands();
    QMenu *menu = contextMenuFor(row);
    // The menu is freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(FolderList->viewport()->mapToGlobal(position));
}

void NaviWin::Event_CancelClose()
{
    gNstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinNavi")))
        item->setChecked(false);
    // The band added back matches the one placeWindow takes off while the toolbar is shown:
    // content at top 240, 460 high is stored as 200 and 500.
    const int band = ToolbarNavi1->isVisible() ? kToolbarBand : 0;
    const QRect frame = geometry();
    gPref[41] = frame.left();
    gPref[42] = frame.top() - band;
    gPref[43] = frame.width();
    gPref[44] = frame.height() + band;
    // The same text applyColumnWidths reads at the next first setup.
    gPrefS[8] = columnWidthsText();
}

void NaviWin::closeEvent(QCloseEvent *event)
{
    Event_CancelClose();
    // The next opening builds a fresh window, even before this one is gone.
    g_window = nullptr;
    // The close is always accepted.
    event->accept();
}

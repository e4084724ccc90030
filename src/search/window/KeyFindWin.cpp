/*
 * Shows the keyword index as a two-level tree and opens card documents from it. SetListItem loads
 * the index into m_index and adds one top-level row per keyword in index order. ExpRow builds a
 * keyword's page rows on demand, and collapsing deletes them again. SelFolder opens the page that
 * a double-clicked row names. The single window is held in a guarded pointer, so it is made again
 * after each close. Only a window reached through listed() reports activation and closing to the
 * shell's Window-menu callbacks.
 */
#include "search/window/KeyFindWin.h"

#include "controls/ToolbarIcon.h"
#include "platform/FileMeta.h"
#include "platform/ToolWindowLayer.h"
#include "seams/Menu.h"
#include "seams/WindowShell.h"
#include "search/KeywordIndexFile.h"
#include "search/KeywordIndexRun.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Empty until setShell is called; every use checks a callback before calling it.
KeyFindWin::Shell s_shell;

// The window deletes itself on close, so this pointer then turns null and shared() builds a fresh
// window that reloads the index.
QPointer<KeyFindWin> g_window;

// Only Shown is visible; the hidden Path and Page columns hold data for page rows and stay empty
// on keyword and message rows.
enum Column { Shown = 0, PathColumn = 1, PageColumn = 2 };

constexpr int kWidth = 310;
constexpr int kHeight = 250;

QFont systemFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Built once on first use and shared by every page row.
const QIcon &cardIcon()
{
    static const QIcon icon(QPixmap::fromImage(ToolbarIcon::masked(QStringLiteral("navicard"),
                                                                   QStringLiteral("navi_mask"), 16)));
    return icon;
}

} // namespace

void KeyFindWin::setShell(Shell shell)
{
    s_shell = std::move(shell);
}

// The lambdas hold app by reference, so app must outlive any use of the returned shell.
KeyFindWin::Shell KeyFindWin::appShell(WindowShell &app)
{
    Shell shell;
    shell.checkDoc = [&app](qint32 n) { app.MenuCheckDoc(n); };
    shell.deleteDoc = [&app](qint32 n) { app.MenuDelDoc(n); };
    shell.openCard = [&app](const QString &path, qint32 page) { app.GenWinCard(path, true, page, -1, 0, 0); };
    return shell;
}

KeyFindWin *KeyFindWin::shared()
{
    if (!g_window)
        g_window = new KeyFindWin;
    return g_window;
}

KeyFindWin *KeyFindWin::current()
{
    return g_window;
}

// Only this entry point sets m_listed; showKeyword leaves a new window unlisted.
QWidget *KeyFindWin::listed(qint32 listNumber)
{
    KeyFindWin *window = shared();
    window->pNo = listNumber;
    window->m_listed = true;
    return window;
}

void KeyFindWin::showKeyword(const QString &keyword)
{
    KeyFindWin *window = shared();
    window->show();
    window->raise();
    window->activateWindow();
    window->ExpByName(keyword);
}

KeyFindWin::KeyFindWin()
    : QMainWindow(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("キーワード検索"));
    // The user works here: the navigator and the other tools never cover it.
    ToolWindowLayer::keepAboveToolsWhileActive(this);
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    // The window's own area below its menu bar is 310 by 250 at least.
    const int bar = Menu::instance().attachTo(this)->sizeHint().height();
    resize(kWidth, kHeight + bar);
    setMinimumSize(kWidth, kHeight + bar);
    auto *body = new QWidget(this);
    setCentralWidget(body);

    PushButton1 = new QPushButton(QStringLiteral("インデックス作成"), body);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setFont(systemFont(12));
    PushButton1->setAutoDefault(false);
    // The tree has three columns, but the header and the two data columns are hidden, so it looks
    // like a plain list.
    FolderList = new QTreeWidget(body);
    FolderList->setObjectName(QStringLiteral("FolderList"));
    FolderList->setFont(systemFont(10));
    FolderList->setColumnCount(3);
    FolderList->setHeaderHidden(true);
    FolderList->setColumnHidden(PathColumn, true);
    FolderList->setColumnHidden(PageColumn, true);
    FolderList->setSelectionMode(QAbstractItemView::SingleSelection);
    FolderList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FolderList->setDragEnabled(false);
    FolderList->setExpandsOnDoubleClick(false);
    FolderList->header()->setStretchLastSection(false);
    FolderList->header()->setSectionResizeMode(Shown, QHeaderView::Stretch);
    StaticText1 = new QLabel(QStringLiteral("インデックス最終作成日：なし"), body);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(systemFont(10));
    setTabOrder(PushButton1, FolderList);

    connect(PushButton1, &QPushButton::clicked, this, &KeyFindWin::PushButton1_Action);
    connect(FolderList, &QTreeWidget::itemExpanded, this, &KeyFindWin::ExpRow);
    // Closing a keyword row removes its page rows; opening it again rebuilds them.
    connect(FolderList, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *row) {
        qDeleteAll(row->takeChildren());
    });
    connect(FolderList, &QTreeWidget::itemDoubleClicked, this, &KeyFindWin::SelFolder);
    SetListItem();
}

void KeyFindWin::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QWidget *body = centralWidget();
    const int w = body->width();
    const int h = body->height();
    // The button keeps to the right edge, the list to all four, the date to the bottom.
    PushButton1->setGeometry(w - (kWidth - 168), 4, 122, 20);
    FolderList->setGeometry(-1, 30, w + 2, h - 48);
    StaticText1->setGeometry(5, h - 16, w - 30, 16);
}

void KeyFindWin::SetListItem()
{
    FolderList->clear();
    m_index = KeywordIndexFile::load(KeywordIndexFile::path());
    // A failed load leaves only the two message rows, and the date label keeps whatever text it
    // had.
    pIdx = m_index.has_value();
    if (!pIdx) {
        addMessageRows();
        return;
    }
    showFileDate();
    QFont bold = FolderList->font();
    bold.setBold(true);
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_index->keywords.size());
    for (const QString &keyword : std::as_const(m_index->keywords)) {
        auto *row = new QTreeWidgetItem(QStringList{keyword});
        row->setFont(Shown, bold);
        // The indicator shows even though no children exist yet, so the user can expand the row
        // and trigger ExpRow.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        rows << row;
    }
    FolderList->addTopLevelItems(rows);
}

void KeyFindWin::addMessageRows()
{
    for (const QString &text : {QStringLiteral("インデックスファイルがありません。"), QStringLiteral("作成して下さい。")}) {
        auto *row = new QTreeWidgetItem(QStringList{text});
        // Without an indicator these rows can't be expanded, and their empty path column makes
        // SelFolder ignore them.
        row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        FolderList->addTopLevelItem(row);
    }
}

void KeyFindWin::showFileDate()
{
    const QDateTime made = FileMeta::modified(KeywordIndexFile::path());
    StaticText1->setText(QStringLiteral("インデックス最終作成日：")
                         + QLocale(QLocale::Japanese).toString(made.date(), QLocale::ShortFormat));
}

void KeyFindWin::ExpRow(QTreeWidgetItem *row)
{
    // Only keyword rows are expanded. pagesOf is given the row's top-level position, which matches
    // the keyword's index position because SetListItem adds the rows in index order.
    if (!m_index || !row || row->parent())
        return;
    qDeleteAll(row->takeChildren());
    const QList<KeywordIndexTables::Page> pages = m_index->pagesOf(FolderList->indexOfTopLevelItem(row));
    for (const KeywordIndexTables::Page &page : pages) {
        const QString name = page.path.section(Globals::gSp, -1);
        auto *child = new QTreeWidgetItem(
            QStringList{name + QStringLiteral(" : Page") + QString::number(page.page + 1), page.path,
                        QString::number(page.page)});
        child->setIcon(Shown, cardIcon());
        row->addChild(child);
    }
}

void KeyFindWin::SelFolder()
{
    const QTreeWidgetItem *row = FolderList->currentItem();
    // Keyword and message rows have an empty path column, so only page rows go on.
    if (!row || !row->isSelected() || row->text(PathColumn).isEmpty())
        return;
    const QString path = row->text(PathColumn);
    // A missing card file is reported by its file name, and nothing is opened.
    if (!QFileInfo(path).isFile()) {
        Globals::gCautionDlg1(this, QStringLiteral("カード書類「%1」が見つかりません。移動または削除されたようです。"
                                                   "インデックスを作成し直して下さい。")
                                        .arg(QFileInfo(path).fileName()));
        return;
    }
    if (s_shell.openCard)
        s_shell.openCard(path, row->text(PageColumn).toInt());
}

void KeyFindWin::ExpByName(const QString &name)
{
    if (!m_index)
        return;
    // Keyword rows are the list's top-level rows in index order, so open
    // rows above never move the one looked for.
    QTreeWidgetItem *row = FolderList->topLevelItem(int(m_index->find(name)));
    if (!row)
        return;
    FolderList->setCurrentItem(row);
    row->setExpanded(true);
}

void KeyFindWin::PushButton1_Action()
{
    const KeywordIndexBuilder::Outcome outcome = KeywordIndexRun::run(this);
    // For any other outcome the list is left as it is.
    if (outcome == KeywordIndexBuilder::Outcome::Written || outcome == KeywordIndexBuilder::Outcome::WriteFailed)
        SetListItem();
}

void KeyFindWin::Event_Activate()
{
    // An unlisted window has no Window-menu entry to check and doesn't change gWinNo.
    if (!m_listed)
        return;
    if (s_shell.checkDoc)
        s_shell.checkDoc(pNo);
    Globals::gWinNo = pNo;
}

void KeyFindWin::Event_CancelClose()
{
    if (m_listed && s_shell.deleteDoc)
        s_shell.deleteDoc(pNo);
    // Cleared so that a second close doesn't remove the entry again.
    m_listed = false;
}

void KeyFindWin::Event_EnableMenuItems()
{
    Menu::instance().item(QStringLiteral("FileClose"))->setEnabled(true);
}

bool KeyFindWin::handleMenuAction(const QString &item)
{
    // Other items return false and stay unhandled here.
    if (item != QLatin1String("FileClose"))
        return false;
    close();
    return true;
}

void KeyFindWin::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange fires on both gaining and losing focus; isActiveWindow limits this to
    // gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void KeyFindWin::closeEvent(QCloseEvent *event)
{
    // The event is never ignored, so the window always closes.
    Event_CancelClose();
    QMainWindow::closeEvent(event);
}

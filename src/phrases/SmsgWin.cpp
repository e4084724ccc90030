#include "phrases/SmsgWin.h"

#include "app/Menu.h"
#include "phrases/PhraseFile.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QToolBar>
#include <QTreeView>

using namespace Globals;

namespace {

QPointer<SmsgWin> g_window;

// The stored frame takes in the band of the toolbar.
constexpr int kToolbarBand = 40;
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;

QAction *historyAction(QToolBar *bar, const char *name, const QString &caption, QKeySequence::StandardKey key)
{
    QAction *action = bar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setEnabled(false);
    return action;
}

} // namespace

SmsgWin *SmsgWin::shared()
{
    if (!g_window) {
        g_window = new SmsgWin;
        // Placing may ask for this window's own frame through shared().
        g_window->InitApp();
    }
    return g_window;
}

SmsgWin *SmsgWin::current()
{
    return g_window;
}

void SmsgWin::AddToShown(const QString &text)
{
    if (gSstat && g_window)
        g_window->AddSmsg(g_window->ListCount(), text, QString(), false);
}

SmsgWin::SmsgWin()
    : QMainWindow(nullptr, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SmsgWin"));
    setWindowTitle(QStringLiteral("短文リスト"));
    resize(300, 340);

    ToolbarSmsg1 = addToolBar(QStringLiteral("短文リスト"));
    ToolbarSmsg1->setObjectName(QStringLiteral("ToolbarSmsg1"));
    ToolbarSmsg1->setMovable(false);
    ToolbarSmsg1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QUndoStack &history = m_list.undoStack();
    QAction *undo = historyAction(ToolbarSmsg1, "SmsgUndo", QStringLiteral("取り消す"), QKeySequence::Undo);
    QAction *redo = historyAction(ToolbarSmsg1, "SmsgRedo", QStringLiteral("やり直す"), QKeySequence::Redo);
    connect(undo, &QAction::triggered, &history, &QUndoStack::undo);
    connect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    connect(&history, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);

    Listbox1 = new QTreeView(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setModel(&m_list);
    Listbox1->setRootIsDecorated(false);
    Listbox1->setUniformRowHeights(true);
    Listbox1->setAlternatingRowColors(true);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->header()->setStretchLastSection(false);
    Listbox1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Listbox1->header()->resizeSection(1, 80);
    setCentralWidget(Listbox1);

    connect(&m_list, &PhraseList::saveFailed, this, &SmsgWin::tellSaveFailed);
}

void SmsgWin::InitApp()
{
    placeWindow();
    QString name = gPrefS.value(21);
    if (!PhraseFile::isListName(name)) {
        name = PhraseFile::defaultName();
        gPrefS[21] = name;
    }
    m_list.open(PhraseFile::pathOf(name));
}

void SmsgWin::placeWindow()
{
    const bool stored = gPref.value(70) >= 1;
    qint32 left = gPref.value(69), top = gPref.value(70);
    qint32 width = stored ? gPref.value(71) : this->width();
    qint32 height = stored ? gPref.value(72) : this->height();
    gFitAroundWin(5, left, top, width, height);
    if (stored) {
        top += kToolbarBand;
        height -= kToolbarBand;
    }
    if (gPref.value(73) == 1 && gNstat && gToolWindowFrame) {
        const QRect navigator = gToolWindowFrame(4);
        if (navigator.isValid()) {
            left = navigator.left();
            width = navigator.width();
            top = navigator.top() + navigator.height() + 25;
        }
    }
    setGeometry(left, top, qMax(width, kMinWidth), qMax(height, kMinHeight));
}

void SmsgWin::AddSmsg(qint32 index, const QString &phrase, const QString &tag, bool noUndo)
{
    m_list.AddSmsg(index, phrase, tag, noUndo);
    if (index >= 0 && index < ListCount())
        Listbox1->scrollTo(m_list.index(index, 0));
}

void SmsgWin::tellSaveFailed(const QString &path)
{
    Ui::get().messageBox(QStringLiteral("短文リスト「%1」を保存できませんでした。"
                                        "ディスクの空きと書き込みの権限を確かめて下さい。")
                             .arg(QFileInfo(path).fileName()));
}

void SmsgWin::CloseApp()
{
    gSstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinSmsg")))
        item->setChecked(false);
    const int band = ToolbarSmsg1->isVisible() ? kToolbarBand : 0;
    const QRect frame = geometry();
    gPref[69] = frame.left();
    gPref[70] = frame.top() - band;
    gPref[71] = frame.width();
    gPref[72] = frame.height() + band;
}

void SmsgWin::closeEvent(QCloseEvent *event)
{
    CloseApp();
    // The next opening builds a fresh window, even before this one is gone.
    g_window = nullptr;
    event->accept();
}

/*
 * The phrase list window, one at most, held in g_window: shared() builds it on demand, and InitApp
 * places it, builds the toolbar, fills the lists pop-up and opens the current list's file through
 * the PhraseList model. Row changes from the toolbar, the dialogs and other windows all pass
 * through AddSmsg and RemoveRow to the model, which writes each change and keeps one undo step,
 * while the undo stack's state drives the undo and redo buttons. Before the pop-up switches lists,
 * SaveList writes any rows the file does not hold yet; when that fails the pop-up goes back to
 * pPupIdx and the rows stay. The list's name lives in gPrefS[21] and the frame in gPref[69] to
 * gPref[72], read by placeWindow and written back by CloseApp.
 */
#include "phrases/SmsgWin.h"

#include "controls/TextAreaJP2Undo.h"
#include "controls/ToolbarIcon.h"
#include "phrases/EditSmsg.h"
#include "phrases/PhraseFile.h"
#include "platform/Ui.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"
#include "windows/ToolTarget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Globals;

namespace {

// A QPointer, so it reads null once the window is deleted; closeEvent also clears it before that.
QPointer<SmsgWin> g_window;

// The stored frame takes in the band of the toolbar.
constexpr int kToolbarBand = 40;
// placeWindow never makes the window smaller than 200 x 150, whatever the preferences hold.
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;
// The toolbar pictures: the 28 x 28 area at (2, 2) of a 32 x 32 picture,
// shown at 16 x 16.
constexpr int kPictureSide = 32;
constexpr int kIconSide = 16;

// Row 0 shows this caption for the default list, whose file name is PhraseFile::defaultName();
// SetNameChanged maps row 0 back to that name.
const QString kDefaultRow = QStringLiteral("デフォルト");
// SelectPopup finds this row by its position, the last one, not by its text.
const QString kNewRow = QStringLiteral("新規…");

} // namespace

SmsgWin *SmsgWin::shared()
{
    if (!g_window) {
        // Set before InitApp runs, so that a nested shared() call returns this window instead of
        // building a second one.
        g_window = new SmsgWin;
        // Placing may ask for this window's own frame through shared().
        g_window->InitApp();
    }
    return g_window;
}

SmsgWin *SmsgWin::current()
{
    // Unlike shared(), never builds a window.
    return g_window;
}

void SmsgWin::AddToShown(const QString &text)
{
    // gSstat is cleared by CloseApp, so nothing is added once the window has been closed.
    if (gSstat && g_window)
        g_window->AddSmsg(g_window->ListCount(), text, QString(), false);
}

SmsgWin::SmsgWin()
    : QMainWindow(nullptr, Qt::Tool)
{
    // Closing deletes the window; the next shared() then builds and places a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SmsgWin"));
    setWindowTitle(QStringLiteral("短文リスト"));
    // The size used by placeWindow when no frame is stored.
    resize(320, 400);

    ToolbarSmsg1 = addToolBar(QStringLiteral("短文リスト"));
    ToolbarSmsg1->setObjectName(QStringLiteral("ToolbarSmsg1"));
    ToolbarSmsg1->setMovable(false);
    ToolbarSmsg1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolbarSmsg1->setIconSize(QSize(kIconSide, kIconSide));
    // Small captions keep all six buttons within the window's width.
    QFont captions = ToolbarSmsg1->font();
    captions.setPixelSize(10);
    ToolbarSmsg1->setFont(captions);

    Listbox1 = new QTreeView;
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setModel(&m_list);
    Listbox1->setRootIsDecorated(false);
    Listbox1->setUniformRowHeights(true);
    Listbox1->setAlternatingRowColors(true);
    // Rows change only through the dialogs, so every change passes through PhraseList and is
    // written to the file.
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont rows = Listbox1->font();
    rows.setPixelSize(12);
    Listbox1->setFont(rows);
    // Every row is underlined with a thin dotted line.
    Listbox1->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px dotted #a0a0a0; }"
                                           "QTreeView::item:selected { background: palette(highlight);"
                                           " color: palette(highlighted-text); }"));
    // The phrase column takes whatever width the fixed 96-pixel tag column leaves.
    Listbox1->header()->setStretchLastSection(false);
    Listbox1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Listbox1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    Listbox1->header()->resizeSection(1, 96);
    // The pop-up must exist before the layout below adds it.
    makePopup();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 3);
    column->setSpacing(3);
    column->addWidget(Listbox1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(PopupMenu1);
    row->addSpacing(20);
    column->addLayout(row);
    setCentralWidget(content);

    // SendSmsg reads the selection, which the double click has already set to the clicked row.
    connect(Listbox1, &QTreeView::doubleClicked, this, &SmsgWin::SendSmsg);
    connect(Listbox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SmsgWin::EnableToolButtonSelect);
    // A reset or a removal can take the selected row away, so the edit and delete buttons are
    // checked again then as well.
    connect(&m_list, &QAbstractItemModel::modelReset, this, &SmsgWin::EnableToolButtonSelect);
    connect(&m_list, &QAbstractItemModel::rowsRemoved, this, &SmsgWin::EnableToolButtonSelect);
    connect(&m_list, &PhraseList::saveFailed, this, &SmsgWin::tellSaveFailed);
}

void SmsgWin::makePopup()
{
    PopupMenu1 = new QComboBox;
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QFont font = PopupMenu1->font();
    font.setPixelSize(12);
    PopupMenu1->setFont(font);
    PopupMenu1->setMinimumWidth(120);
    PopupMenu1->setFocusPolicy(Qt::NoFocus);
    // activated fires only on a choice by the user, so the setCurrentIndex calls in InitPopup and
    // stayOnList do not re-enter SelectPopup.
    connect(PopupMenu1, &QComboBox::activated, this, &SmsgWin::SelectPopup);
}

void SmsgWin::InitApp()
{
    placeWindow();
    // The toolbar must exist before LoadList resets the model, because the reset reaches
    // EnableToolButtonSelect, which uses ToolItem3 and ToolItem4.
    InitToolBar();
    EnableToolButtonSelect();
    pSetName = gPrefS.value(21);
    // A stored name that cannot name a list falls back to the default list, and the name actually
    // used is written back.
    if (!PhraseFile::isListName(pSetName))
        pSetName = PhraseFile::defaultName();
    gPrefS[21] = pSetName;
    InitPopup();
    LoadList(pSetName);
}

void SmsgWin::placeWindow()
{
    // A stored top of 0 or less counts as no stored frame, and the window keeps its current size.
    const bool stored = gPref.value(70) >= 1;
    qint32 left = gPref.value(69), top = gPref.value(70);
    qint32 width = stored ? gPref.value(71) : this->width();
    qint32 height = stored ? gPref.value(72) : this->height();
    gFitAroundWin(5, left, top, width, height);
    // The stored frame includes the toolbar band, which CloseApp adds: a stored top of 60 and
    // height of 440 give a frame at top 100 with height 400.
    if (stored) {
        top += kToolbarBand;
        height -= kToolbarBand;
    }
    // When enabled, the window is set under the frame from gToolWindowFrame(4) with the same left
    // and width, 25 pixels below it; an invalid frame leaves the placing from the preferences.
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

// ------------------------------------------------------------------ toolbar

QAction *SmsgWin::toolItem(const char *name, const QString &caption, const QString &picture, const QString &mask)
{
    QAction *item = ToolbarSmsg1->addAction(caption);
    item->setObjectName(QLatin1String(name));
    const QImage icon = ToolbarIcon::masked(picture, mask, kPictureSide);
    // Without a picture, the button shows only its caption.
    if (!icon.isNull())
        item->setIcon(QPixmap::fromImage(icon.copy(2, 2, kPictureSide - 4, kPictureSide - 4)
                                             .scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation)));
    return item;
}

void SmsgWin::InitToolBar()
{
    const QString newPicture = QStringLiteral("note_new"), newMask = QStringLiteral("note_delete_mask");
    ToolItem1 = toolItem("ToolItem1", QStringLiteral("追加"), newPicture, newMask);
    ToolItem2 = toolItem("ToolItem2", QStringLiteral("クリップボードから追加"), newPicture, newMask);
    ToolItem3 = toolItem("ToolItem3", QStringLiteral("編集"), QStringLiteral("note_edit"), QStringLiteral("note_edit_mask"));
    ToolItem4 = toolItem("ToolItem4", QStringLiteral("削除"), QStringLiteral("note_delete"), newMask);
    ToolbarSmsg1->addSeparator()->setObjectName(QStringLiteral("ToolItem7"));
    ToolItem5 = toolItem("ToolItem5", QStringLiteral("復元"), QStringLiteral("back"), QStringLiteral("back_mask"));
    ToolItem6 = toolItem("ToolItem6", QStringLiteral("復帰"), QStringLiteral("forward"), QStringLiteral("forward_mask"));
    // The standard undo and redo keys trigger these same actions, so they do nothing while the
    // buttons are disabled.
    ToolItem5->setShortcut(QKeySequence::Undo);
    ToolItem6->setShortcut(QKeySequence::Redo);
    connect(ToolItem1, &QAction::triggered, this, &SmsgWin::ShowAddDlg);
    connect(ToolItem2, &QAction::triggered, this, &SmsgWin::AddSmsgFromCB);
    connect(ToolItem3, &QAction::triggered, this, &SmsgWin::ShowEditDlg);
    // With no selection, -1 is passed and PhraseList::RemoveRow's range check ignores it.
    connect(ToolItem4, &QAction::triggered, this, [this] { RemoveRow(selectedRow(), false); });
    QUndoStack &history = m_list.undoStack();
    connect(ToolItem5, &QAction::triggered, &history, &QUndoStack::undo);
    connect(ToolItem6, &QAction::triggered, &history, &QUndoStack::redo);
    connect(&history, &QUndoStack::canUndoChanged, ToolItem5, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, ToolItem6, &QAction::setEnabled);
    // Everything except the two add buttons starts disabled: nothing is selected yet and the undo
    // history is empty.
    for (QAction *item : {ToolItem3, ToolItem4, ToolItem5, ToolItem6})
        item->setEnabled(false);
}

void SmsgWin::EnableToolButtonSelect()
{
    const bool selected = selectedRow() >= 0;
    ToolItem3->setEnabled(selected);
    ToolItem4->setEnabled(selected);
}

qint32 SmsgWin::selectedRow() const
{
    // SingleSelection allows at most one selected row.
    const QModelIndexList rows = Listbox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : qint32(rows.first().row());
}

// ------------------------------------------------------------------ rows

void SmsgWin::AddSmsg(qint32 index, const QString &phrase, const QString &tag, bool noUndo)
{
    m_list.AddSmsg(index, phrase, tag, noUndo);
    // Checked after the change: with 3 rows, AddSmsg(3) appends, giving 4 rows, and 3 < 4 scrolls
    // to the new row; an index the model ignored, such as 5, fails the check.
    if (index >= 0 && index < ListCount())
        Listbox1->scrollTo(m_list.index(index, 0));
}

void SmsgWin::RemoveRow(qint32 index, bool noUndo)
{
    m_list.RemoveRow(index, noUndo);
}

void SmsgWin::ShowAddDlg()
{
    EditSmsg dialog(this);
    dialog.exec();
    // A confirmed dialog appends the row as an undoable step.
    if (dialog.pReturn)
        AddSmsg(ListCount(), dialog.TextField1->text(), dialog.TextField2->text(), false);
}

void SmsgWin::ShowEditDlg()
{
    const qint32 row = selectedRow();
    if (row < 0)
        return;
    EditSmsg dialog(this);
    dialog.TextField1->setText(m_list.rows().at(row).phrase);
    dialog.TextField2->setText(m_list.rows().at(row).tag);
    dialog.exec();
    // The row is read again: the list may have changed meanwhile.
    const qint32 now = selectedRow();
    if (dialog.pReturn && now >= 0)
        AddSmsg(now, dialog.TextField1->text(), dialog.TextField2->text(), false);
}

void SmsgWin::AddSmsgFromCB()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) {
        gCautionDlg1(this, QStringLiteral("クリップボードにテキストが含まれていないため、登録されません。"));
        return;
    }
    // A clipboard with several lines adds only its first line, because PhraseList::firstLine cuts
    // the rest.
    AddSmsg(ListCount(), text, QString(), false);
}

void SmsgWin::SendSmsg()
{
    const qint32 row = selectedRow();
    if (row < 0)
        return;
    const QString phrase = m_list.rows().at(row).phrase;
    const ToolTarget target = ToolTarget::front();
    // A find field of the front target, when present, takes the phrase; otherwise it goes into the
    // target's text area.
    if (target.findField)
        target.findField->insert(phrase);
    else
        target.change([&phrase](TextAreaJP2Undo &area) { area.insertPlainText(phrase); });
}

// ------------------------------------------------------------------ lists

void SmsgWin::InitPopup()
{
    // With the files SmsgDefault.txt and Work.txt, the rows are デフォルト, Work, a separator and 新規…;
    // the search below then visits only row 1, as the separator and 新規… are the last two rows.
    PopupMenu1->clear();
    PopupMenu1->addItem(kDefaultRow);
    for (const QString &name : PhraseFile::listNames()) {
        if (!PhraseFile::sameName(name, PhraseFile::defaultName()))
            PopupMenu1->addItem(name);
    }
    PopupMenu1->insertSeparator(PopupMenu1->count());
    PopupMenu1->addItem(kNewRow);
    PopupMenu1->setCurrentIndex(0);
    for (int row = 1; row < PopupMenu1->count() - 2; ++row) {
        if (PhraseFile::sameName(PopupMenu1->itemText(row), pSetName)) {
            PopupMenu1->setCurrentIndex(row);
            pPupIdx = row;
        }
    }
}

void SmsgWin::SelectPopup()
{
    const int row = PopupMenu1->currentIndex();
    // The last row is 新規…, which asks for the name of a new list.
    if (row == PopupMenu1->count() - 1) {
        EditSmsg dialog(this);
        dialog.useForListName();
        dialog.exec();
        if (dialog.pReturn)
            SelectPopup2(dialog.TextField1->text());
        else
            PopupMenu1->setCurrentIndex(pPupIdx);
    } else if (SaveList()) {
        SetNameChanged(PopupMenu1->itemText(row));
        LoadList(pSetName);
    } else {
        stayOnList();
    }
    // Recorded after every branch: the old row after a failed write or a cancelled name, and the
    // inserted row after a new list.
    pPupIdx = PopupMenu1->currentIndex();
}

void SmsgWin::stayOnList()
{
    // The rows that could not be written are still only here.
    PopupMenu1->setCurrentIndex(pPupIdx);
}

void SmsgWin::SelectPopup2(const QString &name)
{
    // The rows shown would be carried into the new list, so they must first be kept in their own
    // file.
    if (!SaveList()) {
        stayOnList();
        return;
    }
    // SetNameChanged reads the current index, which at this point is the 新規… row and not 0, so the
    // given name is used.
    SetNameChanged(name);
    // The new name goes just before the separator: of 4 rows, it takes row 2, and the separator
    // and 新規… move to rows 3 and 4.
    const int row = PopupMenu1->count() - 2;
    PopupMenu1->insertItem(row, name);
    PopupMenu1->setCurrentIndex(row);
    // The new list starts with the rows shown.
    m_list.moveTo(PhraseFile::pathOf(pSetName));
}

void SmsgWin::SetNameChanged(const QString &name)
{
    // Row 0 shows デフォルト, which is not the file name, so it maps to defaultName().
    pSetName = PopupMenu1->currentIndex() == 0 ? PhraseFile::defaultName() : name;
    gPrefS[21] = pSetName;
}

void SmsgWin::LoadList(const QString &name)
{
    pSetName = PhraseFile::isListName(name) ? name : PhraseFile::defaultName();
    gPrefS[21] = pSetName;
    m_list.open(PhraseFile::pathOf(pSetName));
}

bool SmsgWin::SaveList()
{
    // An empty default list reports success without writing, so switching away from it never
    // creates a file.
    if (PhraseFile::sameName(pSetName, PhraseFile::defaultName()) && ListCount() == 0)
        return true;
    return m_list.writePending();
}

void SmsgWin::tellSaveFailed(const QString &path)
{
    // The message names the list without its folder or extension: ".../Work.txt" gives "Work".
    Ui::get().messageBox(QStringLiteral("短文リスト「%1」を保存できませんでした。"
                                        "ディスクの空きと書き込みの権限を確かめて下さい。")
                             .arg(QFileInfo(path).completeBaseName()));
}

void SmsgWin::CloseApp()
{
    // The result is not needed here: a failed write has already been reported through saveFailed.
    SaveList();
    gSstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinSmsg")))
        item->setChecked(false);
    // The band is counted only when the toolbar shows, so that placeWindow's subtraction gives
    // back this frame.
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

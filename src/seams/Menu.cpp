/*
 * Builds the one shared menu bar and routes it. build() creates every menu and item once, storing
 * each item in m_items and m_itemsByName, and records which items enable themselves. Before a menu
 * shows (aboutToShow) or a Ctrl shortcut is matched (the event filter on the application),
 * updateItems() resets every item and lets the clients re-enable theirs, with plain text widgets
 * handled in between. A chosen action is either a Window-menu document entry, reported by index
 * through docEntryChosen, or is handed to dispatch() under its object name.
 */
#include "seams/Menu.h"

#include "seams/MenuClient.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Caption of a document entry that does not yet name a document.
const QString kNone = QStringLiteral("＜なし＞");
// Object name shared by every document entry; onTriggered tells entries apart by their place in
// m_docEntries, not by this name.
const QString kDocEntry = QStringLiteral("WinDoc");

// The edit items that plain text widgets serve by themselves.
bool isStandardEditItem(const QString &item)
{
    static const QStringList items = {QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
                                      QStringLiteral("EditPaste"), QStringLiteral("EditClear"),
                                      QStringLiteral("EditSelectAll")};
    return items.contains(item);
}

// What the focused text widget allows at this moment, read just before the five edit items are
// set.
struct TextState {
    bool editable = false;
    bool selection = false;
    bool hasText = false;
};

// Returns nullopt for any widget that is none of the three text widget kinds, including a null
// focus widget, since qobject_cast of null is null.
std::optional<TextState> textState(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return TextState{!line->isReadOnly(), line->hasSelectedText(), !line->text().isEmpty()};
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return TextState{!edit->isReadOnly(), edit->textCursor().hasSelection(), !edit->document()->isEmpty()};
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return TextState{!plain->isReadOnly(), plain->textCursor().hasSelection(), !plain->document()->isEmpty()};
    return std::nullopt;
}

// For a focused text widget this sets all five items outright, on or off, overriding what the
// application and front window set; only the focused client, which runs after it, can change them
// again. Example: a read-only line edit with a selection gets Copy on, Cut, Paste and Clear off,
// and Select All on if it holds text.
void enableStandardEdit(const Menu &menu, QWidget *widget)
{
    const std::optional<TextState> state = textState(widget);
    if (!state)
        return;
    menu.item(QStringLiteral("EditCut"))->setEnabled(state->editable && state->selection);
    menu.item(QStringLiteral("EditCopy"))->setEnabled(state->selection);
    menu.item(QStringLiteral("EditPaste"))->setEnabled(state->editable);
    menu.item(QStringLiteral("EditClear"))->setEnabled(state->editable && state->selection);
    menu.item(QStringLiteral("EditSelectAll"))->setEnabled(state->hasText);
}

// Serves QTextEdit and QPlainTextEdit, which offer the same calls. The caller has already limited
// item to the five standard names, so anything else here is EditSelectAll. textCursor() returns a
// copy, but removing its selection still edits the widget's document.
template <typename Edit> bool runOnTextEdit(Edit *edit, const QString &item)
{
    if (item == QLatin1String("EditCut"))
        edit->cut();
    else if (item == QLatin1String("EditCopy"))
        edit->copy();
    else if (item == QLatin1String("EditPaste"))
        edit->paste();
    else if (item == QLatin1String("EditClear"))
        edit->textCursor().removeSelectedText();
    else
        edit->selectAll();
    // Always true, because the item was checked before this is reached.
    return true;
}

// False when the item is not one of the five or the widget is not a text widget, so dispatch goes
// on to the front window.
bool runStandardEdit(QWidget *widget, const QString &item)
{
    if (!isStandardEditItem(item))
        return false;
    // QLineEdit has no text cursor object, so its own calls are used; del() removes the selection,
    // or the character after the cursor when nothing is selected.
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        if (item == QLatin1String("EditCut"))
            line->cut();
        else if (item == QLatin1String("EditCopy"))
            line->copy();
        else if (item == QLatin1String("EditPaste"))
            line->paste();
        else if (item == QLatin1String("EditClear"))
            line->del();
        else
            line->selectAll();
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return runOnTextEdit(edit, item);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return runOnTextEdit(plain, item);
    return false;
}

// Only a top-level active window whose class also derives from MenuClient counts; otherwise null
// and the window step is skipped.
MenuClient *frontWindowClient()
{
    return dynamic_cast<MenuClient *>(QApplication::activeWindow());
}

// Only the focus widget itself is asked, not its parents.
MenuClient *focusClient()
{
    return dynamic_cast<MenuClient *>(QApplication::focusWidget());
}

} // namespace

Menu &Menu::instance()
{
    static Menu *bar = new Menu; // lives until the program ends
    return *bar;
}

// The filter is installed on the application object, so the application must exist before the
// first call to instance().
Menu::Menu()
{
    build();
    qApp->installEventFilter(this);
}

Menu::~Menu() = default;

// Menus have no Qt parent; m_menus owns them. Each one refreshes every item just before it shows.
QMenu *Menu::addMenu(const QString &name, const QString &caption)
{
    m_menus.push_back(std::make_unique<QMenu>(caption));
    QMenu *menu = m_menus.back().get();
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, &Menu::updateItems);
    // Example: choosing FileNewBoard fires triggered on FileNew and again on File; only FileNew is
    // the action's parent, so the item is dispatched once. Document entries have the Win menu as
    // parent and pass in its handler.
    connect(menu, &QMenu::triggered, this, [this, menu](QAction *action) {
        // A submenu's items reach their own menu's signal too.
        if (action->parent() == menu)
            onTriggered(action);
    });
    return menu;
}

// The menu is the action's parent and deletes it. NoRole keeps Qt from moving the item elsewhere
// by its caption. An auto-enabled item is switched back on at every reset; any other starts
// disabled and stays so until a client enables it.
QAction *Menu::addItem(QMenu *menu, const QString &name, const QString &caption, const QString &shortcut,
                       bool autoEnabled)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setMenuRole(QAction::NoRole);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    menu->addAction(action);
    m_items << action;
    // A repeated name would replace the earlier action in the hash while both stay in m_items.
    m_itemsByName.insert(name, action);
    if (autoEnabled)
        m_autoEnabled << action;
    else
        action->setEnabled(false);
    return action;
}

void Menu::addSeparator(QMenu *menu, const QString &name)
{
    // Separators are kept out of m_items, so updateItems never touches them.
    menu->addSeparator()->setObjectName(name);
}

void Menu::build()
{
    // Command becomes Ctrl and Option becomes Alt.
    QMenu *file = addMenu(QStringLiteral("File"), QStringLiteral("ファイル"));
    // FileNew is both a menu and an item: its menu action is registered by hand and starts
    // disabled, so a client must enable it as well as its two items. It is reachable through
    // menu() but is not a bar menu.
    QMenu *fileNew = addMenu(QStringLiteral("FileNew"), QStringLiteral("新規"));
    fileNew->menuAction()->setObjectName(QStringLiteral("FileNew"));
    file->addMenu(fileNew);
    m_items << fileNew->menuAction();
    m_itemsByName.insert(QStringLiteral("FileNew"), fileNew->menuAction());
    fileNew->menuAction()->setEnabled(false);
    addItem(fileNew, QStringLiteral("FileNewBoard"), QStringLiteral("ボード"), QStringLiteral("Ctrl+N"), false);
    addItem(fileNew, QStringLiteral("FileNewCard"), QStringLiteral("カード"), QStringLiteral("Ctrl+Shift+N"), false);
    addItem(file, QStringLiteral("FileOpen"), QStringLiteral("開く…"), QStringLiteral("Ctrl+O"), false);
    addItem(file, QStringLiteral("FileClose"), QStringLiteral("閉じる"), QStringLiteral("Ctrl+W"), false);
    addItem(file, QStringLiteral("FileSave"), QStringLiteral("保存"), QStringLiteral("Ctrl+S"), false);
    addItem(file, QStringLiteral("FileSaveAs"), QStringLiteral("別名で保存…"), QStringLiteral("Ctrl+Shift+S"), false);
    addSeparator(file, QStringLiteral("UntitledMenu8"));
    addItem(file, QStringLiteral("FilePageSetup"), QStringLiteral("ページ設定…"), QStringLiteral("Ctrl+Shift+P"), false);
    addItem(file, QStringLiteral("FilePrint"), QStringLiteral("プリント…"), QStringLiteral("Ctrl+P"), false);
    addItem(file, QStringLiteral("FilePrintImg"), QStringLiteral("イメージ印刷…"), QString(), false);
    addSeparator(file, QStringLiteral("UntitledMenu7"));
    // Auto-enabled, so quitting works even when no client serves the menu.
    addItem(file, QStringLiteral("FileQuit"), QStringLiteral("終了"), QStringLiteral("Ctrl+Q"), true);

    QMenu *edit = addMenu(QStringLiteral("Edit"), QStringLiteral("編集"));
    addItem(edit, QStringLiteral("EditUndo"), QStringLiteral("取り消す"), QStringLiteral("Ctrl+Z"), false);
    addItem(edit, QStringLiteral("EditRedo"), QStringLiteral("やり直す"), QStringLiteral("Ctrl+Shift+Z"), false);
    addSeparator(edit, QStringLiteral("UntitledMenu5"));
    addItem(edit, QStringLiteral("EditCut"), QStringLiteral("カット"), QStringLiteral("Ctrl+X"), false);
    addItem(edit, QStringLiteral("EditCopy"), QStringLiteral("コピー"), QStringLiteral("Ctrl+C"), false);
    addItem(edit, QStringLiteral("EditPaste"), QStringLiteral("ペースト"), QStringLiteral("Ctrl+V"), false);
    addItem(edit, QStringLiteral("EditPasteFitStyle"), QStringLiteral("ペーストしてスタイルを合わせる"),
            QStringLiteral("Ctrl+Shift+Alt+V"), false);
    addItem(edit, QStringLiteral("EditClear"), QStringLiteral("削除"), QString(), false);
    addItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("すべてを選択"), QStringLiteral("Ctrl+A"), false);
    addSeparator(edit, QStringLiteral("EditSep1"));
    addItem(edit, QStringLiteral("EditPref"), QStringLiteral("環境設定…"), QString(), false);

    QMenu *op = addMenu(QStringLiteral("Op"), QStringLiteral("操作"));
    addItem(op, QStringLiteral("OpFind"), QStringLiteral("検索…"), QStringLiteral("Ctrl+F"), false);
    addItem(op, QStringLiteral("OpFindKey"), QStringLiteral("キーワード検索…"), QStringLiteral("Ctrl+Shift+F"), false);
    addSeparator(op, QStringLiteral("UntitledMenu3"));
    addItem(op, QStringLiteral("OpWizard"), QStringLiteral("記録ウィザード…"), QString(), false);
    addItem(op, QStringLiteral("OpRepaireboard"), QStringLiteral("ボードを修復"), QString(), true);
    addSeparator(op, QStringLiteral("UntitledSeparator3"));
    addItem(op, QStringLiteral("OpAddmsg"), QStringLiteral("短文リストに追加"), QString(), false);

    QMenu *disp = addMenu(QStringLiteral("Disp"), QStringLiteral("情報"));
    addItem(disp, QStringLiteral("DispReminder"), QStringLiteral("リマインダ"), QStringLiteral("Ctrl+R"), false);
    addItem(disp, QStringLiteral("DispPInfo"), QStringLiteral("個人情報"), QStringLiteral("Ctrl+I"), false);
    addItem(disp, QStringLiteral("DispWords"), QStringLiteral("今日の一言"), QStringLiteral("Ctrl+H"), false);

    QMenu *win = addMenu(QStringLiteral("Win"), QStringLiteral("ウィンドウ"));
    addItem(win, QStringLiteral("WinCollapse"), QStringLiteral("しまう"), QStringLiteral("Ctrl+M"), true);
    addItem(win, QStringLiteral("WinZoom"), QStringLiteral("拡大／縮小"), QString(), true);
    addSeparator(win, QStringLiteral("UntitledMenu2"));
    addItem(win, QStringLiteral("WinBringAllFront"), QStringLiteral("すべてを手前に移動"), QString(), true);
    addSeparator(win, QStringLiteral("UntitledSeparator"));
    // The five tool-window items are checkable; caption and shortcut come from the table by name,
    // and a name missing from it would give an empty caption and no shortcut.
    for (const char *name : {"WinNavi", "WinToday", "WinAnime", "WinStyle", "WinSmsg"}) {
        static const QHash<QString, QPair<QString, QString>> captions = {
            {QStringLiteral("WinNavi"), {QStringLiteral("ナビゲーション"), QStringLiteral("Ctrl+L")}},
            {QStringLiteral("WinToday"), {QStringLiteral("暦情報"), QStringLiteral("Ctrl+T")}},
            {QStringLiteral("WinAnime"), {QStringLiteral("説明キャラクタ"), QStringLiteral("Ctrl+E")}},
            {QStringLiteral("WinStyle"), {QStringLiteral("テキストスタイル"), QString()}},
            {QStringLiteral("WinSmsg"), {QStringLiteral("短文リスト"), QString()}},
        };
        const auto caption = captions.value(QLatin1String(name));
        addItem(win, QLatin1String(name), caption.first, caption.second, false)->setCheckable(true);
    }
    addItem(win, QStringLiteral("WinCbase"), QStringLiteral("カード情報を表示"), QStringLiteral("Ctrl+K"), false);
    addSeparator(win, QStringLiteral("UntitledSeparator0"));
    // Entry 0 goes right after this separator; later entries are inserted before the about item,
    // so the list stays in one block.
    m_docEntries << makeDocEntry();
    win->addAction(m_docEntries.first());
    // No application menu on this platform: the about item stays where the
    // bar puts it, at the end of the Window menu.
    addItem(win, QStringLiteral("AppleAbout"), QStringLiteral("Quorvane II について"), QString(), false);
    addSeparator(win, QStringLiteral("UntitledSeparator1"));

    QMenu *help = addMenu(QStringLiteral("Help"), QStringLiteral("Help"));
    addItem(help, QStringLiteral("AppleHome"), QStringLiteral("ホームページに接続…"), QString(), false);
    addItem(help, QStringLiteral("HelpOpenBrowser"), QStringLiteral("ブラウザでヘルプを開く"), QString(), false);
    addSeparator(help, QStringLiteral("UntitledSeparator2"));
    addItem(help, QStringLiteral("HelpReadme"), QStringLiteral("お読み下さい"), QString(), true);

    // The order in which every bar shows the menus.
    m_barMenus = {file, edit, op, disp, win, help};
}

// Parented to the Win menu, so that menu must already exist. Entries start disabled and
// updateItems disables them again each time, so a client must enable the ones in use.
QAction *Menu::makeDocEntry()
{
    auto *entry = new QAction(kNone, menu(QStringLiteral("Win")));
    entry->setObjectName(kDocEntry);
    entry->setCheckable(true);
    entry->setEnabled(false);
    entry->setMenuRole(QAction::NoRole);
    return entry;
}

// Null for an unknown name; enableStandardEdit dereferences the result, so the names it uses must
// be built ones.
QAction *Menu::item(const QString &name) const
{
    return m_itemsByName.value(name);
}

QMenu *Menu::menu(const QString &name) const
{
    // Linear search over every owned menu, submenus included.
    for (const auto &menu : m_menus) {
        if (menu->objectName() == name)
            return menu.get();
    }
    return nullptr;
}

QList<QMenu *> Menu::menus() const
{
    return m_barMenus;
}

// One new bar per window, owned by the window; the same QMenu objects appear in every bar, and a
// bar does not take ownership of them.
QMenuBar *Menu::attachTo(QMainWindow *window)
{
    auto *bar = new QMenuBar(window);
    for (QMenu *menu : m_barMenus)
        bar->addMenu(menu);
    window->setMenuBar(bar);
    return bar;
}

void Menu::setApplication(MenuClient *application)
{
    m_application = application;
}

// Order matters: later steps win. Example for EditUndo: off at the reset, then the application,
// the front window and the focused client may each switch it on or off; the text-widget step
// leaves it alone.
void Menu::updateItems()
{
    for (QAction *action : m_items)
        action->setEnabled(m_autoEnabled.contains(action));
    for (QAction *entry : m_docEntries)
        entry->setEnabled(false);
    if (m_application)
        m_application->Event_EnableMenuItems();
    if (MenuClient *window = frontWindowClient())
        window->Event_EnableMenuItems();
    // A text control's own items come on top of what every text widget offers.
    enableStandardEdit(*this, QApplication::focusWidget());
    if (MenuClient *control = focusClient())
        control->Event_EnableMenuItems();
}

// The focused client first, then a focused text widget's own command, then the front window, then
// the application. Example: EditCopy with focus in a plain line edit that is no client copies at
// once and the window never sees it. Returns false when nobody handled the item.
bool Menu::dispatch(const QString &item)
{
    QWidget *focus = QApplication::focusWidget();
    // A focused control that leaves an item unhandled lets the text widget's
    // own command run, as for a text widget that is no menu client.
    if (MenuClient *control = focusClient(); control && control->handleMenuAction(item))
        return true;
    if (runStandardEdit(focus, item))
        return true;
    if (MenuClient *window = frontWindowClient()) {
        if (window->handleMenuAction(item))
            return true;
    }
    return m_application && m_application->handleMenuAction(item);
}

void Menu::onTriggered(QAction *action)
{
    // Entries are matched by pointer, and the index found is the entry's list number.
    const int entry = m_docEntries.indexOf(action);
    if (entry >= 0)
        emit docEntryChosen(entry);
    else
        dispatch(action->objectName());
}

int Menu::docEntryCount() const
{
    return int(m_docEntries.size());
}

QAction *Menu::docEntry(int index) const
{
    // Null for an index outside the list.
    return index >= 0 && index < m_docEntries.size() ? m_docEntries.at(index) : nullptr;
}

QAction *Menu::appendDocEntry()
{
    QAction *entry = makeDocEntry();
    // Inserts before the about item; were that item missing, insertAction would append at the
    // menu's end.
    menu(QStringLiteral("Win"))->insertAction(item(QStringLiteral("AppleAbout")), entry);
    m_docEntries << entry;
    return entry;
}

void Menu::removeDocEntriesAfterFirst()
{
    // Deleting an action also removes it from the Win menu; entries go from the last down to index
    // 1.
    while (m_docEntries.size() > 1)
        delete m_docEntries.takeLast();
}

// Comparing watched with the focus object limits the refresh to the event as delivered to the
// focused object. The base result is returned, so the event is never consumed here.
bool Menu::eventFilter(QObject *watched, QEvent *event)
{
    // A shortcut only runs when its item is enabled: bring the items up to
    // date before the shortcut map looks at the key. Every shortcut holds
    // Command (Ctrl), so plain typing is left alone.
    if (event->type() == QEvent::ShortcutOverride && watched == QApplication::focusObject()
        && static_cast<QKeyEvent *>(event)->modifiers().testFlag(Qt::ControlModifier))
        updateItems();
    return QObject::eventFilter(watched, event);
}

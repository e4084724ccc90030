#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class MenuClient;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

// The one menu bar of the whole run. Every item is a QAction named by its item
// name ("FileQuit") and owned here; each top-level window shows a QMenuBar made
// of the same menus, so an item's state (enabled, checked, visible, caption)
// is one state for the whole program.
//
// Before a menu opens and before a shortcut runs, updateItems() runs the
// enabling chain; a chosen item runs the dispatch chain (see MenuClient).
class Menu : public QObject
{
    Q_OBJECT

public:
    // The shared bar, made on first use.
    static Menu &instance();

    ~Menu() override;

    QAction *item(const QString &name) const;
    // "File", "Edit", "Op", "Disp", "Win", "Help" and the submenu "FileNew".
    QMenu *menu(const QString &name) const;
    // The menus of the bar, in order.
    QList<QMenu *> menus() const;

    // Gives window a menu bar showing the shared menus.
    QMenuBar *attachTo(QMainWindow *window);

    // The application's place in the chains (not owned).
    void setApplication(MenuClient *application);

    // The enabling chain: every item not enabling itself is disabled, then the
    // application, the front window and the focused control enable theirs.
    void updateItems();
    // The dispatch chain: the focused control, the front window, then the
    // application; true when one of them handled the item.
    bool dispatch(const QString &item);

    // The Window menu's document entries ("WinDoc"), indexed by list number.
    // Entry 0 is built with the bar and is never removed.
    int docEntryCount() const;
    QAction *docEntry(int index) const;
    // A new entry after the last one, captioned "＜なし＞".
    QAction *appendDocEntry();
    // Removes every entry but entry 0.
    void removeDocEntriesAfterFirst();

signals:
    // A document entry was chosen (its index is its list number).
    void docEntryChosen(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Menu();
    void build();
    QMenu *addMenu(const QString &name, const QString &caption);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QString &shortcut,
                     bool autoEnabled);
    void addSeparator(QMenu *menu, const QString &name);
    QAction *makeDocEntry();
    void onTriggered(QAction *action);

    std::vector<std::unique_ptr<QMenu>> m_menus; // owns every menu and so every item
    QList<QMenu *> m_barMenus;
    QList<QAction *> m_autoEnabled;
    QList<QAction *> m_items; // every item that is not a separator
    QHash<QString, QAction *> m_itemsByName;
    QList<QAction *> m_docEntries;
    MenuClient *m_application = nullptr;
};

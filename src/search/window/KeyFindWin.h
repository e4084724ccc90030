#pragma once

#include "seams/MenuClient.h"
#include "search/KeywordIndexTables.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class WindowShell;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The keyword window "キーワード検索": the keyword index as a tree, one bold
// row per keyword and, when a keyword row is opened, one row per card page
// that carries it; a double click on a page row opens the card document at
// that page. "インデックス作成" rebuilds the index and shows the new one.
//
// One window for the program, made on first use. The find-by-keyword
// command lists it in the Window menu; shown from a card window's keyword
// row it is not listed, and then its activation and closing leave the list
// as it is.
class KeyFindWin : public QMainWindow, public MenuClient
{
    Q_OBJECT

public:
    // What the window asks of the application.
    struct Shell {
        std::function<void(qint32 listNumber)> checkDoc;  // its Window-menu entry is checked
        std::function<void(qint32 listNumber)> deleteDoc; // its Window-menu entry goes
        std::function<void(const QString &path, qint32 page)> openCard;
    };
    static void setShell(Shell shell);
    // The shell of the running program: the application's document list and
    // its document opening.
    static Shell appShell(WindowShell &app);

    // The open window, or a new one showing the index file.
    static KeyFindWin *shared();
    // The open window, or nullptr.
    static KeyFindWin *current();
    // The window as the find-by-keyword command shows it: listed under the
    // Window menu's list number listNumber.
    static QWidget *listed(qint32 listNumber);
    // Shows the window (made when none is open) and opens keyword's row.
    static void showKeyword(const QString &keyword);

    QPushButton *PushButton1 = nullptr;
    QTreeWidget *FolderList = nullptr;
    QLabel *StaticText1 = nullptr;

    qint32 pNo = 0;
    bool pIdx = false;

    // Empties the list and fills it from the index file.
    void SetListItem();
    // Adds the page rows under a keyword row.
    void ExpRow(QTreeWidgetItem *row);
    // Opens the card document of the selected page row.
    void SelFolder();
    // Selects and opens the keyword row whose text equals name.
    void ExpByName(const QString &name);
    // Rebuilds the index; the list then shows the new file.
    void PushButton1_Action();

    void Event_Activate();
    // The window never refuses to close; a listed one leaves the list.
    void Event_CancelClose();
    void Event_EnableMenuItems() override;
    bool handleMenuAction(const QString &item) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    KeyFindWin();
    void addMessageRows();
    void showFileDate();

    std::optional<KeywordIndexTables> m_index;
    bool m_listed = false; // entered in the Window menu's document list
};

#pragma once

#include "navigator/NaviFolderModel.h"
#include "navigator/NaviOps.h"

#include <QMainWindow>

#include <functional>

class WindowShell;
class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QToolBar;
class QTreeView;

// The navigator: a tool window that shows the documents folder as a tree of
// folders, boards and card documents, from which the user opens, creates,
// renames, duplicates, copies and pastes, deletes and (by drag) moves them.
// One window at most; the application shows and closes it from the Window
// menu.
class NaviWin : public QMainWindow
{
    Q_OBJECT

public:
    // What the window asks of the application.
    struct Shell {
        std::function<bool(const QString &path)> isOpen; // a window shows the document
        std::function<void(const QString &path)> openBoard;
        std::function<void(const QString &path, int initialPage)> openCard;
    };
    static void setShell(Shell shell);
    // The shell of the running program: its document windows.
    static Shell appShell(WindowShell &app);

    // The open window, or a new one (set up) when none is open.
    static NaviWin *shared();
    // The open window, or nullptr.
    static NaviWin *current();
    // After a document was saved under a new name: the shown navigator lists
    // its folders again, keeping the expanded folders and the selection.
    static void RefreshShown();
    // After the program wrote the document at path: the shown navigator
    // shows the new modification dates of its row and its folder's row.
    static void noteSaved(const QString &path);

    // Sets the window up: frame, kind filter, columns and the list. Run again
    // after the preferences were saved, it lists the (possibly new) documents
    // folder and leaves what the user arranged as it is: the frame, the kind
    // filter, the column widths, the open folders and the selected row.
    Q_INVOKABLE void InitApp();
    // Lists the documents folder again, keeping the expanded folders, and
    // selects the row of path (none when no row has it).
    void RefreshList(const QString &path);

    // The commands of the toolbar and the context menu. Delete, duplicate,
    // rename and copy act on the selected row; new documents go into the
    // current folder pFIcrt; paste goes into the selected row's folder.
    void GenBoard();
    void GenCard();
    void DelFolder();
    void DupFolder();
    void RenFolder();
    void GetCPpath();
    void CopyFile();
    // Opens the document of a row, or opens or closes a folder row.
    void SelFolder(const QModelIndex &row);
    // The context menu for a row (an invalid row: the space below the rows).
    QMenu *contextMenuFor(const QModelIndex &row);

    // Asks for a name in the name dialog; mode 0 new board, 1 new card,
    // 3 rename a board, 4 rename a card. False when the user cancelled.
    bool GenNameDlg(const QString &initial, QString &name, bool &useTemplate, QString &templatePath,
                    bool &openAfter, int mode);

    // Hover help for a window position: the kind pop-up's text, or none.
    void GenPopExpl(int x, int y);

    NaviFolderModel &model() { return m_model; }
    QModelIndex selectedRow() const;
    QString selectedPath() const;

    QToolBar *ToolbarNavi1 = nullptr;
    QTreeView *FolderList = nullptr;
    QComboBox *PopKind = nullptr;
    QTimer *Timer1 = nullptr; // the hover timer
    QString pFIcrt;  // where new documents go
    QString pCPpath; // the file copied for pasting

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NaviWin();
    void buildToolbar();
    void buildList();
    void placeWindow();
    void applyColumnWidths(const QString &text);
    QString columnWidthsText() const;
    void noteColumnWidths();
    void restoreExpanded();
    // Opens the folder rows down to path's row.
    void reveal(const QString &path);
    // Selects the row of path, opening its folders first; none when it is gone.
    void selectPath(const QString &path);
    void rowChosen();
    void enableCommands();
    void showContextMenu(const QPoint &position);
    void PopKind_Change(int index);
    void moveRequested(const QString &source, const QString &folder);
    void generate(NaviOps::DocKind kind);
    void openDocument(const QString &path, bool board, int initialPage);
    NaviOps ops();
    // Stores the frame and column widths into the preferences; the window is
    // no longer shown.
    void Event_CancelClose();

    NaviFolderModel m_model;
    QPoint m_pointer; // the last mouse position over the window (pXc, pYc)
    QAction *m_delete = nullptr;
    QAction *m_duplicate = nullptr;
    QAction *m_rename = nullptr;
    bool m_setUp = false; // InitApp has listed the documents folder
};

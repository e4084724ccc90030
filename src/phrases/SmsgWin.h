#pragma once

#include "phrases/PhraseList.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QTreeView;
class QToolBar;

// The phrase list window: the rows of the current phrase list (string
// preference 21), the pop-up that switches lists and starts new ones, and
// the toolbar that adds, edits, deletes, undoes and redoes rows. A double
// click inserts a row's phrase into the document window activated last.
// One window at most; the application shows and closes it from the Window
// menu.
class SmsgWin : public QMainWindow
{
    Q_OBJECT

public:
    // The open window, or a new one when none is open.
    static SmsgWin *shared();
    // The open window, or nullptr.
    static SmsgWin *current();
    // What a document window adds: text as a new last row with an empty tag,
    // undoable, when the window is shown.
    static void AddToShown(const QString &text);

    QToolBar *ToolbarSmsg1 = nullptr;
    QTreeView *Listbox1 = nullptr;
    QComboBox *PopupMenu1 = nullptr;
    QAction *ToolItem1 = nullptr; // add
    QAction *ToolItem2 = nullptr; // add from the clipboard
    QAction *ToolItem3 = nullptr; // edit
    QAction *ToolItem4 = nullptr; // delete
    QAction *ToolItem5 = nullptr; // undo
    QAction *ToolItem6 = nullptr; // redo

    // The current list's name: "SmsgDefault" for the default list.
    QString pSetName;
    // The pop-up row of the current list, chosen again when a new list is
    // not named after all.
    qint32 pPupIdx = 0;

    PhraseList &list() { return m_list; }
    // The row count, the index at which AddSmsg appends.
    qint32 ListCount() const { return m_list.ListCount(); }
    // The selected row, -1 for none.
    qint32 selectedRow() const;
    // See PhraseList::AddSmsg; the changed row is scrolled into view.
    void AddSmsg(qint32 index, const QString &phrase, const QString &tag, bool noUndo);
    void RemoveRow(qint32 index, bool noUndo);
    void ShowAddDlg();
    void ShowEditDlg();
    void AddSmsgFromCB();
    void EnableToolButtonSelect();
    // Inserts the selected row's phrase into the document window activated
    // last, at its selection.
    void SendSmsg();

    // The lists pop-up: the default list, the lists in the folder, "新規…".
    void InitPopup();
    // A row chosen in the pop-up: another list (the current one written
    // first), or a new list. While the current list cannot be written, it
    // stays the current one.
    void SelectPopup();
    void SelectPopup2(const QString &name);
    void SetNameChanged(const QString &name);
    // Makes the list of that name current and reads it; a list without a
    // file is empty.
    void LoadList(const QString &name);
    // Writes the current list unless its file holds it already; an empty
    // default list is not written. False when the write failed (and was told).
    bool SaveList();

    // The close handler: the list is written, the window is no longer shown,
    // and its frame goes into the preferences.
    void CloseApp();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    SmsgWin();
    // Places the window from the preferences and reads the current list.
    void InitApp();
    void placeWindow();
    void InitToolBar();
    QAction *toolItem(const char *name, const QString &caption, const QString &picture, const QString &mask);
    void makePopup();
    void tellSaveFailed(const QString &path);
    // Chooses the current list's row again in the pop-up.
    void stayOnList();

    PhraseList m_list;
};

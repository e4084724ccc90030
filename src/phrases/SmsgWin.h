#pragma once

#include "phrases/PhraseList.h"

#include <QMainWindow>

class QTreeView;
class QToolBar;

// The phrase list window: the rows of the current phrase list (string
// preference 21), with undo and redo of the phrases added to it. One window
// at most; the application shows and closes it from the Window menu.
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

    PhraseList &list() { return m_list; }
    // The row count, the index at which AddSmsg appends.
    qint32 ListCount() const { return m_list.ListCount(); }
    // See PhraseList::AddSmsg; the changed row is scrolled into view.
    void AddSmsg(qint32 index, const QString &phrase, const QString &tag, bool noUndo);

    // The close handler: the window is no longer shown, and its frame goes
    // into the preferences.
    void CloseApp();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    SmsgWin();
    // Places the window from the preferences and reads the current list.
    void InitApp();
    void placeWindow();
    void tellSaveFailed(const QString &path);

    PhraseList m_list;
};

#pragma once

#include "controls/TextAreaJP2.h"
#include "controls/UndoHistory.h"
#include "seams/MenuClient.h"

#include <QStringList>

#include <optional>

class UndoBoardOwner;
class UndoCardOwner;
class UndoRecordOwner;

// The text area with multi-level undo of the day record and card body
// editors. Every undo entry holds the whole content of the area (plain text,
// or the style string of its styled text) with the caret; the history and its
// rules live in UndoHistory, the area takes and restores the snapshots.
//
// Whether snapshots are styled, which font fills in runs that name none and
// which hidden scratch area takes the snapshots come from the owner window
// stored into Brdwin, RcdWin or CrdWin (the area never sets them itself).
//
// While the area has the focus it serves the Edit menu's undo, redo, cut and
// paste items. Snapshot texts keep the program's CR line ends; the widget's
// paragraphs are converted at this boundary only.
class TextAreaJP2Undo : public TextAreaJP2, public MenuClient
{
    Q_OBJECT

public:
    explicit TextAreaJP2Undo(QWidget *parent = nullptr);

    UndoBoardOwner *Brdwin = nullptr; // the board window (also on the record window's field)
    UndoCardOwner *CrdWin = nullptr;  // the card window
    UndoRecordOwner *RcdWin = nullptr; // the record edit window

    // Records an undo point after the owner changed the text by program.
    void Undo();
    // Starts a new history whose only entry is the present content; owners
    // call it after putting new content into the area.
    void UndoInit();

    const UndoHistory &history() const { return m_history; }

    // The Edit menu items whose shortcuts the area hands to the menu: a
    // window without the menu bar takes these items on to keep them working.
    static const QStringList &menuServedItems();

    // The Edit menu, while the area has the focus.
    void Event_EnableMenuItems() override;
    bool handleMenuAction(const QString &item) override;
    // False: the standard cut runs after it.
    virtual bool EditCut_Action();
    // True when the area pasted plain text itself; false to let the standard
    // paste (with styles) run.
    virtual bool EditPaste_Action();
    virtual bool EditRedo_Action();
    virtual bool EditUndo_Action();

signals:
    void EnableMenuItems();
    // A key that counts as typing went down (not the commit key, not shortcuts).
    void KeyDown(const QString &key);
    void KeyUp(const QString &key);
    // After the area's own undo handling of a change of its content.
    void TextChange();

protected:
    void Event_KeyDownSub(QKeyEvent *event) override;
    void Event_KeyUpSub(QKeyEvent *event) override;
    virtual void Event_TextChange();

    bool event(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    void UndoAppend();
    void UndoClear();
    void UndoSet();

private:
    // How the owner wants snapshots taken.
    struct OwnerCase {
        QTextEdit *scratch;
        bool styled;
        QString defaultFont;
    };
    std::optional<OwnerCase> ownerCase() const;
    bool pastesPlain() const;
    bool isServedShortcut(const QKeyEvent &event) const;
    void keyDown(qint32 heldKeyCode, bool roman, const QString &key);
    void restore(qint32 entry);

    UndoHistory m_history;
};

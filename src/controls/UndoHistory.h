#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The multi-level undo history of a text area with undo, kept apart from the
// widget so that its rules hold without a window.
//
// The history keeps no differences: every entry holds the whole content of the
// area at one moment (its plain text or its style string) with the caret. An
// entry that was opened and not yet filled is a placeholder (empty content,
// caret -1); undo and redo pass over placeholders. Entries after the redo limit
// are dead: redo never reaches them, and they are overwritten one at a time as
// the current entry moves over them.
//
// Two flags decide when a key press opens an entry and when a text change fills
// it: armed (the next text change records into the current entry) and composing
// (an entry was opened for input-method typing that is not yet committed).
class UndoHistory
{
public:
    static constexpr qint32 kPlaceholderCaret = -1;

    // What a text change does to the history.
    enum class Recording {
        NewEntry,     // a new entry records the present content
        CurrentEntry, // the present content goes into the current entry
        Nothing,      // the change becomes part of the next recorded snapshot
    };

    // A new history holds one snapshot: the empty text with caret 0.
    UndoHistory();

    const QList<QByteArray> &pUndoString() const { return m_strings; }
    const QList<qint32> &pUndoCaret() const { return m_carets; }
    qint32 pUndoIndex() const { return m_index; }
    qint32 pUndoLimit() const { return m_limit; }
    bool pUndoEnable() const { return m_enable; }
    bool pUndoEnableJ() const { return m_enableJ; }

    int count() const { return int(m_strings.size()); }
    bool isSnapshot(qint32 entry) const;

    // There is an entry to step back to / forward to (what the Edit menu offers).
    bool canUndo() const { return m_index >= 1; }
    bool canRedo() const { return m_index < m_limit; }

    // Opens a new entry after the current one: the current index moves on by
    // one and a placeholder is appended after all entries, wherever the index
    // stands (after an undo the next existing entry becomes current and keeps
    // its content until it is set).
    void append();
    // Records a snapshot into the current entry (appended when the index lies
    // past the last entry); without a snapshot (an area with no owner) nothing
    // is stored. Either way the flags are cleared and the current entry
    // becomes the redo limit.
    void set(const std::optional<QByteArray> &content, qint32 caret);
    // Empties the history and puts the current index on 0, ready for the first
    // snapshot of a new history.
    void clear();
    // Arms the history: the next text change records into the current entry.
    void arm() { m_enable = true; }

    // A key goes down. heldKeyCode is the held-key code (the one ordinary key's
    // virtual code plus 512 Command, 1024 Control, 2048 Option, 4096 Shift, or
    // -1); roman is true for the Roman keyboard script and false while the
    // input method serves the keyboard. Returns true when the key counts as
    // typing (the owner hears of it), false for the commit key and shortcuts.
    bool keyDown(qint32 heldKeyCode, bool roman, const QString &key);
    // The input method commits its text: arms the history for the text change
    // that inserts it and ends the composing entry.
    void commit();

    // What a text change records, by whether text is selected when it happens.
    Recording recordingFor(bool hasSelection) const;

    // Undo and redo: move the current index over placeholders to the next
    // snapshot and return the entry to restore, or nothing to restore.
    std::optional<qint32> stepBack();
    std::optional<qint32> stepForward();

private:
    QList<QByteArray> m_strings;
    QList<qint32> m_carets;
    qint32 m_index = 0;
    qint32 m_limit = 0;
    bool m_enable = false;
    bool m_enableJ = false;
};

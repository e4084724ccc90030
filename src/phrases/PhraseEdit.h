#pragma once

#include "phrases/Phrase.h"

#include <QUndoCommand>

#include <optional>

class PhraseList;

// One undoable change of a phrase list: a row appended at the end, the
// phrase and tag of a row replaced, or a row removed. Undo and redo leave
// rows that are no longer there alone.
class PhraseEdit : public QUndoCommand
{
public:
    // The change that puts phrase at row (row is the row count to append,
    // or the index of a row to replace), or that removes row when phrase is
    // none.
    PhraseEdit(PhraseList &list, qint32 row, const std::optional<Phrase> &phrase);

    void redo() override;
    void undo() override;

private:
    // Puts a row state in place: to (none removes the row) over from.
    void apply(const std::optional<Phrase> &from, const std::optional<Phrase> &to);

    PhraseList &m_list;
    qint32 m_row;
    // The row before and after the change; none where there is no row.
    std::optional<Phrase> m_before;
    std::optional<Phrase> m_after;
};

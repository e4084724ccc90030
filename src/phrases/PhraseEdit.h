#pragma once

#include "phrases/Phrase.h"

#include <QUndoCommand>

#include <optional>

class PhraseList;

// One undoable change of a phrase list: a row appended at the end, or the
// phrase and tag of a row replaced. Undo and redo leave rows that are no
// longer there alone.
class PhraseEdit : public QUndoCommand
{
public:
    // The change that puts phrase at row; row is the row count (append) or
    // the index of a row (replace).
    PhraseEdit(PhraseList &list, qint32 row, const Phrase &phrase);

    void redo() override;
    void undo() override;

private:
    PhraseList &m_list;
    qint32 m_row;
    Phrase m_after;
    // The replaced row; none for an append.
    std::optional<Phrase> m_before;
};

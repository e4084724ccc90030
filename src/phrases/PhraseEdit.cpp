/*
 * The constructor keeps the old row only when row is an existing index. Redo applies before to
 * after and undo applies after to before, both through apply.
 */
#include "phrases/PhraseEdit.h"

#include "phrases/PhraseList.h"

PhraseEdit::PhraseEdit(PhraseList &list, qint32 row, const std::optional<Phrase> &phrase)
    : m_list(list)
    , m_row(row)
    , m_after(phrase)
{
    if (row < list.ListCount())
        m_before = list.rows().at(row);
    setText(!m_after ? QStringLiteral("短文の削除") : m_before ? QStringLiteral("短文の変更") : QStringLiteral("短文の追加"));
}

void PhraseEdit::redo()
{
    apply(m_before, m_after);
}

void PhraseEdit::undo()
{
    apply(m_after, m_before);
}

void PhraseEdit::apply(const std::optional<Phrase> &from, const std::optional<Phrase> &to)
{
    // With from and to both present the row is replaced, and with from missing it is inserted. So
    // undoing an append removes the row, and undoing a delete inserts m_before again.
    if (!to)
        m_list.removePhrase(m_row);
    else if (from)
        m_list.replacePhrase(m_row, *to);
    else
        m_list.insertPhrase(m_row, *to);
}

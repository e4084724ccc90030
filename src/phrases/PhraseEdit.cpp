#include "phrases/PhraseEdit.h"

#include "phrases/PhraseList.h"

PhraseEdit::PhraseEdit(PhraseList &list, qint32 row, const Phrase &phrase)
    : m_list(list)
    , m_row(row)
    , m_after(phrase)
{
    if (row < list.ListCount())
        m_before = list.rows().at(row);
    setText(m_before ? QStringLiteral("短文の変更") : QStringLiteral("短文の追加"));
}

void PhraseEdit::redo()
{
    if (m_before)
        m_list.replacePhrase(m_row, m_after);
    else
        m_list.insertPhrase(m_row, m_after);
}

void PhraseEdit::undo()
{
    if (m_before)
        m_list.replacePhrase(m_row, *m_before);
    else
        m_list.removePhrase(m_row);
}

/*
 * Ties the journal's record of a document move to this object's life: the constructor records the
 * move, and the destructor, only when that succeeded, points the entries at the documents' places.
 */
#include "CardJournalMove.h"

#include "card/CardTransferJournal.h"

#include <QFileInfo>

CardJournalMove::CardJournalMove(const QString &from, const QString &to)
    : m_from(from)
    , m_to(to)
    , m_recorded(CardTransferJournal::movingDocuments(from, to))
{
}

CardJournalMove::~CardJournalMove()
{
    if (m_recorded)
        CardTransferJournal::documentsMoved(m_from, m_to);
}

QString CardJournalMove::refusal() const
{
    return QStringLiteral("完了したカードの転記リスト「%1」を書き込めなかったため、「%2」はそのままにしました。"
                          "ボードにまだ記録していない完了したカードがあります。")
        .arg(QFileInfo(CardTransferJournal::path()).fileName(), QFileInfo(m_from).fileName());
}

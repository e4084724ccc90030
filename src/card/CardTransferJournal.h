#pragma once

#include <QStringList>

// The finished cards waiting for the diary board (the transfer list, count
// first, then five texts per card) kept in a file of the preference folder
// as well, so that a crash between the save of a card document and the
// posting at quit loses no card and posts none twice.
namespace CardTransferJournal {

QString path();
// The list kept in the journal; the empty list ("0") when there is none or
// it is damaged.
QStringList load();
bool save(const QStringList &list);
// Drops the journal once its cards were posted.
void clear();

} // namespace CardTransferJournal

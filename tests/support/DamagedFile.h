#pragma once

#include <QString>

// Damages a document's container the way a failing disk or a program
// crashing half-way through a write would, with faults that the quick check
// at open does not see: the member table and its index disagree, or a page's
// content changed. Each returns false when the damage could not be made.
namespace DamagedFile {

// The index rebuilt without the entry of the member's row.
bool dropIndexEntry(const QString &path, const QString &name);
// The member's row deleted and its index entry kept.
bool orphanIndexEntry(const QString &path, const QString &name);
// The member's row renamed to newName and its index entry kept.
bool renameRow(const QString &path, const QString &name, const QString &newName);
// The member's name in the index's page replaced by newName, which has as
// many bytes and sorts at the same place.
bool changeIndexKey(const QString &path, const QString &name, const QString &newName);
// One byte changed in the file where the given bytes of a member's data lie.
bool changeDataByte(const QString &path, const QByteArray &data);

// The member's row made to claim size bytes of data (rounded to whole
// overflow pages), far more than the file holds: its first bytes lie in its
// page and the rest would run on in a chain of overflow pages.
bool claimHugeMember(const QString &path, const QString &name, quint32 size);
// The row of table (member or meta) whose key is key made to run on into
// an overflow page beyond the end of the file.
bool runRowOutside(const QString &path, const char *table, const QString &key);
// Every row of the member table whose part in its page has room for it
// (the rows of long names, and the member chainOf whose data spills)
// made to claim a name that runs on through the whole chain of chainOf's
// overflow pages, the one chain that all of them share. SQLite's reading
// of a member stays as small as before; a copy of every name is the chain
// as many times as there are such rows.
bool shareNameChain(const QString &path, const QString &chainOf);

} // namespace DamagedFile

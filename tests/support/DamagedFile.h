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

} // namespace DamagedFile

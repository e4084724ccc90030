#pragma once

#include <QByteArray>
#include <QString>

// Paths of linked files and folders kept alive across moves of the documents
// folder. An alias string is the program's own alias record: a magic prefix,
// the item's absolute path and, when the item lies below the documents
// folder, its path relative to that folder. Resolving tries the absolute
// path, then the relative path below the current documents folder, then asks
// the user to point to the item again.
namespace AliasPath {

// Readers that go through many documents at once never ask: a lost item then
// resolves to its last known path.
enum class Asking { Ask, Silent };

// The alias string of the existing file or folder at path; empty when path is
// empty or names nothing.
QByteArray gAlsPath_dc(const QString &path);

// A usable path for a stored text: a plain absolute path comes back
// unchanged; an alias string resolves to its item's path (a folder's ending
// in "/"). A lost item is reported and chosen again, a file when chooseFile
// is true, else a folder; empty when the user cancels.
QString gAbsPath_dc(const QByteArray &stored, bool chooseFile, Asking asking = Asking::Ask);

} // namespace AliasPath

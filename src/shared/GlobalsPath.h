#pragma once

#include <QByteArray>
#include <QString>

// File names, "/"-separated paths and the document-kind test.
namespace Globals {

// True when type is "any"; or the file's creator and type are the given
// ones; or, for "Brd3" and "Crd3" only, the name's extension is "qzb" or "qzc".
bool gFileMatch(const QString &path, const QByteArray &creator, const QByteArray &type);
// Splits a file name at its last "."; a last part that is empty or all digits
// is no extension (the body is then the whole name).
void gExtractBodyAndExtn(const QString &name, QString &body, QString &extension);
// True when every character is a digit 0..9 (also for the empty text).
bool gChkNumber(const QString &text);
// The part of full below the folder base: with folderOnly the folder part
// ending in "/", else the whole rest. Trusts that full lies below base.
QString gExtractPath(const QString &base, const QString &full, bool folderOnly);
// The full path recorded in an older alias record, or the data unchanged.
QByteArray gAbsPath_ex(const QByteArray &alias);
// name + "." + extension when gPref(67) asks for extensions and name has none.
QString gFileAddExt(const QString &name, const QString &extension);
// Renames the file at path as gFileAddExt would name it; updates path.
void gFileAddExtF(QString &path, const QString &extension);
// Gives the file the creator "Wv7q" and the type, keeping its dates.
void gFileAddCT(const QString &path, const QByteArray &type);
// True when two paths name the same file: equal, or equal once links and
// "." and ".." are resolved.
bool gSameFile(const QString &a, const QString &b);

} // namespace Globals

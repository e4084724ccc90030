#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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
// The name a save suggests for a document: its file's name, or "名称未設定"
// for a document without a file.
QString gDocName(const QString &path);
// The save dialog of a document kind, filter naming its files: suggests name
// as gFileAddExt names it and gives the chosen file's name the extension the
// same way, since a name typed under the filter need not carry it. A file
// that another window shows (openElsewhere) is refused, as two windows on one
// file would overwrite each other's edits; a file that only the added
// extension names is replaced when the user agrees. After a refusal, or a
// replacement declined, the dialog comes back with the typed name in the
// typed folder. The chosen absolute path; empty when the user cancels.
QString gSaveDocDlg(const QString &title, const QString &name, const QString &filter, const QString &extension,
                    const std::function<bool(const QString &)> &openElsewhere);
// Renames the file at path as gFileAddExt would name it; updates path.
void gFileAddExtF(QString &path, const QString &extension);
// Gives the file the creator "Wv7q" and the type, keeping its dates.
void gFileAddCT(const QString &path, const QByteArray &type);
// True when two paths name the same file: equal, or equal once links and
// "." and ".." are resolved.
bool gSameFile(const QString &a, const QString &b);

} // namespace Globals

#pragma once

#include <QString>

// The texts with which a board and a card document tell the user that they
// could not be read or saved, or were repaired by a save. Both kinds say the
// same things in the same words.
namespace DocNotices {

// The document at path was not read; cause, when known, follows in brackets.
QString notRead(const QString &path, const QString &cause);
// A save step failed: what holds %1 for the document's name; cause follows.
QString failed(const QString &what, const QString &path, const QString &cause);
// What failed() says of a save that left the changes unsaved.
QString notSaved();
// What failed() says of the light save of the window settings.
QString settingsNotSaved();
// The last save found the document damaged and wrote it anew.
QString repaired(const QString &path);

} // namespace DocNotices

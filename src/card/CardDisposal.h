#pragma once

#include <QString>

// What becomes of a card document once its finished cards are in the diary
// board: it goes to the desktop's trash or into the unused folder. Only a
// document all of whose pages went to the board may go, so that no card is
// lost with it; and a move never takes the place of a file already there.
namespace CardDisposal {

// Whether the document could be read and every page of it was handed to the
// diary board.
bool allPagesPosted(const QString &path);

// name, or, when folder holds it already, the first free "body 2.ext",
// "body 3.ext", ...
QString freeName(const QString &folder, const QString &name);

// Moves the document into folder under a free name.
bool moveInto(const QString &path, const QString &folder);

// Moves the document to the trash, or where there is none into folder
// (none when empty).
bool discard(const QString &path, const QString &folder);

} // namespace CardDisposal

#pragma once

#include <QString>

#include <optional>

// What becomes of a card document once its finished cards are in the diary
// board: it goes to the desktop's trash or into the unused folder. Only a
// document all of whose pages went to the board may go, so that no card is
// lost with it; and a move never takes the place of a file already there.
namespace CardDisposal {

// Whether every page of the document was handed to the diary board; nothing
// when the document cannot be read, with cause set to why when known.
std::optional<bool> allPagesPosted(const QString &path, QString *cause);

// name, or, when folder holds it already, the first free "body 2.ext",
// "body 3.ext", ...
QString freeName(const QString &folder, const QString &name);

// Moves the document into folder under a free name.
bool moveInto(const QString &path, const QString &folder);

} // namespace CardDisposal

#pragma once

#include <QString>

// The picture files the day memo takes as image tags, by dropping them on
// it or choosing them: GIF, JPEG and PNG, known by their name extensions
// (the files of this system carry no type of their own).
namespace FileTypes1 {

// The type names, each followed by a semicolon.
QString All();
// Whether a file is one of these pictures by its name, ignoring case.
bool isPicture(const QString &path);
// The file chooser's filter that lists only these pictures.
QString chooserFilter();

} // namespace FileTypes1

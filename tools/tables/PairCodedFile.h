#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Files made of pair-coded P-strings with the data-file key, one after the
// other: "ckid", "btag", "word" and "wizd".
namespace PairCodedFile {

// The bytes of the file; false, with a message, when a text is too long for
// its pair code to fit a P-string (more than 127 bytes).
bool build(const QList<QByteArray> &texts, QByteArray *file, QString *error);

} // namespace PairCodedFile

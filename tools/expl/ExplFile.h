#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The explanation file "expl": header, the assistant's frames as 0xRRGGBB
// words, its title, the help texts by help index and the messages.
namespace ExplFile {

// Highest frame count the reader keeps.
constexpr int kMaxFrames = 11;

// False, with a message, when the frames differ in size or are too many, or a
// string does not fit a P-string.
bool build(const QList<QImage> &frames, const QString &title, const QStringList &help,
           const QStringList &messages, QByteArray *file, QString *error);

} // namespace ExplFile

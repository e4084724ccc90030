#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builders of files from the older generation of the program, for the
// readers' tests: Shift-JIS texts, resource forks and AppleDouble sidecars.
namespace OldFiles {

QByteArray sjis(const QString &text);

// The start of an older single-file document: the scrambled header and
// password strings, then some of the document's data.
QByteArray documentStart(const QByteArray &header, const QByteArray &password = "no");

struct Resource
{
    QByteArray type;
    qint16 id;
    QByteArray data;
};

// A resource fork holding the resources.
QByteArray resourceFork(const QList<Resource> &resources);
// An AppleDouble sidecar ("._name") that carries the resource fork.
QByteArray appleDouble(const QByteArray &fork);

} // namespace OldFiles

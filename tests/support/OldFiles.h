#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Builders of files from the older generation of the program, for the
// readers' tests: Shift-JIS texts, resource forks and AppleDouble sidecars.
namespace OldFiles {

QByteArray sjis(const QString &text);

// The start of an older single-file document: the scrambled header and
// password strings, then some of the document's data.
QByteArray documentStart(const QByteArray &header, const QByteArray &password = "no");

// One page of an older card file.
struct OldPage
{
    qint32 kind = 0;
    qint32 year = 2004;
    qint32 month = 7;
    qint32 day = 8;
    qint32 done = 0;
    QString body;
    QStringList keywords;
    QList<qint32> notes; // empty: six values of its own
};

// The notes of a page that gives none of its own.
inline const QList<qint32> kSixNotes = {11, 22, 330, 440, 0x112233, 0x445566};

// The data of an older card file: "card:2:…" headers give the previous
// generation, ":enigma" scrambles the bodies.
QByteArray oldCard(const QList<OldPage> &pages, const QByteArray &header = "card:2:none:none",
                   const QString &password = QStringLiteral("no"));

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

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Mac file type and creator, and the file dates, as this platform keeps them:
// a document container carries its type as its kind and its creator in its
// meta table; any other file has neither.
class FileMeta
{
public:
    static QByteArray macType(const QString &path);
    static QByteArray macCreator(const QString &path);

    // The creation date: a container's own, else the file system's birth time
    // where it has one, else the modification date.
    static QDateTime created(const QString &path);
    static QDateTime modified(const QString &path);
    static bool setModified(const QString &path, const QDateTime &when);
};

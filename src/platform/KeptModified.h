#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>

// Keeps a file's modification date, to the nanosecond, across something
// that may change it (SQLite rolling back a save a crash cut short, say):
// the date is taken when the object is made and put back, when it changed,
// when the object goes. A read must never change the date the user sees.
class KeptModified
{
public:
    explicit KeptModified(const QString &path);
    ~KeptModified();
    KeptModified(const KeptModified &) = delete;
    KeptModified &operator=(const KeptModified &) = delete;

private:
    QByteArray m_file;
    timespec m_modified = {};
    bool m_dated = false;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <ctime>

// Keeps a file's modification date, to the nanosecond, across a read that
// may change it (SQLite rolling back a save a crash cut short, say): the
// date is taken when the object is made and put back, when it changed,
// when the object goes. A read must never change the date the user sees.
// The date goes back only to the file that was read: a file put in its
// place meanwhile (a save writes anew and renames) keeps its own date. The
// object lives across the read alone, on the thread that reads, never
// across an event loop, in which a save of the file may run. The file is
// known by its path and inode, not by a descriptor of its own: closing one
// would drop the locks that SQLite holds on the file in this process.
class KeptModified
{
public:
    explicit KeptModified(const QString &path);
    ~KeptModified();
    KeptModified(const KeptModified &) = delete;
    KeptModified &operator=(const KeptModified &) = delete;

private:
    QByteArray m_file;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    timespec m_modified = {};
    bool m_dated = false;
};

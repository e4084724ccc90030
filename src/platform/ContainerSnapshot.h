#pragma once

#include "ContainerImage.h"
#include "DocContainer.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A container opened to read a few of its members once, as a search and the
// reminder scan read every document of a folder: the file is read whole
// under SQLite's shared lock and its members are taken straight from those
// bytes. A file this cannot read so (a save cut short beside it, a save
// under way, a form or damage the direct reader does not take) is opened
// through SQLite instead, with every guard of a container's open but the
// check of every page. Safe on any thread.
class ContainerSnapshot
{
public:
    ContainerSnapshot() = default;
    ~ContainerSnapshot();
    ContainerSnapshot(const ContainerSnapshot &) = delete;
    ContainerSnapshot &operator=(const ContainerSnapshot &) = delete;

    bool open(const QString &path);
    void close();
    std::optional<QByteArray> member(const QString &name) const;
    // Whether the members come from the file's bytes, not through SQLite.
    bool isDirect() const { return m_direct; }
    // Whether the document also opens as DocContainer::open() opens it, with
    // every page checked: from the bytes already read when they were read
    // directly, else through SQLite once more.
    bool opensWhole() const;

private:
    bool readDirect(const QString &path);
    const unsigned char *bytes() const;
    unsigned char *room(qint64 size);

    ContainerImage m_image;
    DocContainer m_container;
    // The bytes of the file: the thread's buffer, or memory of their own
    // while another snapshot of the thread holds it.
    std::unique_ptr<unsigned char[]> m_own;
    bool m_holdsThreadBuffer = false;
    bool m_direct = false;
    qint64 m_size = 0; // of the bytes read directly
};

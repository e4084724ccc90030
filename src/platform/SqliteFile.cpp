#include "SqliteFile.h"

#include "PageCacheMemory.h"

#include <QFile>

#include <cstddef>

#include <sqlite3.h>

SqliteFile::SqliteFile(const QString &path)
{
    // Finding the file layer starts SQLite, after which the memory for its
    // pages can no longer be handed to it.
    PageCacheMemory::provide();
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return;
    // The full name, symbolic links resolved, in the form SQLite's open of
    // a database expects, alive until the file is closed.
    QByteArray full(vfs->mxPathname + 1, '\0');
    const int resolved = vfs->xFullPathname(vfs, QFile::encodeName(path).constData(), int(full.size()), full.data());
    if (resolved != SQLITE_OK && resolved != SQLITE_OK_SYMLINK)
        return;
    m_name = sqlite3_create_filename(full.constData(), "", "", 0, nullptr);
    m_storage.reset(
        new std::max_align_t[(size_t(vfs->szOsFile) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]());
    m_file = reinterpret_cast<sqlite3_file *>(m_storage.get());
    int flags = 0;
    m_open = m_name && vfs->xOpen(vfs, m_name, m_file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &flags) == SQLITE_OK;
}

SqliteFile::~SqliteFile()
{
    // A file whose open failed half-way may still need its close.
    if (m_file && m_file->pMethods)
        m_file->pMethods->xClose(m_file);
    sqlite3_free_filename(m_name);
}

#pragma once

#include <QString>

#include <cstddef>
#include <memory>

struct sqlite3_file;

// A database file opened for reading through SQLite's default file layer,
// without a connection, and closed with the object. The layer knows every
// connection of this process to the same file: its locks are SQLite's own,
// and closing the file leaves the locks of those connections alone.
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // The open file, nullptr when it could not be opened.
    sqlite3_file *file() const { return m_open ? m_file : nullptr; }

private:
    const char *m_name = nullptr;
    std::unique_ptr<std::max_align_t[]> m_storage;
    sqlite3_file *m_file = nullptr;
    bool m_open = false;
};

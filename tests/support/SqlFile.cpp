/*
 * Opens an existing database file directly through SQLite, without the program's own document
 * code. run executes statements read-write, and rootPage looks up a schema object's first page
 * read-only; each call opens and closes its own connection.
 */
#include "SqlFile.h"

#include <QFile>

#include <sqlite3.h>

namespace SqlFile {

bool run(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // READWRITE without CREATE, so a missing file fails instead of being made; the && skips the
    // statements when opening failed.
    const bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                    && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Called even when opening failed, since SQLite can hand back a handle then; a null handle is
    // accepted.
    sqlite3_close_v2(db);
    return ok;
}

qint64 rootPage(const QString &path, const char *name)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    qint64 page = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        page = sqlite3_column_int64(st, 0);
    // Both run whichever step failed; finalize and close accept null.
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return page;
}

} // namespace SqlFile

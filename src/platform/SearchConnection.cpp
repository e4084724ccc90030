/*
 * Keeps one in-memory SQLite connection per thread, opened on first take() and lent to one caller
 * at a time until giveBack().
 */
#include "SearchConnection.h"

#include <sqlite3.h>

namespace {

struct ThreadConnection {
    sqlite3 *db = nullptr;
    bool held = false;
    // Closes the connection when the thread ends; a null handle is accepted.
    ~ThreadConnection() { sqlite3_close_v2(db); }
};

thread_local ThreadConnection t_connection;

} // namespace

sqlite3 *SearchConnection::take()
{
    if (t_connection.held)
        return nullptr;
    if (!t_connection.db
        && sqlite3_open_v2(":memory:", &t_connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr)
               != SQLITE_OK) {
        // A failed open may still leave a handle, closed here so the next take() tries afresh.
        sqlite3_close_v2(t_connection.db);
        t_connection.db = nullptr;
        return nullptr;
    }
    t_connection.held = true;
    return t_connection.db;
}

void SearchConnection::giveBack(sqlite3 *db)
{
    // A null connection, or one not this thread's own, leaves the thread's connection held.
    if (db && db == t_connection.db)
        t_connection.held = false;
}

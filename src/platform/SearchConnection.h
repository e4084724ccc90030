#pragma once

struct sqlite3;

// The in-memory SQLite connection of the calling thread into which documents
// opened for a search are loaded one after another: opening a connection and
// setting it up costs more than reading a small document. One user at a
// time per thread: while a document holds it, another gets none and opens
// a connection of its own.
class SearchConnection
{
public:
    // The thread's connection, for the caller alone until it gives it back;
    // nullptr when it is held or cannot be opened.
    static sqlite3 *take();
    static void giveBack(sqlite3 *db);
};
